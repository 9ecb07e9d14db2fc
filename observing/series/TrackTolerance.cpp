#include "observing/series/TrackTolerance.h"

#include <algorithm>
#include <cmath>

#include "observing/DegreeTrig.h"

namespace heliopos {

double GroupExtent(const TGroupSummary& group) {
  if (group.longitudeExtent > 0) return group.longitudeExtent;
  if (group.area && *group.area > 0) return kExtentPerRootArea * std::sqrt(*group.area);
  return 0.0;
}

double LimbFactor(double latitudeDegrees, double cmdDegrees) {
  const double mu = static_cast<double>(degrees::Cos(latitudeDegrees) *
                                        degrees::Cos(std::min(std::fabs(cmdDegrees), 90.0)));
  return std::min(kLargestLimbFactor, 1.0 / std::max(mu, 1.0 / kLargestLimbFactor));
}

}  // namespace heliopos
