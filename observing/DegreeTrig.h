#pragma once
// Sine, cosine and arctangent in degrees for the observing geometry, in 80-bit
// arithmetic. Internal to the observing library.

#include <cmath>

#include "computation/Pi.h"

namespace heliopos::degrees {

inline constexpr long double kRadiansPerDegree = kPi / 180.0L;

// The angle is brought into [0, 360) by fmodl, which is exact, and the multiples of 90
// degrees give exact 0 and +-1, so that a meridian at 90 degrees or a north angle of 0
// lies exactly where it should (cos of the 80-bit pi/2 is 2.5e-20, not 0).
inline long double Sin(long double angle) {
  long double r = std::fmod(angle, 360.0L);
  if (r < 0.0L) r += 360.0L;
  if (r == 0.0L || r == 180.0L) return 0.0L;
  if (r == 90.0L) return 1.0L;
  if (r == 270.0L) return -1.0L;
  return std::sin(r * kRadiansPerDegree);
}

inline long double Cos(long double angle) { return Sin(static_cast<long double>(angle) + 90.0L); }

// atan2(y, x) in degrees, (-180, 180].
inline long double Atan2(long double y, long double x) {
  return std::atan2(y, x) / kRadiansPerDegree;
}

}  // namespace heliopos::degrees
