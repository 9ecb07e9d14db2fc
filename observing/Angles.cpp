#include "observing/Angles.h"

#include <cmath>

namespace heliopos {

// fmodl is exact, so the reduction loses nothing however large x is; the only rounding
// is the final one to double, which is why the range ends are checked after it.
double LongitudeIn0To360(long double x) {
  long double r = std::fmod(x, 360.0L);  // exact; the sign of x
  if (r < 0.0L) r += 360.0L;
  double result = static_cast<double>(r);
  if (result >= 360.0) result = 0.0;
  return result + 0.0;  // -0 -> +0
}

double AngleInMinus180To180(long double x) {
  long double r = std::fmod(x, 360.0L);
  if (r <= -180.0L) r += 360.0L;
  if (r > 180.0L) r -= 360.0L;
  double result = static_cast<double>(r);
  if (result <= -180.0) result = 180.0;
  return result + 0.0;
}

}  // namespace heliopos
