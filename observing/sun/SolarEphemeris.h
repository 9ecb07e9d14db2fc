#pragma once
// The Sun's orientation seen from the centre of the Earth at a given time, for the
// reduction of a drawing: P, B0, L0, the apparent semi-diameter and the Carrington
// rotation number.
//
// One model for all three angles: the Sun's north pole and prime meridian from the IAU
// rotational elements (pole at RA 286.13, Dec 63.87 on the J2000 equator; W = 84.176 +
// 14.1844000 d), the Earth from VSOP87 (EarthOrbit.h), precession IAU 2006 and nutation
// IAU 1980 to the true equator of date (PrecessionNutation.h).
//
// Reference: Urban & Kaplan, "The Carrington longitude" (2007), for L0 and the rotation
// number as the Astronomical Almanac has tabulated them since 2009; J. Meeus, Astronomical
// Algorithms, 2nd ed. (1998), ch. 29 (physical ephemeris of the Sun), for PlainL0 and the
// mean start of each rotation.

#include "computation/Errors.h"
#include "observing/sun/InstantText.h"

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

// Orientation at the instant.
// Given: instant, on any scale (TimeScales.h takes it to TT: UTC with the TAI - UTC
// table, UT with Delta T).
// Returned: P, the position angle of the pole projected on the sky at the Sun's apparent
// place (light time and annual aberration), from the true north of date through east;
// B0 and L0, the heliographic latitude and Carrington longitude of the point on the line
// from the Sun to the Earth, with the rotation taken when the light left the Sun (one
// light time, about 499 s, before the observation); the rest as TSolarOrientation says.
// Raises: ETimeOutOfRange for an instant outside 1800-2200 (or not finite).
// Notes: 1. Against a rigorous reduction of the same elements, the Earth's place from the
//           truncated VSOP87 (about 1") bounds the error at about 0.0005 degrees in P,
//           B0 and L0 from 1800 to 2200; precession and nutation add under 0.0001.
//        2. carringtonRotation: whole part the rotation under way (floor), fraction
//           (360 - L0) / 360; RotationNumberToFixedText writes it without rounding
//           into the next rotation.
TSolarOrientation SolarOrientationAt(TInstant instant);

// L0 of Meeus ch. 29 (Carrington's 25.38 d from his epoch, no light time), as in Meeus
// example 29.a. It runs about 0.001 degrees a year ahead of TSolarOrientation::L0: the
// same near 1985, 0.028 degrees larger in 2013, 0.09 smaller in 1900, 0.12 larger in 2100.
// Raises ETimeOutOfRange as SolarOrientationAt does.
double PlainL0(TInstant instant);

}  // namespace heliopos
