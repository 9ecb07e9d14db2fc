#include "observing/noaa/DifferentialRotation.h"

#include <cmath>
#include <numbers>

#include "observing/Angles.h"

namespace heliopos {

double SiderealRotationRate(double latitudeDegrees) {
  const double s = std::sin(latitudeDegrees * std::numbers::pi / 180.0);
  const double s2 = s * s;
  return 14.71 - 2.39 * s2 - 1.78 * s2 * s2;
}

double RotatedCarringtonLongitude(double longitude, double latitude, double days) {
  return LongitudeIn0To360(longitude +
                           (SiderealRotationRate(latitude) - kCarringtonSiderealRate) * days);
}

}  // namespace heliopos
