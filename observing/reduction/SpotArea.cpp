#include "observing/reduction/SpotArea.h"

#include <cmath>
#include <numbers>

#include "computation/Errors.h"

namespace heliopos {

TSpotArea CorrectedSpotArea(double measuredArea, double R, double r) {
  if (!std::isfinite(measuredArea) || measuredArea < 0.0) {
    throw Exception("the area must be a number of 0 or more");
  }
  if (R == 0.0 || !std::isfinite(R)) throw Exception("R is 0: the drawn disc has no radius");
  const double fraction = std::fabs(r / R);
  if (!(fraction < 1.0)) {
    throw Exception("the spot lies on or beyond the limb, where its area cannot be corrected");
  }
  // 1 - x^2 as (1 - x)(1 + x): no cancellation near the limb.
  const double mu = std::sqrt((1.0 - fraction) * (1.0 + fraction));
  const double msh = measuredArea / (2.0 * std::numbers::pi * R * R * mu) * 1e6;
  const double msd = measuredArea / (std::numbers::pi * R * R) * 1e6;
  // No spot covers more than the hemisphere it lies on: a larger corrected area is a
  // measurement (or a unit) gone wrong, and would only carry absurd numbers into the
  // counts and pictures.
  if (!(msh <= kHemisphereMsh)) {
    throw Exception("the area corrects to more than the whole hemisphere's 1000000 MSH");
  }
  return {msh, msd, fraction > kNearLimbFraction};
}

}  // namespace heliopos
