#include "measure/core/scene/Scene.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "measure/core/model/MeasurementTable.h"
#include "observing/tables/FixedText.h"

namespace heliopos::measure {

namespace {

// Screen cells already holding something, so that crowded marks and labels are drawn
// once per cell: the cost of a scene is bounded by the view's area, not by the count.
class TOccupied {
public:
  explicit TOccupied(double cell) : cell_(std::max(1.0, cell)) {}
  bool Take(TScreenPoint point) {
    const auto cx = static_cast<long long>(std::floor(point.x / cell_));
    const auto cy = static_cast<long long>(std::floor(point.y / cell_));
    return cells_.insert(cx * 1000003LL + cy).second;
  }

private:
  double cell_;
  std::unordered_set<long long> cells_;
};

class TBuilder {
public:
  TBuilder(const TViewport& viewport, TScene& scene) : viewport_(viewport), scene_(scene) {}

  TScreenPoint Map(TImagePoint point) const { return viewport_.ImageToScreen(point); }
  bool Visible(TScreenPoint point, double margin) const {
    return point.x >= -margin && point.y >= -margin && point.x <= viewport_.ViewWidth() + margin &&
           point.y <= viewport_.ViewHeight() + margin;
  }

  void Line(TSceneRole role, TScreenPoint a, TScreenPoint b, bool dashed = false) {
    scene_.primitives.push_back({TPrimitiveKind::Line, role, {a, b}, 0, 0, {}, false, dashed});
  }
  void Polyline(TSceneRole role, std::vector<TScreenPoint> points, bool dashed = false) {
    if (points.size() < 2) return;
    scene_.primitives.push_back({TPrimitiveKind::Polyline, role, std::move(points), 0, 0, {}, false, dashed});
  }
  void Ellipse(TSceneRole role, TScreenPoint centre, double rx, double ry) {
    scene_.primitives.push_back({TPrimitiveKind::Ellipse, role, {centre}, rx, ry, {}, false, false});
  }
  void Marker(TSceneRole role, TScreenPoint at, double half) {
    scene_.primitives.push_back({TPrimitiveKind::Marker, role, {at}, half, half, {}, false, false});
  }
  void Label(TSceneRole role, TScreenPoint at, std::string text, bool centred) {
    scene_.primitives.push_back({TPrimitiveKind::Label, role, {at}, 0, 0, std::move(text), centred, false});
  }

private:
  const TViewport& viewport_;
  TScene& scene_;
};

// The visible runs of a polyline: points outside the view (with a margin) split it, so a
// zoomed-in grid is not stroked far beyond the screen.
void AddClippedPolyline(TBuilder& b, TSceneRole role, const std::vector<TScreenPoint>& points, double margin) {
  std::vector<TScreenPoint> run;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const bool inside = b.Visible(points[i], margin);
    const bool neighbourInside = (i > 0 && b.Visible(points[i - 1], margin)) ||
                                 (i + 1 < points.size() && b.Visible(points[i + 1], margin));
    if (inside || neighbourInside) {
      run.push_back(points[i]);
    } else {
      b.Polyline(role, std::move(run));
      run.clear();
    }
  }
  b.Polyline(role, std::move(run));
}

void AddGrid(TBuilder& b, const TSessionState& state, const TSolution& solution, const TViewport& viewport) {
  if (!solution.grid || !solution.disc) return;
  const TDiscOnImage& disc = *solution.disc;
  const double margin = 50;
  std::vector<TScreenPoint> points;
  for (const TGridLine& line : solution.grid->lines) {
    points.clear();
    points.reserve(line.points.size());
    for (const TSkyPoint& point : line.points) points.push_back(b.Map(SkyToImage(disc, point)));
    AddClippedPolyline(b, line.emphasised ? TSceneRole::GridEmphasis : TSceneRole::Grid, points, margin);
  }
  if (solution.grid->northPole.visible) {
    b.Ellipse(TSceneRole::Pole, b.Map(DiscToImage(disc, solution.grid->northPole.disc)), 4, 4);
  }
  if (state.grid.carringtonLabels) {
    for (const TLongitudeLabel& label : solution.grid->labels) {
      // Meridians close to the limb crowd into each other there: those are left bare.
      if (std::abs(label.cmd) > 65) continue;
      const TScreenPoint at = b.Map(SkyToImage(disc, label.anchor));
      if (!b.Visible(at, 20)) continue;
      b.Label(TSceneRole::GridLabel, at, std::to_string(std::lround(label.carringtonLongitude) % 360), true);
    }
  }
  (void)viewport;
}

void AddCompass(TBuilder& b, const TDiscOnImage& disc, const TViewport& viewport, const TSceneOptions& options) {
  const double out = 1.0 + 14.0 / std::max(1.0, disc.radius * viewport.Zoom());
  const auto& letter = options.compassLetters;
  const struct {
    TSkyPoint sky;
    const std::string& text;
  } marks[] = {{{out, 0}, letter[0]}, {{0, out}, letter[1]}, {{-out, 0}, letter[2]}, {{0, -out}, letter[3]}};
  for (const auto& mark : marks) {
    const TScreenPoint at = b.Map(SkyToImage(disc, mark.sky));
    if (b.Visible(at, 20)) b.Label(TSceneRole::Compass, at, mark.text, true);
  }
}

void AddLimb(TBuilder& b, const TSession& session, const TViewport& viewport, char decimalSeparator) {
  const TMeasurement& m = session.Measurement();
  const TSolution& solution = session.Solution();
  if (solution.fit) {
    const TScreenPoint centre = b.Map({solution.fit->centreX, solution.fit->centreY});
    const double r = solution.fit->radius * viewport.Zoom();
    b.Ellipse(TSceneRole::FittedLimb, centre, r, r);
    b.Line(TSceneRole::FittedLimb, {centre.x - 6, centre.y}, {centre.x + 6, centre.y});
    b.Line(TSceneRole::FittedLimb, {centre.x, centre.y - 6}, {centre.x, centre.y + 6});
  }
  // The found limb: one thin trace round the disc, in the order of position angle.
  const std::size_t found = std::min(m.foundLimbPoints, m.limbPoints.size());
  if (found >= 2) {
    std::vector<TImagePoint> ordered(m.limbPoints.begin(), m.limbPoints.begin() + static_cast<std::ptrdiff_t>(found));
    double cx = 0, cy = 0;
    if (solution.fit) {
      cx = solution.fit->centreX;
      cy = solution.fit->centreY;
    } else {
      for (const TImagePoint& p : ordered) {
        cx += p.x;
        cy += p.y;
      }
      cx /= static_cast<double>(found);
      cy /= static_cast<double>(found);
    }
    std::sort(ordered.begin(), ordered.end(), [cx, cy](TImagePoint a, TImagePoint c) {
      return std::atan2(a.y - cy, a.x - cx) < std::atan2(c.y - cy, c.x - cx);
    });
    std::vector<TScreenPoint> trace;
    trace.reserve(found + 1);
    for (const TImagePoint& p : ordered) trace.push_back(b.Map(p));
    trace.push_back(trace.front());
    AddClippedPolyline(b, TSceneRole::LimbTrace, trace, 20);
  }
  // Clicked limb points: a cross each, and the residual beside it.
  TOccupied occupied(6);
  for (std::size_t i = found; i < m.limbPoints.size(); ++i) {
    const TScreenPoint at = b.Map(m.limbPoints[i]);
    if (!b.Visible(at, 10)) continue;
    const bool selected = static_cast<int>(i) == session.SelectedLimbPoint();
    if (!selected && !occupied.Take(at)) continue;
    b.Marker(selected ? TSceneRole::Selection : TSceneRole::LimbPoint, at, 5);
    if (solution.fit && i < solution.fit->residuals.size()) {
      b.Label(TSceneRole::Residual, {at.x + 7, at.y - 7}, NumberToFixedText(solution.fit->residuals[i], 2, decimalSeparator), false);
    }
  }
}

void AddLine(TBuilder& b, const TMeasurement& m) {
  if (m.orientationSource == TOrientationSource::TypedAngle || m.orientationSource == TOrientationSource::Site) return;
  if (m.lineStart.x == m.lineEnd.x && m.lineStart.y == m.lineEnd.y) return;
  const TScreenPoint from = b.Map(m.lineStart);
  const TScreenPoint to = b.Map(m.lineEnd);
  b.Line(TSceneRole::OrientationLine, from, to, true);
  // An arrow head at the second point: north, or westward along the drift.
  const double dx = to.x - from.x, dy = to.y - from.y;
  const double length = std::hypot(dx, dy);
  if (length > 0) {
    const double ux = dx / length, uy = dy / length;
    const double nx = -uy, ny = ux;
    b.Line(TSceneRole::OrientationLine, to, {to.x - 10 * ux + 5 * nx, to.y - 10 * uy + 5 * ny});
    b.Line(TSceneRole::OrientationLine, to, {to.x - 10 * ux - 5 * nx, to.y - 10 * uy - 5 * ny});
  }
}

void AddSpots(TBuilder& b, const TSession& session, const TSceneOptions& options) {
  const TMeasurement& m = session.Measurement();
  TOccupied marks(3);
  TOccupied labels(options.labelSize * 1.5);
  const int selected = session.SelectedSpot();
  auto add = [&](std::size_t i, bool isSelected) {
    const TScreenPoint at = b.Map(m.spots[i].position);
    if (!b.Visible(at, 10)) return;
    if (!isSelected && !marks.Take(at)) return;
    b.Ellipse(isSelected ? TSceneRole::Selection : TSceneRole::Spot, at, 7, 7);
    if (isSelected || labels.Take(at)) {
      b.Label(isSelected ? TSceneRole::Selection : TSceneRole::SpotLabel, {at.x + 9, at.y - 9}, m.spots[i].name, false);
    }
  };
  // The selected spot first, so that it is never the one crowded out.
  if (selected >= 0 && static_cast<std::size_t>(selected) < m.spots.size()) {
    add(static_cast<std::size_t>(selected), true);
  }
  for (std::size_t i = 0; i < m.spots.size(); ++i) {
    if (static_cast<int>(i) != selected) add(i, false);
  }
}

void AddOutlines(TBuilder& b, const TMeasurement& m) {
  for (const TSpot& spot : m.spots) {
    if (spot.outline.size() < 3) continue;
    std::vector<TScreenPoint> points;
    points.reserve(spot.outline.size() + 1);
    for (TImagePoint p : spot.outline) points.push_back(b.Map(p));
    points.push_back(points.front());
    AddClippedPolyline(b, TSceneRole::Outline, points, 20);
  }
}

void AddDraftOutline(TBuilder& b, const TPointerController& tools) {
  const std::vector<TImagePoint>& draft = tools.DraftOutline();
  if (draft.empty()) return;
  std::vector<TScreenPoint> points;
  for (TImagePoint p : draft) points.push_back(b.Map(p));
  b.Marker(TSceneRole::OutlineDraft, points.front(), 4);
  b.Polyline(TSceneRole::OutlineDraft, points);
  if (tools.PointerInside()) b.Line(TSceneRole::OutlineDraft, points.back(), b.Map(tools.PointerImagePoint()), true);
}

void AddGroups(TBuilder& b, const TSession& session, const TSceneOptions& options) {
  TOccupied labels(options.labelSize * 1.5);
  for (const TGroupInfo& g : session.Solution().groups) {
    if (g.name.empty() || g.spots.empty()) continue;
    const TScreenPoint low = b.Map(g.low), high = b.Map(g.high);
    const double left = std::min(low.x, high.x) - 12, right = std::max(low.x, high.x) + 12;
    const double top = std::min(low.y, high.y) - 12, bottom = std::max(low.y, high.y) + 12;
    if (g.flagged) {
      b.Polyline(TSceneRole::LongGroup, {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}}, true);
    }
    const TScreenPoint at{(left + right) / 2, top - 6};
    if (!b.Visible(at, 20) || !labels.Take(at)) continue;
    b.Label(TSceneRole::GroupLabel, at, g.name, true);
  }
}

