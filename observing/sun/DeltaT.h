#pragma once
// Delta T = TT - UT, the difference between Terrestrial Time and Universal Time. It takes
// UT to TT, and so every clock time before 1960, when there was no UTC (TimeScales.h).

namespace heliopos {

// Delta T in seconds for a decimal year (2026.5 is the middle of 2026), from the
// polynomial expressions of Espenak & Meeus (2006), valid for 1800-2200 (outside that
// span the nearest segment is extended).
double DeltaTSeconds(double decimalYear);

// Decimal year of a Julian Day: 2000.0 at 2000 January 1 0h, in Gregorian years of
// 365.2425 days. It runs on smoothly where the usual y = year + (month - 0.5)/12 steps
// each month; both agree at the middle of each month to within a day.
double DecimalYearFromJulianDay(double julianDay);

}  // namespace heliopos
