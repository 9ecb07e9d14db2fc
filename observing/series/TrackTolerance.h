#pragma once
// What a group's row tells of how far its centre may lie from where a track predicts it:
// how long the group is, and how well a place is drawn where it lies on the disc.

#include "observing/day/DayGroups.h"

namespace heliopos {

// A group's longitudinal extent LL in degrees: from its spots when it has more than one
// place, else from its area. NOAA's regions of the Solar Region Summaries in
// tests/data/srs (11 regions of 2010 and 2015, 10 to 270 MSH) have LL = 0.59 sqrt(A):
// kExtentPerRootArea. A group without an area or extent has none.
inline constexpr double kExtentPerRootArea = 0.6;
double GroupExtent(const TGroupSummary& group);

// How much worse a place is drawn at (b, CMD) than at the disc's centre: 1 / mu, mu the
// cosine of the angle from the centre of the disc (cos b cos CMD, the tilt of the axis
// left aside), no more than kLargestLimbFactor. A place measured on the disc to some
// fraction of its radius is off by that fraction / mu in heliographic degrees.
inline constexpr double kLargestLimbFactor = 5.0;
double LimbFactor(double latitudeDegrees, double cmdDegrees);

}  // namespace heliopos