void AddRegions(TBuilder& b, const TSolution& solution) {
  for (const TRegionOnImage& region : solution.regionsOnImage) {
    const TScreenPoint at = b.Map(region.at);
    if (!b.Visible(at, 20)) continue;
    b.Marker(TSceneRole::RegionLabel, at, 3);
    b.Label(TSceneRole::RegionLabel, {at.x, at.y + 14}, std::to_string(region.number), true);
  }
}

}  // namespace

TScene BuildScene(const TSession& session, const TViewport& viewport, const TSceneOptions& options,
                  const TPointerController* tools) {
  TScene scene;
  TBuilder b(viewport, scene);
  const TSolution& solution = session.Solution();
  AddGrid(b, session.State(), solution, viewport);
  if (options.editMarks) AddLimb(b, session, viewport, options.decimalSeparator);
  if (solution.disc) AddCompass(b, *solution.disc, viewport, options);
  if (options.editMarks) AddLine(b, session.Measurement());
  if (options.regions) AddRegions(b, solution);
  AddOutlines(b, session.Measurement());
  if (options.groups) AddGroups(b, session, options);
  AddSpots(b, session, options);
  if (options.editMarks && tools) AddDraftOutline(b, *tools);
  if (options.editMarks && tools && tools->LineStarted()) {
    const TScreenPoint start = b.Map(tools->LineStartPoint());
    b.Marker(TSceneRole::RubberBand, start, 5);
    b.Line(TSceneRole::RubberBand, start, b.Map(tools->PointerImagePoint()), true);
  }
  return scene;
}

}  // namespace heliopos::measure
