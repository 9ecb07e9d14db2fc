#pragma once
// Delta T = TT - UT, the difference between Terrestrial Time and Universal Time.

namespace heliopos {

// Delta T in seconds for a decimal year (2026.5 is the middle of 2026), from the
// polynomial expressions of Espenak & Meeus (2006), valid for 1800-2200 (outside that
// span the nearest segment is extended).
double DeltaTSeconds(double decimalYear);

// Decimal year of a Julian Day, as the polynomials take it: y = year + (month - 0.5)/12.
double DecimalYearFromJulianDay(double julianDay);

}  // namespace heliopos
