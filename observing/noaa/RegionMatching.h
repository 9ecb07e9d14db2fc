#pragma once
// A group measured by the observer given the number of the NOAA region it is.

#include <vector>

#include "observing/noaa/SolarRegionSummary.h"

namespace heliopos {

// A region of part I where it was: its Carrington longitude from our ephemeris (L0 at
// the file's time + CMD), not the file's whole degrees.
struct TRegionPlace {
  long number;
  double b, l;        // degrees
  double julianDay;   // the file's time (UTC)
};

// The regions of part I with l = L0 + CMD, L0 from SolarOrientationAt at the file's time.
std::vector<TRegionPlace> RegionPlaces(const TSolarRegionSummary& summary);

struct TRegionMatch {
  bool found = false;
  long number = 0;        // the nearest region's number when found
  double distance = 0;    // degrees on the Sun's surface to it
  double tolerance = 0;   // degrees: what was allowed
};

// Tolerance of a match: the files give whole degrees and the group's centre may lie
// anywhere in its extent; a few degrees more for the evolution of a day.
inline constexpr double kRegionMatchBase = 5.0;

// The region nearest the group, each region rotated from its file's time to the group's
// by DifferentialRotation.h.
// Given: the regions; the group's latitude b and Carrington longitude l (degrees), its
//        time (Julian Day, UTC) and its longitudinal extent LL (degrees).
// Returned: the nearest region within kRegionMatchBase + LL / 2 degrees of arc (a great
//        circle), or found false with the tolerance that was allowed.
TRegionMatch MatchRegion(const std::vector<TRegionPlace>& regions, double b, double l,
                         double julianDay, double longitudeExtent);

}  // namespace heliopos
