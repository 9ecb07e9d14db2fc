#pragma once
// A spot's area as measured on a drawing or an image, corrected for foreshortening.

#include <string_view>

namespace heliopos {

struct TSpotArea {
  double msh;      // corrected whole-spot area, millionths of the solar hemisphere
  double msd;      // the area as seen, millionths of the disc (no correction)
  bool nearLimb;   // r/R beyond kNearLimbFraction: the correction is unreliable
};

// Beyond this fraction of the radius the foreshortening correction 1/mu grows too fast
// for a measured outline to bear it (mu = 0.199 at 0.98).
inline constexpr double kNearLimbFraction = 0.98;

inline constexpr std::string_view kNearLimbWarning =
    "the spot lies beyond 0.98 of the radius, where the area's correction for "
    "foreshortening is unreliable";

// The whole hemisphere in its own millionths: no spot's corrected area is larger.
inline constexpr double kHemisphereMsh = 1e6;

// The area in millionths of the hemisphere (MSH).
// Given: measuredArea, the projected area in the square of R's unit (mm^2 with R in mm,
//        px^2 on an image); R, the disc's radius; r, the spot's distance from the
//        disc centre, in R's unit.
// Returned: A / (2 pi R^2 mu) x 10^6 with mu = sqrt(1 - (r/R)^2), A / (pi R^2) x 10^6
//        (MSD, the millionths of the disc as seen that catalogues give beside it), and
//        whether r/R is beyond kNearLimbFraction.
// Raises: Exception for a negative or non-finite area, R of 0, r beyond the radius, or a
//        corrected area above kHemisphereMsh.
// Notes: 1. A spot seen at the disc centre (mu = 1) whose projected area is pi R^2 x
//           10^-6 x M (M in millionths of the disc) has M / 2 MSH: the hemisphere's
//           area 2 pi R^2 is twice the disc's.
//        2. The area is whole-spot (umbra and penumbra together) as the outline gives it.
TSpotArea CorrectedSpotArea(double measuredArea, double R, double r);

}  // namespace heliopos
