#pragma once
// The Sun's orientation seen from the centre of the Earth at a given time, for the
// reduction of a drawing: P, B0, L0, the apparent semi-diameter and the Carrington
// rotation number.
//
// Reference: J. Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 29 (physical
// ephemeris of the Sun), ch. 25 and appendix III (the Sun's position from VSOP87),
// ch. 22 (nutation and obliquity), ch. 7 (Julian Day); Urban & Kaplan, "The Carrington
// longitude" (2007), for L0 and the rotation number as the Astronomical Almanac has
// tabulated them since 2009.

#include "computation/Errors.h"
#include "observing/InstantText.h"

namespace heliopos {

struct TSolarOrientation {
  double P;                   // position angle of the rotation axis, degrees, east of north
  double B0;                  // heliographic latitude of the disc centre, degrees
  double L0;                  // Carrington longitude of the disc centre, degrees, [0, 360)
  double semiDiameterArcmin;  // apparent semi-diameter of the Sun, arc minutes
  double carringtonRotation;  // fractional Carrington rotation number
  double distanceAu;          // Sun-Earth distance, astronomical units
  double julianEphemerisDay;  // the instant on the TT scale (JDE)
};

// Orientation at the instant; a UT instant is taken to TT with Delta T (DeltaT.h).
// Raises ETimeOutOfRange for an instant outside 1800-2200 (or not finite).
// L0 and the rotation number are the Astronomical Almanac's since 2009 (Urban & Kaplan
// 2007): the IAU rotational elements of the Sun, with the rotation taken when the light
// left the Sun. PlainL0 gives the older value of Meeus ch. 29.
TSolarOrientation SolarOrientationAt(TInstant instant);

// L0 of Meeus ch. 29 (Carrington's 25.38 d from his epoch, no light time), as in Meeus
// example 29.a. It runs about 0.001 degrees a year ahead of TSolarOrientation::L0: the
// same near 1985, 0.028 degrees larger in 2013, 0.09 smaller in 1900, 0.12 larger in 2100.
// Raises ETimeOutOfRange as SolarOrientationAt does.
double PlainL0(TInstant instant);


}  // namespace heliopos
