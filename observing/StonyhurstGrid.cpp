#include "observing/StonyhurstGrid.h"

#include <cmath>
#include <functional>

#include "observing/Angles.h"
#include "observing/ExactReduction.h"

namespace heliopos {

namespace {

// One degree between samples: on a disc of 2000 px radius a chord of one degree of a
// great circle departs 0.08 px from the arc.
constexpr int kSamplesPerDegree = 1;
// Bisection steps for a limb crossing: the parameter to 2^-40 degrees.
constexpr int kBisections = 40;

// A grid line as a function of its running parameter (degrees): the projected point.
using TLineFunction = std::function<TProjectedPoint(double)>;

TSkyPoint SkyOf(const TProjectedPoint& p) { return DiscToSky(p.disc); }

// The parameter between a visible and a hidden sample where the line meets the limb.
double LimbCrossing(const TLineFunction& line, double visibleT, double hiddenT) {
  for (int i = 0; i < kBisections; ++i) {
    const double middle = 0.5 * (visibleT + hiddenT);
    if (line(middle).visible) {
      visibleT = middle;
    } else {
      hiddenT = middle;
    }
  }
  return visibleT;
}

// The visible stretches of a line sampled from t0 to t1. A closed line (a parallel)
// whose stretch runs through its seam is joined into one.
std::vector<std::vector<TSkyPoint>> VisibleStretches(const TLineFunction& line, double t0,
                                                     double t1, bool closed) {
  const int steps = static_cast<int>(std::lround((t1 - t0) * kSamplesPerDegree));
  std::vector<std::vector<TSkyPoint>> stretches;
  std::vector<TSkyPoint> current;
  double previousT = t0;
  bool previousVisible = false;
  for (int i = 0; i <= steps; ++i) {
    const double t = t0 + (t1 - t0) * i / steps;
    const TProjectedPoint p = line(t);
    if (p.visible) {
      if (i > 0 && !previousVisible) current.push_back(SkyOf(line(LimbCrossing(line, t, previousT))));
      current.push_back(SkyOf(p));
    } else if (previousVisible) {
      current.push_back(SkyOf(line(LimbCrossing(line, previousT, t))));
      stretches.push_back(std::move(current));
      current.clear();
    }
    previousT = t;
    previousVisible = p.visible;
  }
  if (!current.empty()) stretches.push_back(std::move(current));
  // The first and last samples of a closed line are the same point: a stretch ending
  // at the seam continues in the one starting there.
  if (closed && stretches.size() > 1 && line(t0).visible && line(t1).visible) {
    std::vector<TSkyPoint> joined = std::move(stretches.back());
    joined.insert(joined.end(), stretches.front().begin() + 1, stretches.front().end());
    stretches.front() = std::move(joined);
    stretches.pop_back();
  }
  // A line that only touches the limb (a meridian through a pole on the limb, with
  // B0 = 0) leaves a stretch of no length: dropped.
  std::erase_if(stretches, [](const std::vector<TSkyPoint>& s) {
    double length = 0.0;
    for (std::size_t k = 1; k < s.size(); ++k) {
      length += std::hypot(s[k].north - s[k - 1].north, s[k].east - s[k - 1].east);
    }
    return s.size() < 2 || length < 1e-6;
  });
  return stretches;
}

}  // namespace

TStonyhurstGrid StonyhurstGrid(const TGridRequest& request) {
  const int step = request.stepDegrees;
  if (step != 5 && step != 10 && step != 15 && step != 30) {
    throw EGridError("the grid step must be 5, 10, 15 or 30 degrees");
  }
  if (!std::isfinite(request.P) || !std::isfinite(request.B0) || !std::isfinite(request.L0) ||
      !std::isfinite(request.semiDiameterArcmin)) {
    throw EGridError("the numbers of the grid are not finite");
  }
  const bool exact = request.projection == TReduction::Exact;
  const auto project = [&](double b, double cmd) {
    return exact ? ProjectToDiscExact(b, cmd, request.P, request.B0, request.semiDiameterArcmin)
                 : ProjectToDisc(b, cmd, request.P, request.B0);
  };

  TStonyhurstGrid grid;
  for (int b = -90 + step; b < 90; b += step) {
    const TLineFunction parallel = [&, b](double cmd) { return project(b, cmd); };
    for (std::vector<TSkyPoint>& points : VisibleStretches(parallel, -180.0, 180.0, true)) {
      grid.lines.push_back({TGridLineKind::Parallel, static_cast<double>(b), b == 0,
                            std::move(points)});
    }
  }
  for (int cmd = -180 + step; cmd <= 180; cmd += step) {
    const TLineFunction meridian = [&, cmd](double b) { return project(b, cmd); };
    for (std::vector<TSkyPoint>& points : VisibleStretches(meridian, -90.0, 90.0, false)) {
      grid.lines.push_back({TGridLineKind::Meridian, static_cast<double>(cmd), cmd == 0,
                            std::move(points)});
    }
    if (request.carringtonLabels) {
      // The equator's point, or the visible point of the meridian nearest to it; a
      // meridian seen only at a pole, where all meridians meet, gets no label.
      for (int offset = 0; offset < 90; ++offset) {
        const TProjectedPoint north = project(offset, cmd);
        const TProjectedPoint south = project(-offset, cmd);
        const TProjectedPoint* found = north.visible ? &north : south.visible ? &south : nullptr;
        if (found) {
          grid.labels.push_back({LongitudeIn0To360(static_cast<long double>(request.L0) + cmd),
                                 static_cast<double>(cmd), SkyOf(*found)});
          break;
        }
      }
    }
  }
  grid.northPole = project(90.0, 0.0);
  grid.southPole = project(-90.0, 0.0);
  return grid;
}

}  // namespace heliopos
