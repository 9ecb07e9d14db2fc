#pragma once
// An observation whose groups all sit off their tracks by one common shift in longitude:
// what a wrong time does (Carrington longitudes are the central meridian's at the time
// given plus the CMD measured, so an hour's error moves every group of the drawing by
// 0.55 degrees of longitude, the same for all).

#include <cstddef>
#include <vector>

namespace heliopos {

// One group of the observation near one track's predicted place, in latitude within
// tolerance: how far east (+) of the prediction it lies in Carrington longitude.
struct TShiftCandidate {
  std::size_t group;
  double longitudeOffset;  // degrees, in [-180, 180)
};

struct TCommonShift {
  bool found = false;
  double shift = 0;           // degrees of longitude, the groups' mean offset
  std::size_t groups = 0;     // groups that agree on it
  std::size_t unshifted = 0;  // groups that lie on a track as they are
};

struct TShiftSettings {
  double agreement = 2.0;      // groups within +- this of one shift agree on it, degrees
  double smallest = 5.0;       // a smaller shift is a drawing's scatter, degrees
  std::size_t fewest = 3;      // groups that must agree
  double share = 0.6;          // of the groups near any track, at least
  double onTrack = 3.0;        // a group this near a prediction lies on its track, degrees
  double unshiftedShare = 0.25;  // of those agreeing, at most that many on their tracks
};

// The shift most of the observation's groups agree on, when it is one.
// Given:   the candidates (any order; a group may be near several tracks)
// Returned: found when at least fewest groups and share of the groups with a candidate
//           agree on a shift of smallest degrees or more, and no more than
//           unshiftedShare of that many lie on a track unshifted.
TCommonShift FindCommonShift(std::vector<TShiftCandidate> candidates,
                             const TShiftSettings& settings = {});

}  // namespace heliopos
