#include "observing/disc/ImageOrientation.h"

#include <cmath>

#include "observing/Angles.h"
#include "observing/DegreeTrig.h"

namespace heliopos {

namespace {

// The north angle of an image direction (dx, dy): the counter-clockwise turn from image
// up (0, -1), the inverse of SkyAxesOnImage's north = (-sin a, -cos a).
double NorthAngleOfDirection(long double dx, long double dy) {
  return LongitudeIn0To360(degrees::Atan2(-dx, -dy));
}

}  // namespace

double NorthAngleFromLine(TImagePoint northEnd, TImagePoint southEnd) {
  const long double dx = static_cast<long double>(northEnd.x) - southEnd.x;
  const long double dy = static_cast<long double>(northEnd.y) - southEnd.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) {
    throw EOrientationError("the north angle is not a finite number");
  }
  if (dx == 0.0L && dy == 0.0L) {
    throw EOrientationError("the two ends of the north-south line are the same point");
  }
  return NorthAngleOfDirection(dx, dy);
}

// West (the drift) turned to north: counter-clockwise on the image in the direct view,
// where north is up and west right; clockwise when mirrored, where west is left. With y
// downwards a counter-clockwise quarter turn takes (x, y) to (y, -x).
double NorthAngleFromDrift(TImagePoint first, TImagePoint later, bool mirrored) {
  const long double wx = static_cast<long double>(later.x) - first.x;
  const long double wy = static_cast<long double>(later.y) - first.y;
  if (!std::isfinite(wx) || !std::isfinite(wy)) {
    throw EOrientationError("the north angle is not a finite number");
  }
  if (wx == 0.0L && wy == 0.0L) {
    throw EOrientationError("the two points of the drift line are the same point");
  }
  return mirrored ? NorthAngleOfDirection(-wy, wx) : NorthAngleOfDirection(wy, -wx);
}

double NorthAngleFromTyped(double angle) {
  if (!std::isfinite(angle)) throw EOrientationError("the north angle is not a finite number");
  return LongitudeIn0To360(angle);
}

}  // namespace heliopos
