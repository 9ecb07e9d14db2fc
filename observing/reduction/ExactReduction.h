#pragma once
// Heliographic reduction of a drawn spot with the Sun at its true distance: the drawn
// disc is the cone of the Sun's apparent semi-diameter S, not a sphere seen from
// infinitely far away.

#include <string_view>

#include "computation/Errors.h"

namespace heliopos {

// A drawn spot that the exact reduction cannot place on the Sun. Messages:
//   "R is 0: the drawn disc has no radius"
//   "Vz is larger than R: the spot lies outside the drawn disc"
//   "S must lie between 0 and 5400 arc minutes"
//   "the numbers of the spot are not finite"
class EExactReductionError : public Exception {
public:
  explicit EExactReductionError(std::string_view message);
};

struct TExactPosition {
  double b;                        // heliographic latitude of the spot, degrees
  double centralMeridianDistance;  // l - L0, degrees, in (-180, 180]
};

// Spot position on the solar sphere seen from a finite distance.
//
// Given:
//   R     radius of the drawn disc (any length unit)
//   b0    heliographic latitude of the disc centre, degrees
//   P     position angle of the Sun's rotation axis, degrees, east of north
//   Vz    distance of the spot from the centre of the drawn disc (the unit of R)
//   Q     position angle of the spot, degrees, east of north
//   semiDiameterArcmin   apparent semi-diameter S of the Sun, arc minutes
// Returned: b, and l - L0 (so the caller adds its own L0 without losing digits).
//
// Notes:
// 1. The drawing maps angles on the sky linearly: the spot is seen rho1 = (Vz/R) * S from
//    the disc centre. The triangle Sun centre - observer - spot, with the observer at
//    1/sin S solar radii, gives sin(rho + rho1) = sin(rho1) / sin(S) for the angle rho
//    at the Sun's centre (law of sines), on the near side, where rho + rho1 <= 90 deg.
// 2. Vz = R is the limb: rho = 90 - S, the point where the line of sight grazes the
//    sphere. |Vz| > |R| raises EExactReductionError.
// 3. The longitude comes from a two-argument arctangent of the whole direction, so it
//    stays right for spots more than 90 deg from the central meridian (visible when
//    |b0| > 0 near the pole that leans towards the observer); b from the arctangent of
//    the height over the distance from the axis, which keeps its digits near the poles.
// 4. Computed in 80-bit arithmetic with the C library's functions; b and l - L0 are
//    rounded to double once, on return. Any non-finite input raises the error.
//
// Reference: W. M. Smart, Textbook on Spherical Astronomy, 6th ed. (1977), ch. I (the
// formulas of the spherical triangle, here pole - disc centre - spot).
TExactPosition ExactHeliographicCoordinates(double R, double b0, double P, double Vz,
                                            double Q, double semiDiameterArcmin);

}  // namespace heliopos
