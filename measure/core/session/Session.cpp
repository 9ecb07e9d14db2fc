#include "measure/core/session/Session.h"

#include <utility>

namespace heliopos::measure {

TSession::TSession() { Resolve(); }

void TSession::Reset(TSessionState state) {
  state_ = std::move(state);
  history_.clear();
  position_ = 0;
  revision_ = savedRevision_ = 0;
  nextRevision_ = 1;
  dragging_ = dragChanged_ = false;
  dragStart_.reset();
  selectedSpot_ = selectedLimbPoint_ = -1;
  typingField_.clear();
  Resolve();
  Notify();
}

void TSession::Change(const std::function<void(TSessionState&)>& change, const std::function<void()>& select,
                      const char* typingField) {
  if (dragging_) {
    typingField_.clear();
    // The whole drag becomes one step at EndDrag.
    change(state_);
    dragChanged_ = true;
    revision_ = nextRevision_;
    Resolve();
    if (select) select();
    ClampSelection();
    Notify();
    return;
  }
  if (typingField && typingField_ == typingField && position_ > 0 && position_ == history_.size()) {
    // The same field typed on: the last step grows.
    change(state_);
    history_.back().after = state_;
    revision_ = history_.back().revisionAfter = nextRevision_++;
    Resolve();
    if (select) select();
    ClampSelection();
    Notify();
    return;
  }
  typingField_ = typingField ? typingField : "";
  TStep step{state_, revision_, {}, 0};
  change(state_);
  step.after = state_;
  revision_ = step.revisionAfter = nextRevision_++;
  history_.resize(position_);  // a new edit drops what was undone
  history_.push_back(std::move(step));
  if (history_.size() > kHistoryDepth) history_.erase(history_.begin());
  position_ = history_.size();
  Resolve();
  if (select) select();
  ClampSelection();
  Notify();
}

void TSession::BeginDrag() {
  if (dragging_) return;
  dragging_ = true;
  dragChanged_ = false;
  dragStart_ = state_;
  dragStartRevision_ = revision_;
}

void TSession::EndDrag() {
  if (!dragging_) return;
  dragging_ = false;
  if (dragChanged_ && dragStart_) {
    TStep step{std::move(*dragStart_), dragStartRevision_, state_, nextRevision_++};
    revision_ = step.revisionAfter;
    history_.resize(position_);
    history_.push_back(std::move(step));
    if (history_.size() > kHistoryDepth) history_.erase(history_.begin());
    position_ = history_.size();
  }
  dragStart_.reset();
  dragChanged_ = false;
}

void TSession::Undo() {
  typingField_.clear();
  if (dragging_) EndDrag();
  if (!CanUndo()) return;
  --position_;
  state_ = history_[position_].before;
  revision_ = history_[position_].revisionBefore;
  Resolve();
  ClampSelection();
  Notify();
}

void TSession::Redo() {
  typingField_.clear();
  if (dragging_ || !CanRedo()) return;
  state_ = history_[position_].after;
  revision_ = history_[position_].revisionAfter;
  ++position_;
  Resolve();
  ClampSelection();
  Notify();
}

void TSession::Resolve() { solution_ = Solve(state_, &solution_, grouping_); }

void TSession::ClampSelection() {
  if (selectedSpot_ >= static_cast<int>(state_.measurement.spots.size())) selectedSpot_ = -1;
  if (selectedLimbPoint_ >= static_cast<int>(state_.measurement.limbPoints.size())) selectedLimbPoint_ = -1;
}

void TSession::Notify() {
  if (onChanged) onChanged();
}

void TSession::SelectSpot(int index) {
  selectedSpot_ = index >= 0 && index < static_cast<int>(state_.measurement.spots.size()) ? index : -1;
  if (selectedSpot_ >= 0) selectedLimbPoint_ = -1;
  Notify();
}

void TSession::SelectLimbPoint(int index) {
  selectedLimbPoint_ = index >= 0 && index < static_cast<int>(state_.measurement.limbPoints.size()) ? index : -1;
  if (selectedLimbPoint_ >= 0) selectedSpot_ = -1;
  Notify();
}

// --- the edits ---

void TSession::AddLimbPoint(TImagePoint point) {
  Change(
      [&](TSessionState& s) {
        s.measurement.limbPoints.push_back(point);
        s.measurement.fromHeader.disc = false;
      },
         [this] {
           selectedLimbPoint_ = static_cast<int>(state_.measurement.limbPoints.size()) - 1;
           selectedSpot_ = -1;
         });
}

void TSession::MoveLimbPoint(std::size_t index, TImagePoint point) {
  if (index >= state_.measurement.limbPoints.size()) return;
  Change([&](TSessionState& s) {
    s.measurement.limbPoints[index] = point;
    s.measurement.fromHeader.disc = false;
  });
}

void TSession::RemoveLimbPoint(std::size_t index) {
  if (index >= state_.measurement.limbPoints.size()) return;
  Change(
      [&](TSessionState& s) {
        TMeasurement& m = s.measurement;
        m.limbPoints.erase(m.limbPoints.begin() + static_cast<std::ptrdiff_t>(index));
        if (index < m.foundLimbPoints) --m.foundLimbPoints;
        m.fromHeader.disc = false;
      },
      [this] { selectedLimbPoint_ = -1; });
}

void TSession::ClearLimbPoints() {
  if (state_.measurement.limbPoints.empty() && !state_.measurement.givenDisc) return;
  Change([](TSessionState& s) {
    s.measurement.limbPoints.clear();
    s.measurement.givenDisc.reset();
    s.measurement.foundLimbPoints = 0;
    s.measurement.fromHeader.disc = false;
  });
}

void TSession::SetFoundLimb(std::vector<TImagePoint> points) {
  Change([&](TSessionState& s) {
    s.measurement.limbPoints = std::move(points);
    s.measurement.foundLimbPoints = s.measurement.limbPoints.size();
    s.measurement.givenDisc.reset();
    s.measurement.fromHeader.disc = false;
  });
}

void TSession::SetGivenDisc(const TGivenDisc& disc) {
  Change([&](TSessionState& s) {
    s.measurement.limbPoints.clear();
    s.measurement.foundLimbPoints = 0;
    s.measurement.givenDisc = disc;
    s.measurement.fromHeader.disc = disc.origin == TDiscOrigin::Header;
  });
}

void TSession::AddSpot(TImagePoint point) {
  const std::optional<double> area = clickedSpotArea ? clickedSpotArea(point) : std::nullopt;
  Change([&](TSessionState& s) { s.measurement.spots.push_back({s.measurement.NextSpotName(), point, area}); },
         [this] {
           selectedSpot_ = static_cast<int>(state_.measurement.spots.size()) - 1;
           selectedLimbPoint_ = -1;
         });
}

void TSession::MoveSpot(std::size_t index, TImagePoint point) {
  if (index >= state_.measurement.spots.size()) return;
  Change([&](TSessionState& s) { s.measurement.spots[index].position = point; });
}

void TSession::RemoveSpot(std::size_t index) {
  if (index >= state_.measurement.spots.size()) return;
  Change(
      [&](TSessionState& s) {
        s.measurement.spots.erase(s.measurement.spots.begin() + static_cast<std::ptrdiff_t>(index));
        PruneGroupSplits(s.measurement);
      },
      [this] { selectedSpot_ = -1; });
}

void TSession::RenameSpot(std::size_t index, std::string name) {
  if (index >= state_.measurement.spots.size() || state_.measurement.spots[index].name == name) return;
  Change([&](TSessionState& s) {
    // The splits' reasons name their spots: they follow the new name.
    const std::string old = s.measurement.spots[index].name;
    for (TGroupSplit& split : s.measurement.groupSplits) {
      if (split.spot == old) split.spot = name;
      if (split.otherSpot == old) split.otherSpot = name;
    }
    s.measurement.spots[index].name = std::move(name);
  });
}

void TSession::SetLine(TOrientationSource source, TImagePoint start, TImagePoint end) {
  Change([&](TSessionState& s) {
    s.measurement.orientationSource = source;
    s.measurement.lineStart = start;
    s.measurement.lineEnd = end;
    s.measurement.fromHeader.north = false;
  });
}

void TSession::MoveLineStart(TImagePoint point) {
  Change([&](TSessionState& s) { s.measurement.lineStart = point; });
}

void TSession::MoveLineEnd(TImagePoint point) {
  Change([&](TSessionState& s) { s.measurement.lineEnd = point; });
}

void TSession::SetOrientationSource(TOrientationSource source) {
  if (state_.measurement.orientationSource == source) return;
  Change([&](TSessionState& s) {
    s.measurement.orientationSource = source;
    s.measurement.fromHeader.north = false;
  });
}

void TSession::SetTypedNorthAngle(double degrees) {
  if (state_.measurement.typedNorthAngle == degrees) return;
  Change(
      [&](TSessionState& s) {
        s.measurement.typedNorthAngle = degrees;
        s.measurement.fromHeader.north = false;
      },
      {}, "northAngle");
}

void TSession::SetMirrored(bool mirrored) {
  if (state_.measurement.mirrored == mirrored) return;
  Change([&](TSessionState& s) {
    s.measurement.mirrored = mirrored;
    s.measurement.fromHeader.north = false;
  });
}

void TSession::SetSite(std::optional<TSite> site, std::string from) {
  const TMeasurement& m = state_.measurement;
  if (m.site == site && (m.siteFrom == from || !site)) return;
  Change(
      [&](TSessionState& s) {
        s.measurement.site = site;
        s.measurement.siteFrom = site ? std::move(from) : std::string();
      },
      {}, "site");
}

void TSession::SetCameraAngle(double degrees) {
  if (state_.measurement.cameraAngle == degrees) return;
  Change([&](TSessionState& s) { s.measurement.cameraAngle = degrees; }, {}, "cameraAngle");
}

void TSession::SetTime(std::string text) {
  if (state_.measurement.timeText == text) return;
  Change(
      [&](TSessionState& s) {
        s.measurement.timeText = std::move(text);
        s.measurement.fromHeader.time = false;
      },
      {}, "time");
}

void TSession::SetOverrides(std::optional<double> P, std::optional<double> B0, std::optional<double> L0) {
  const TMeasurement& m = state_.measurement;
  if (m.overrideP == P && m.overrideB0 == B0 && m.overrideL0 == L0) return;
  Change(
      [&](TSessionState& s) {
        s.measurement.overrideP = P;
        if (s.measurement.overrideB0 != B0 || s.measurement.overrideL0 != L0) s.measurement.fromHeader.angles = false;
        s.measurement.overrideB0 = B0;
        s.measurement.overrideL0 = L0;
      },
      {}, "angles");
}

void TSession::SetReduction(TReduction reduction) {
  if (state_.measurement.reduction == reduction) return;
  Change([&](TSessionState& s) { s.measurement.reduction = reduction; });
}

void TSession::SetClickUncertainty(double pixels) {
  if (state_.measurement.clickUncertaintyPx == pixels) return;
  Change([&](TSessionState& s) { s.measurement.clickUncertaintyPx = pixels; }, {}, "clickSigma");
}

void TSession::SetDrawingDiameter(std::optional<double> millimetres) {
  if (state_.measurement.drawingDiameterMm == millimetres) return;
  Change([&](TSessionState& s) { s.measurement.drawingDiameterMm = millimetres; }, {}, "drawingDiameter");
}

void TSession::SetGrid(const TGridStyle& grid) {
  const TGridStyle& g = state_.grid;
  if (g.visible == grid.visible && g.stepDegrees == grid.stepDegrees && g.carringtonLabels == grid.carringtonLabels &&
      g.opacity == grid.opacity) {
    return;
  }
  Change([&](TSessionState& s) { s.grid = grid; });
}

void TSession::SetStretch(const TStretchSetting& stretch) {
  if (state_.stretch == stretch) return;
  Change([&](TSessionState& s) { s.stretch = stretch; });
}

void TSession::SetImageFile(std::string fileName) {
  if (state_.measurement.imageFile == fileName) return;
  Change([&](TSessionState& s) { s.measurement.imageFile = std::move(fileName); });
}

void TSession::SetFoundSpots(std::vector<TSpot> spots) {
  Change(
      [&](TSessionState& s) {
        std::vector<TSpot>& kept = s.measurement.spots;
        std::erase_if(kept, [](const TSpot& spot) { return spot.found; });
        for (TSpot& spot : spots) {
          spot.found = true;
          if (spot.name.empty()) spot.name = s.measurement.NextSpotName();
          kept.push_back(std::move(spot));
        }
        PruneGroupSplits(s.measurement);
      },
      [this] { selectedSpot_ = -1; });
}

void TSession::SetSpotArea(std::size_t index, std::optional<double> area) {
  if (index >= state_.measurement.spots.size() || state_.measurement.spots[index].area == area) return;
  Change([&](TSessionState& s) { s.measurement.spots[index].area = area; });
}

void TSession::MergeSpots(std::size_t first, std::size_t second) {
  const std::size_t count = state_.measurement.spots.size();
  if (first == second || first >= count || second >= count) return;
  Change(
      [&](TSessionState& s) {
        std::vector<TSpot>& spots = s.measurement.spots;
        TSpot& into = spots[first];
        const TSpot& other = spots[second];
        if (into.area && other.area && *into.area + *other.area > 0) {
          // The centroid of the two areas together.
          const double a = *into.area;
          const double b = *other.area;
          into.position = {(a * into.position.x + b * other.position.x) / (a + b),
                           (a * into.position.y + b * other.position.y) / (a + b)};
        } else {
          into.position = {(into.position.x + other.position.x) / 2, (into.position.y + other.position.y) / 2};
        }
        if (into.area || other.area) into.area = into.area.value_or(0) + other.area.value_or(0);
        into.found = into.found && other.found;
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(second));
        PruneGroupSplits(s.measurement);
      },
      [this, first, second] { selectedSpot_ = static_cast<int>(second < first ? first - 1 : first); });
}

void TSession::MergeSelectedWithNearest() {
  const std::vector<TSpot>& spots = state_.measurement.spots;
  if (selectedSpot_ < 0 || spots.size() < 2) return;
  const auto selected = static_cast<std::size_t>(selectedSpot_);
  const TImagePoint at = spots[selected].position;
  std::size_t nearest = selected;
  double best = 0;
  for (std::size_t k = 0; k < spots.size(); ++k) {
    if (k == selected) continue;
    const double dx = spots[k].position.x - at.x, dy = spots[k].position.y - at.y;
    if (nearest == selected || dx * dx + dy * dy < best) {
      best = dx * dx + dy * dy;
      nearest = k;
    }
  }
  MergeSpots(selected, nearest);
}

void TSession::SetConditions(const TObservingConditions& conditions) {
  if (state_.measurement.conditions == conditions) return;
  Change([&](TSessionState& s) { s.measurement.conditions = conditions; }, {}, "conditions");
}

void TSession::Edit(const std::function<void(TSessionState&)>& change) { Change(change); }

}  // namespace heliopos::measure
