#pragma once
// Heliographic reduction: from a spot marked on a drawing of the solar disc to its
// heliographic latitude and longitude. All arithmetic is the 80-bit extended format in the
// arithmetic mode of ArithmeticMode.h; the numerical notes are at the definitions.

namespace heliopos {

// Converts an angle from degrees to radians.
//   Given:    x         double  angle (degrees)
//   Returned: (value)   double  the same angle (radians)
//   Raises:   nothing for a finite x.
double DegreesToRadians(double x);

// Arcsine in degrees, in its arctangent form atan2(x / sqrt(1 - x*x), 1) / pi * 180.
//   Given:    x         double  sine of the angle (-1 < x < 1)
//   Returned: (value)   double  the angle (degrees, -90 < value < 90, the sign of x)
//   Raises:   EZeroDivide for |x| = 1, EInvalidOp for |x| > 1.
double ArcSinDegrees(double x);

struct THeliographicPosition {
  double b;  // heliographic latitude of the spot, degrees, + north
  double l;  // heliographic longitude of the spot, degrees, not reduced to 0..360
};

// Heliographic latitude and longitude of a sunspot marked on a drawing of the solar disc.
//   Given:    R    double  radius of the drawn disc (any length unit)
//             L0   double  heliographic longitude of the disc centre (degrees)
//             b0   double  heliographic latitude of the disc centre (degrees, + north)
//             P    double  position angle of the northern end of the rotation axis
//                          (degrees, from celestial north through east)
//             Vz   double  distance of the spot from the disc centre (unit of R)
//             Q    double  position angle of the spot (degrees, as P)
//   Returned: b    double  heliographic latitude of the spot (degrees, -90 < b < 90)
//             l    double  heliographic longitude of the spot (degrees, -90 < l-L0 < 90,
//                          not reduced to 0..360)
//   Raises:   EZeroDivide  the spot on the limb (Vz = R), R = 0 with Vz not 0, or any
//                          arcsine argument rounding to exactly +-1;
//             EInvalidOp   Vz > R, R = Vz = 0 (empty fields), an arcsine argument
//                          beyond +-1, a sine or cosine of an infinite argument;
//             EOverflow    a value leaving the 80-bit or the double range.
THeliographicPosition HeliographicCoordinates(double R, double L0, double b0, double P,
                                              double Vz, double Q);

}  // namespace heliopos
