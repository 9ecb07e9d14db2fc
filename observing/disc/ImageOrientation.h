#pragma once
// Which way celestial north lies on an image (TDiscOnImage::northAngle: degrees from
// image up, counter-clockwise), from what the observer marks on it.

#include <string>

#include "computation/Errors.h"
#include "observing/disc/DiscImageMapping.h"

namespace heliopos {

// Marks that give no direction. Messages:
//   "the two ends of the north-south line are the same point"
//   "the two points of the drift line are the same point"
//   "the north angle is not a finite number"
class EOrientationError : public Exception {
public:
  explicit EOrientationError(const std::string& message) : Exception(message) {}
};

// North from a north-south line marked on the drawing.
// Given:   northEnd, southEnd  the two ends, pixels
// Returned: northAngle, degrees [0, 360): the direction from the south end to the north
//          end. The same for a mirrored image (mirroring swaps east and west only).
// Raises:  EOrientationError when the ends coincide.
double NorthAngleFromLine(TImagePoint northEnd, TImagePoint southEnd);

// North from the drift of a feature across the field with the drive off.
// Given:   first, later  two points on the feature's path, the later one westward (the
//          sky drifts west); mirrored  whether the image is east-west reversed
// Returned: northAngle, degrees [0, 360): north lies 90 degrees from the drift
//          direction (west), counter-clockwise of it on a direct-view image (north up,
//          west right) and clockwise on a mirrored one (north up, west left).
// Raises:  EOrientationError when the points coincide.
// Notes:   1. The drift runs along a parallel of declination; near the disc the curve is
//          negligible, so the line through the two points is the east-west line.
double NorthAngleFromDrift(TImagePoint first, TImagePoint later, bool mirrored);

// North from an angle typed in, degrees counter-clockwise from image up.
// Returned: the angle reduced to [0, 360). Raises EOrientationError when not finite.
double NorthAngleFromTyped(double degrees);

}  // namespace heliopos
