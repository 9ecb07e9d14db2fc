#include "observing/series/TrackTolerance.h"

#include <algorithm>
#include <cmath>


namespace heliopos {

double GroupExtent(const TGroupSummary& group) {
  if (group.longitudeExtent > 0) return group.longitudeExtent;
  if (group.area && *group.area > 0) return kExtentPerRootArea * std::sqrt(*group.area);
  return 0.0;
}

double LimbFactor(double latitudeDegrees, double cmdDegrees) {
  // Double precision is plenty for a tolerance.
  constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.0;
  const double mu = std::cos(latitudeDegrees * kRadiansPerDegree) *
                    std::cos(std::min(std::fabs(cmdDegrees), 90.0) * kRadiansPerDegree);
  return std::min(kLargestLimbFactor, 1.0 / std::max(mu, 1.0 / kLargestLimbFactor));
}

}  // namespace heliopos
