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

#include <string>
#include <string_view>

#include "computation/Errors.h"

namespace heliopos {

enum class TTimeScale { UT, TT };

// A moment as a Julian date on a time scale (UT as given by the observer, or TT as
// almanacs tabulate).
struct TInstant {
  double julianDay;
  TTimeScale scale;
};

struct TSolarOrientation {
  double P;                   // position angle of the rotation axis, degrees, east of north
  double B0;                  // heliographic latitude of the disc centre, degrees
  double L0;                  // Carrington longitude of the disc centre, degrees, [0, 360)
  double semiDiameterArcmin;  // apparent semi-diameter of the Sun, arc minutes
  double carringtonRotation;  // fractional Carrington rotation number
  double distanceAu;          // Sun-Earth distance, astronomical units
  double julianEphemerisDay;  // the instant on the TT scale (JDE)
};

// A text that is not a time of the accepted forms. Message:
// "'<text>' is not a valid time (expected YYYY-MM-DD[ HH:MM[:SS]][Z| TT])", the text cut
// to its first 40 characters followed by "..." when longer.
class EInvalidTime : public Exception {
public:
  explicit EInvalidTime(std::string_view text);
};

// A time outside the years the ephemeris covers. Message:
// "<YYYY-MM-DD> is outside the years 1800-2200", the calendar date of the instant.
class ETimeOutOfRange : public Exception {
public:
  explicit ETimeOutOfRange(double julianDay);
};

// The instants SolarOrientationAt accepts: 1800-01-01 0h up to, not including,
// 2201-01-01 0h, on the instant's own scale.
inline constexpr double kFirstJulianDay = 2378496.5;  // 1800-01-01 0h
inline constexpr double kEndJulianDay = 2524958.5;    // 2201-01-01 0h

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

// Reads, with nothing before or after:
//   "2026-12-15T10:30:00Z", "2026-12-15T10:30Z"   UT
//   "2026-12-15 10:30", "2026-12-15 10:30:00"     UT
//   "2026-12-15"                                  0h UT
// each form optionally followed by " TT" for Terrestrial Time. In full:
//   YYYY-MM-DD [("T" | " ") HH:MM [":" SS ["." 1-9 digits]]] ["Z" | " TT"]
// "Z" only after a time, and never with " TT" (contradictory). A time without "Z" or
// " TT" is UT too, whichever of "T" and " " joins it to the date. Gregorian calendar,
// four-digit year; hour 00-23, minute and second 00-59 (no leap second). Raises
// EInvalidTime for any other text and ETimeOutOfRange for a valid time outside
// 1800-2200.
TInstant ParseInstant(std::string_view text);

// Julian Day at 0h of a Gregorian calendar date (Meeus ch. 7; proleptic before 1582).
// Takes the fields as they are: validation is the caller's.
double JulianDayFromDate(int year, int month, int day);

// "YYYY-MM-DD", the Gregorian calendar date of the day holding the Julian Day.
std::string DateTextFromJulianDay(double julianDay);

}  // namespace heliopos
