#pragma once
// Angles brought into their usual ranges: a longitude into [0, 360), a difference of
// longitudes such as the central meridian distance into (-180, 180].

namespace heliopos {

// x reduced to [0, 360): x - 360 k, exact in 80 bits, then rounded to double. A result
// that rounds to 360 becomes 0, the same meridian, and -0 becomes 0.
// Given: x, degrees, any finite value. Returned: degrees in [0, 360).
double LongitudeIn0To360(long double x);

// x reduced to (-180, 180] in the same way; a result that rounds to -180 becomes 180.
// Given: x, degrees, any finite value. Returned: degrees in (-180, 180].
double AngleInMinus180To180(long double x);

}  // namespace heliopos
