#pragma once
// From the time scale an instant is given on to Terrestrial Time, the scale of the
// ephemeris.

#include "observing/sun/InstantText.h"

namespace heliopos {

// TT - UTC = TAI - UTC + 32.184 s, in seconds.
// Given: utcJulianDay, Julian Day on UTC (see TaiMinusUtcSeconds for its notes).
double TerrestrialMinusUtcSeconds(double utcJulianDay);

// The instant as a Julian Day on TT (a JDE).
// Given: instant, any scale. Returned: Julian Day on TT, in long double.
// Raises: ETimeOutOfRange when the instant is outside 1800-01-01 0h up to 2201-01-01 0h
// on its own scale, or not finite.
// Notes: 1. TT is taken as it is.
//        2. UTC from 1960 on: plus TT - UTC from the published table.
//        3. UT, and UTC before 1960 (there was none; the time is read as UT): plus Delta T
//           (DeltaTSeconds), the Espenak-Meeus polynomials.
long double TerrestrialJulianDay(TInstant instant);

}  // namespace heliopos
