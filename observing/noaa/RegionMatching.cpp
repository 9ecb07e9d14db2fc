#include "observing/noaa/RegionMatching.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "observing/Angles.h"
#include "observing/noaa/DifferentialRotation.h"
#include "observing/sun/SolarEphemeris.h"

namespace heliopos {

namespace {

constexpr double kRadian = std::numbers::pi / 180.0;

// Great-circle distance by the haversine: exact for small distances, where acos of a
// cosine near 1 would lose them.
double ArcDegrees(double b1, double l1, double b2, double l2) {
  const double sb = std::sin((b2 - b1) * kRadian / 2.0);
  const double sl = std::sin((l2 - l1) * kRadian / 2.0);
  const double h = sb * sb + std::cos(b1 * kRadian) * std::cos(b2 * kRadian) * sl * sl;
  return 2.0 * std::asin(std::sqrt(std::min(1.0, h))) / kRadian;
}

}  // namespace

std::vector<TRegionPlace> RegionPlaces(const TSolarRegionSummary& summary) {
  std::vector<TRegionPlace> places;
  const TInstant instant{summary.validJulianDay, CivilTimeScaleAt(summary.validJulianDay)};
  const double L0 = SolarOrientationAt(instant).L0;
  for (const TSrsRegion& region : summary.regions) {
    if (region.part != TSrsPart::Spots) continue;
    places.push_back({region.number, region.b, LongitudeIn0To360(L0 + region.CMD),
                      summary.validJulianDay});
  }
  return places;
}

TRegionMatch MatchRegion(const std::vector<TRegionPlace>& regions, double b, double l,
                         double julianDay, double longitudeExtent) {
  TRegionMatch match;
  match.tolerance = kRegionMatchBase + longitudeExtent / 2.0;
  double best = std::numeric_limits<double>::infinity();
  for (const TRegionPlace& region : regions) {
    const double rotated =
        RotatedCarringtonLongitude(region.l, region.b, julianDay - region.julianDay);
    const double distance = ArcDegrees(b, l, region.b, rotated);
    if (distance < best) {
      best = distance;
      match.number = region.number;
      match.distance = distance;
    }
  }
  match.found = best <= match.tolerance;
  if (!match.found) match.number = 0;
  return match;
}

}  // namespace heliopos
