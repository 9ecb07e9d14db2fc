#include "measure/core/tools/PointerTools.h"

#include <cmath>

#include "measure/core/model/SpotOutline.h"
#include "observing/Translatable.h"

namespace heliopos::measure {

namespace {

double Distance(TScreenPoint a, TScreenPoint b) { return std::hypot(a.x - b.x, a.y - b.y); }

}  // namespace

void TPointerController::SetTool(TTool tool) {
  tool_ = tool;
  lineStarted_ = false;
  draft_.clear();
}

std::string TPointerController::Hint() const {
  switch (tool_) {
    case TTool::Select:
      return HELIOPOS_TR("heliopos::measure::TPointerController",
                         "Select: click a spot or a limb point, drag to move it, Delete removes it");
    case TTool::Limb:
      return HELIOPOS_TR("heliopos::measure::TPointerController",
                         "Limb points: click points on the limb, three or more");
    case TTool::Spot: return HELIOPOS_TR("heliopos::measure::TPointerController", "Spots: click each spot");
    case TTool::NorthSouthLine:
      return lineStarted_
                 ? HELIOPOS_TR("heliopos::measure::TPointerController", "North-south line: now click the north end")
                 : HELIOPOS_TR("heliopos::measure::TPointerController",
                               "North-south line: click the south end first, then the north end");
    case TTool::DriftLine:
      return lineStarted_ ? HELIOPOS_TR("heliopos::measure::TPointerController",
                                        "Drift line: now click the later, westward point")
                          : HELIOPOS_TR("heliopos::measure::TPointerController",
                                        "Drift line: click the earlier point first, then the later (westward) one");
    case TTool::Area:
      return draft_.empty()
                 ? HELIOPOS_TR("heliopos::measure::TPointerController", "Area: click round the spot's outline")
                 : HELIOPOS_TR(
                       "heliopos::measure::TPointerController",
                       "Area: click the next point; the first point, Enter or a double click closes, Esc cancels");
  }
  return {};
}

THit TPointerController::HitAt(TScreenPoint point) const {
  const TMeasurement& m = session_.Measurement();
  THit best;
  double bestDistance = kGrabRadius;
  auto consider = [&](TImagePoint at, THit::TKind kind, int index) {
    const double d = Distance(viewport_.ImageToScreen(at), point);
    if (d <= bestDistance) {
      bestDistance = d;
      best = {kind, index};
    }
  };
  for (std::size_t i = 0; i < m.spots.size(); ++i) consider(m.spots[i].position, THit::TKind::Spot, static_cast<int>(i));
  // Found limb points are a trace, not handles: only clicked ones are grabbed.
  for (std::size_t i = m.foundLimbPoints; i < m.limbPoints.size(); ++i) {
    consider(m.limbPoints[i], THit::TKind::LimbPoint, static_cast<int>(i));
  }
  if (m.orientationSource == TOrientationSource::NorthSouthLine || m.orientationSource == TOrientationSource::DriftLine) {
    consider(m.lineStart, THit::TKind::LineStart, 0);
    consider(m.lineEnd, THit::TKind::LineEnd, 0);
  }
  return best;
}

void TPointerController::Press(TScreenPoint point, TPointerButton button) {
  if (button == TPointerButton::Right) return;
  pressed_ = true;
  moved_ = false;
  panButton_ = button == TPointerButton::Middle;
  pressPoint_ = lastPoint_ = point;
  // Drawing an outline grabs nothing: a click on a spot is a vertex like any other.
  grabbed_ = panButton_ || tool_ == TTool::Area ? THit{} : HitAt(point);
  if (grabbed_.kind == THit::TKind::Spot) {
    session_.SelectSpot(grabbed_.index);
  } else if (grabbed_.kind == THit::TKind::LimbPoint) {
    session_.SelectLimbPoint(grabbed_.index);
  }
}

void TPointerController::Move(TScreenPoint point) {
  pointerInside_ = true;
  pointer_ = viewport_.ScreenToImage(point);
  if (!pressed_) return;
  if (!moved_ && Distance(point, pressPoint_) < kClickSlop) return;
  if (!moved_ && grabbed_.kind != THit::TKind::None) session_.BeginDrag();
  moved_ = true;
  const TImagePoint image = viewport_.ScreenToImage(point);
  const auto index = static_cast<std::size_t>(grabbed_.index < 0 ? 0 : grabbed_.index);
  switch (grabbed_.kind) {
    case THit::TKind::None: viewport_.Pan(point.x - lastPoint_.x, point.y - lastPoint_.y); break;
    case THit::TKind::Spot: session_.MoveSpot(index, image); break;
    case THit::TKind::LimbPoint: session_.MoveLimbPoint(index, image); break;
    case THit::TKind::LineStart: session_.MoveLineStart(image); break;
    case THit::TKind::LineEnd: session_.MoveLineEnd(image); break;
  }
  lastPoint_ = point;
}

void TPointerController::Release(TScreenPoint point, TPointerButton button) {
  if (!pressed_) return;
  pressed_ = false;
  if (session_.Dragging()) session_.EndDrag();
  // A click on empty image, or on a point of another kind than the tool adds, adds.
  if (!moved_ && button == TPointerButton::Left) {
    const bool onSameKind = (grabbed_.kind == THit::TKind::Spot && tool_ == TTool::Spot) ||
                            (grabbed_.kind == THit::TKind::LimbPoint && tool_ == TTool::Limb);
    if (!onSameKind && tool_ != TTool::Select) ClickWithTool(viewport_.ScreenToImage(point), point);
    if (tool_ == TTool::Select && grabbed_.kind == THit::TKind::None) session_.SelectSpot(-1);
  }
  grabbed_ = {};
}

void TPointerController::Wheel(TScreenPoint point, double units) {
  if (units == 0) return;
  viewport_.ZoomAbout(viewport_.Zoom() * std::pow(2.0, units / 120.0 / 4.0), point);
}

bool TPointerController::Key(TKey key) {
  switch (key) {
    case TKey::Delete:
    case TKey::Backspace:
      if (session_.SelectedSpot() >= 0) {
        session_.RemoveSpot(static_cast<std::size_t>(session_.SelectedSpot()));
        return true;
      }
      if (session_.SelectedLimbPoint() >= 0) {
        session_.RemoveLimbPoint(static_cast<std::size_t>(session_.SelectedLimbPoint()));
        return true;
      }
      return false;
    case TKey::Escape:
      if (lineStarted_) {
        lineStarted_ = false;
        return true;
      }
      if (!draft_.empty()) {
        draft_.clear();
        return true;
      }
      return false;
    case TKey::Enter:
      if (draft_.empty()) return false;
      CloseOutline();
      return true;
    case TKey::ZoomIn:
      viewport_.ZoomAbout(viewport_.Zoom() * 2, {viewport_.ViewWidth() / 2, viewport_.ViewHeight() / 2});
      return true;
    case TKey::ZoomOut:
      viewport_.ZoomAbout(viewport_.Zoom() / 2, {viewport_.ViewWidth() / 2, viewport_.ViewHeight() / 2});
      return true;
    case TKey::Other: return false;
  }
  return false;
}

void TPointerController::Leave() { pointerInside_ = false; }

void TPointerController::DoubleClick(TScreenPoint point) {
  (void)point;
  // The double click's first click has already put its vertex down.
  if (tool_ == TTool::Area && !draft_.empty()) CloseOutline();
}

void TPointerController::CloseOutline() {
  // Crossing first: a bow tie of equal loops has no shoelace area either.
  if (OutlineCrossesItself(draft_)) {
    outlineRefusal_ = TMeasureError::OutlineCrosses;
    return;  // the points stay; Escape starts again
  }
  if (draft_.size() < 3 || !(OutlineArea(draft_) > 0)) {
    outlineRefusal_ = TMeasureError::OutlineTooSmall;
    return;  // the points stay: the observer may click on
  }
  std::vector<TImagePoint> positions;
  for (const TSpot& spot : session_.Measurement().spots) positions.push_back(spot.position);
  const std::optional<std::size_t> owner = OutlineOwner(draft_, positions, session_.SelectedSpot());
  if (!owner) {
    outlineRefusal_ = TMeasureError::OutlineNoSpot;
    return;
  }
  std::vector<TImagePoint> outline = std::move(draft_);
  draft_.clear();
  outlineRefusal_ = session_.SetSpotOutline(*owner, std::move(outline));
  if (outlineRefusal_ == TMeasureError::None) session_.SelectSpot(static_cast<int>(*owner));
}

void TPointerController::ClickWithTool(TImagePoint point, TScreenPoint screen) {
  switch (tool_) {
    case TTool::Area:
      outlineRefusal_ = TMeasureError::None;
      // A click on the first vertex closes the outline.
      if (draft_.size() >= 3 && Distance(viewport_.ImageToScreen(draft_.front()), screen) <= kGrabRadius) {
        CloseOutline();
      } else {
        draft_.push_back(point);
      }
      pointer_ = point;
      break;
    case TTool::Select: break;
    case TTool::Limb: session_.AddLimbPoint(point); break;
    case TTool::Spot: session_.AddSpot(point); break;
    case TTool::NorthSouthLine:
    case TTool::DriftLine:
      // The first click only marks the start (south, or the earlier point); the line is
      // one edit, made by the second click.
      if (!lineStarted_) {
        lineStarted_ = true;
        lineStartPoint_ = point;
        pointer_ = point;
      } else {
        lineStarted_ = false;
        session_.SetLine(tool_ == TTool::NorthSouthLine ? TOrientationSource::NorthSouthLine
                                                        : TOrientationSource::DriftLine,
                         lineStartPoint_, point);
      }
      break;
  }
}

}  // namespace heliopos::measure
