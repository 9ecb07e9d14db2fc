#pragma once
// Heliographic reduction: from a spot marked on a drawing of the solar disc to its
// heliographic latitude and longitude.

namespace heliopos {

// (x / 180) * pi in 80-bit arithmetic, rounded to double.
double DegreesToRadians(double x);

// arcsin(x) in degrees, defined as atan2(x / sqrt(1 - x*x), 1) / pi * 180 in 80-bit
// arithmetic. Raises EZeroDivide for |x| == 1 and EInvalidOp for |x| > 1.
double ArcSinDegrees(double x);

struct THeliographicPosition {
  double b;  // heliographic latitude of the spot, degrees
  double l;  // heliographic longitude of the spot, degrees, not reduced to 0..360
};

// Given: R radius of the drawn disc and Vz the spot's distance from the disc centre (the
// same length unit); L0, b0 heliographic longitude and latitude of the disc centre; P
// position angle of the Sun's rotation axis; Q position angle of the spot (degrees).
// Returned: b and l in degrees, or one of EInvalidOp, EZeroDivide, EOverflow.
THeliographicPosition HeliographicCoordinates(double R, double L0, double b0, double P,
                                              double Vz, double Q);

}  // namespace heliopos
