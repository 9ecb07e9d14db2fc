#pragma once
// North from two frames taken with the drive off: the disc's centre drifts west along
// its parallel of declination, at the Sun's rate in hour angle (about 15" a second times
// cos delta). The direction of the drift gives west, and so north; its rate, against the
// disc's own scale (its radius and the ephemeris' semi-diameter), tells whether the
// camera stayed still between the frames.

#include <string>

#include "observing/disc/DiscImageMapping.h"
#include "observing/sun/InstantText.h"

namespace heliopos::measure {

struct TDriftNorth {
  double northAngle = 0;      // degrees counter-clockwise from image up, [0, 360)
  double seconds = 0;         // between the frames, the later less the earlier
  double measuredArcsec = 0;  // the centre's drift, arc seconds (at the disc's scale)
  double expectedArcsec = 0;  // the Sun's motion in hour angle over that time, times cos delta
  std::string warning;        // the rate off by more than 5 %: the camera moved, or a frame's time is wrong
};

// Given:   first, second  the disc centres on the two frames, pixels; firstTime,
//          secondTime  their instants; radius  the disc's radius, pixels (the mean of
//          the two); mirrored  the image is east-west reversed
// Returned: north from the drift (NorthAngleFromDrift, the earlier frame's centre first)
//          and the rate check.
// Raises:  Exception "the two frames were taken at the same moment" / "the disc did not
//          move between the frames" / the ephemeris' ETimeOutOfRange.
TDriftNorth NorthFromDrift(TImagePoint first, TInstant firstTime, TImagePoint second, TInstant secondTime,
                           double radius, bool mirrored);

}  // namespace heliopos::measure
