#pragma once
// The celestial pole's slow turn (precession) and its nodding (nutation): the rotations
// from the J2000 equator to the mean and the true equator of a date, and from the
// ecliptic of a date to its equator.
//
// Models: precession IAU 2006 (Capitaine, Wallace & Chapront 2003, the P03 angles zeta_A,
// z_A, theta_A and the obliquity epsilon_A as in the IERS Conventions 2010, eq. 5.39-5.40);
// nutation IAU 1980 (Wahr; the 63 terms of Meeus, Astronomical Algorithms, 2nd ed., table
// 22.A, the series cut at 0.0003"). The two models differ from the IAU 2006/2000A pair by
// some 0.05" over 1800-2200, which moves the Sun's P by under 0.00002 degrees.

#include "observing/sun/RotationMatrix.h"

namespace heliopos {

// Nutation in longitude and obliquity.
struct TNutation {
  long double longitude;  // Delta psi, radians
  long double obliquity;  // Delta epsilon, radians
};

// Given: t, Julian centuries of TT from J2000 (JD 2451545.0). Returned: Delta psi and
// Delta epsilon, radians (IAU 1980).
TNutation NutationAt(long double t);

// Mean obliquity of the ecliptic of date epsilon_A (IAU 2006). Given: t as above.
// Returned: radians.
long double MeanObliquity(long double t);

// Precession, J2000 mean equator and equinox to the mean equator and equinox of date:
// R3(-z_A) R2(theta_A) R3(-zeta_A) (IAU 2006). Given: t as above.
TMatrix3 PrecessionMatrix(long double t);

// Nutation, mean equator and equinox of date to the true ones:
// R1(-(epsilon_A + Delta epsilon)) R3(-Delta psi) R1(epsilon_A). Given: t as above.
TMatrix3 NutationMatrix(long double t);

// The mean ecliptic and equinox of date to the mean equator and equinox of date: R1(-epsilon_A).
// Given: t as above.
TMatrix3 EclipticToMeanEquatorMatrix(long double t);

}  // namespace heliopos
