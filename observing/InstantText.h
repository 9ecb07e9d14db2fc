#pragma once
// Moments of observation: the time texts heliopos-cli reads, the time scale they are on,
// and the calendar arithmetic behind them.
//
// Reference: J. Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 7 (Julian Day).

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
