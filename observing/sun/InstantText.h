#pragma once
// Moments of observation: the time texts heliopos-cli reads, the time scale they are on,
// and the calendar arithmetic behind them.
//
// Reference: J. Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 7 (Julian Day).

#include <string>
#include <string_view>

#include "computation/Errors.h"

namespace heliopos {

// The time scale a Julian date is counted on:
//   UT   Universal Time (UT1), the Earth's rotation: taken to TT with Delta T (DeltaT.h);
//   TT   Terrestrial Time, as almanacs tabulate;
//   UTC  Coordinated Universal Time, as clocks keep it from 1960 on: taken to TT with the
//        table of TAI - UTC (TaiMinusUtc.h). A UTC date before 1960 is read as UT.
enum class TTimeScale { UT, TT, UTC };

// A moment as a Julian date on a time scale.
struct TInstant {
  double julianDay;
  TTimeScale scale;
};

// A text that is not a time of the accepted forms. Message:
// "'<text>' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])":
// the forms every program reads (ObservationTime.h), the text cut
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

// 1960-01-01 0h, the first day of Coordinated Universal Time in heliopos: times given on
// the clock from this day on are UTC, earlier ones UT.
inline constexpr double kFirstUtcJulianDay = 2436934.5;

// The scale of a clock time at the Julian Day: UTC from 1960 on, UT before.
TTimeScale CivilTimeScaleAt(double julianDay);

// Reads, with nothing before or after:
//   "2026-12-15T10:30:00Z", "2026-12-15T10:30Z"   UTC
//   "2026-12-15 10:30", "2026-12-15 10:30:00"     UTC
//   "2026-12-15"                                  0h UTC
// each form optionally followed by " TT" for Terrestrial Time; a time before 1960 without
// " TT" is UT (CivilTimeScaleAt). In full:
//   YYYY-MM-DD [("T" | " ") HH:MM [":" SS ["." 1-9 digits]]] ["Z" | " TT"]
// "Z" only after a time, and never with " TT" (contradictory). A time without "Z" or
// " TT" is UTC (UT before 1960) too, whichever of "T" and " " joins it to the date.
// Gregorian calendar, four-digit year; hour 00-23, minute and second 00-59 (no leap
// second). Raises
// EInvalidTime for any other text and ETimeOutOfRange for a valid time outside
// 1800-2200.
TInstant ParseInstant(std::string_view text);

// The system clock's reading: POSIX time counts UTC days of 86400 s from 1970-01-01 0h.
// Given: seconds since 1970-01-01 0h UTC, leap seconds not counted. Returned: the UTC
// instant; it is not checked against 1800-2200.
TInstant InstantFromPosixTime(long double seconds);

// "YYYY-MM-DD HH:MM" (withSeconds false, the time rounded to the nearest minute) or
// "YYYY-MM-DD HH:MM:SS" (rounded to the nearest second), the Gregorian date and time of
// the Julian Day, with no scale: the text ParseInstant reads back to the same minute or
// second.
std::string TimeTextFromJulianDay(double julianDay, bool withSeconds);

// Julian Day at 0h of a Gregorian calendar date (Meeus ch. 7; proleptic before 1582).
// Takes the fields as they are: validation is the caller's.
double JulianDayFromDate(int year, int month, int day);

// "YYYY-MM-DD", the Gregorian calendar date of the day holding the Julian Day.
std::string DateTextFromJulianDay(double julianDay);

}  // namespace heliopos
