#pragma once
// Where the Earth is seen from the Sun, and how fast it moves: the heliocentric position
// and velocity that the Sun's apparent place and orientation are built from.
//
// Reference: P. Bretagnon & G. Francou, "Planetary theories in rectangular and spherical
// variables: VSOP87 solutions", A&A 202, 309 (1988), series D, as truncated in J. Meeus,
// Astronomical Algorithms, 2nd ed. (1998), appendix III; ch. 32 for the FK5 correction.

#include "observing/sun/RotationMatrix.h"

namespace heliopos {

// The Earth from the Sun's centre on the mean ecliptic and equinox of the date (FK5).
struct TEarthHeliocentric {
  long double longitude;  // radians, [0, 2 pi)
  long double latitude;   // radians, within 1.2" of 0
  long double distance;   // au
  TVector3 position;      // au: x to the equinox, z to the ecliptic's north pole
  TVector3 velocity;      // au per day, the same axes
};

// Given: jde, Julian Day on TT. Returned: the Earth as above, from VSOP87D truncated as in
// Meeus appendix III (about 1" in longitude, 1e-7 au in distance over 1800-2200), with the
// VSOP87-to-FK5 correction of Meeus 32.3. The velocity is the series' exact derivative.
TEarthHeliocentric EarthHeliocentricOfDate(long double jde);

}  // namespace heliopos
