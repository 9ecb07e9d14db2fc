#pragma once
// Groups followed from observation to observation: a group of a later observation
// continues a track when it lies where the Sun's differential rotation carries the
// track's last place; a group that comes back round the east limb a rotation later, at
// the same Carrington place, keeps its track with a new passage number.
//
// The law that carries a place forward is the one the NOAA region matching uses
// (DifferentialRotation.h): the tracks are found with a fixed law, and the rotation
// measured from them afterwards (RotationFit.h) is free to differ from it.

#include <cstddef>
#include <string>
#include <vector>

#include "observing/day/DayGroups.h"

namespace heliopos {

struct TTrackingSettings {
  // A continuation within one passage is allowed, in longitude along the surface,
  // baseTolerance x (the limb factors, 1 / mu, of the group and of the track's last place,
  // averaged: LimbFactor in TrackTolerance.h) + tolerancePerDay x (days since the track's
  // last place) + LL / 2, LL the larger longitudinal extent of the group and of the
  // track's passage (GroupExtent: from the spots, or from the area for a group of one
  // row): a drawing places a small group to a degree or two and worse towards the limb, a
  // group's centre moves as spots come and go, spots turn a few tenths of a degree a day
  // more slowly than the law, and a long group's centre may lie anywhere in its length.
  // In latitude: latitudeTolerance x the limb factors' mean + latitudeTolerancePerDay x
  // days + LL x latitudePerExtent (a growing group's centre moves in latitude too, by
  // about a sixth of what it moves in longitude).
  // A link costs (dl / tolerance)^2 + (db / latitude tolerance)^2 + areaChangeCost x
  // (ln of the ratio of the group's area to the track's last, each at least 10 MSH)^2,
  // and the day's links are the assignment of least cost (Assignment.h), a group left
  // unlinked costing unlinkedCost: a link is taken only inside the ellipse of 0.71 times
  // the tolerances (less for a group whose area changed much), and then the links that
  // cost least together. A group's area grows or shrinks from day to day, but seldom by
  // a factor of three (that costs 0.06); two neighbours of different sizes are told apart
  // by it. The figures were chosen on the real catalogues of tests/data/series/greenwich
  // and the synthetic seasons together: wider tolerances keep more of the catalogues'
  // groups together but link more new groups to dying tracks (README, "How the
  // tolerances were chosen").
  double baseTolerance = 3.0;
  double tolerancePerDay = 0.4;
  double latitudeTolerance = 3.0;
  double latitudeTolerancePerDay = 0.1;
  double latitudePerExtent = 1.0 / 6.0;
  double unlinkedCost = 0.5;
  double areaChangeCost = 0.05;
  // The longest gap (clouds) over which a track is continued on the same passage: a
  // week, so that a group seen one morning and again six days later in the afternoon
  // is still followed.
  double longestGapDays = 7.0;
  // A return a rotation later: a recurrent group keeps its latitude to about a degree,
  // while its longitude drifts from the law's by a few tenths of a degree a day (spots
  // turn more slowly than the Doppler features the law was measured on) and moves as it
  // evolves: within returnLatitudeTolerance in latitude and returnBaseTolerance +
  // returnTolerancePerDay x days + LL / 2 in longitude, LL the largest length the track
  // showed on its last passage. A window wider in latitude takes a group born near the
  // place where another died for its return more often than it finds a real one.
  // A track followed over four days or more on its last passage carries its own drift
  // to the return, good to about a tenth of a degree a day; a shorter one the law's.
  double returnLatitudeTolerance = 1.2;
  double returnBaseTolerance = 3.0;
  double returnTolerancePerDay = 0.25;
  double ownDriftTolerancePerDay = 0.1;
  double ownDriftShortestDays = 4.0;
  // A return is looked for only in groups first seen this near the east limb or nearer
  // (the limb, or a cloudy day or two after it came round).
  double returnLargestCmd = -35.0;
  // The longest time a track waits for its return: a rotation and a half, so that only
  // the next passage is looked for.
  double longestReturnDays = 40.0;
  // An observation whose groups sit off their tracks by one common shift (CommonShift.h),
  // looked for within shiftSearch degrees of longitude of the tracks' predictions.
  double shiftSearch = 20.0;
  bool findShifts = true;
};

// One place of a track: one group of one observation.
struct TTrackPlace {
  std::size_t observation;  // index into the observations tracked
  std::size_t group;        // index into that observation's groups
  double julianDay;
  double b, l, CMD;         // degrees, as the group's summary gives them
  double extent;            // LL, degrees: from the spots, or the area (GroupExtent)
};

struct TPassage {
  int number;                        // 1 for the first crossing of the disc, 2 for the next
  std::vector<TTrackPlace> places;   // in time order
  double centralMeridianJulianDay;   // the passage of the central meridian (CMD = 0)
};

struct TTrack {
  std::string name;  // "2026-12-03 N1": its first observation's date, hemisphere, sequence
  std::vector<TPassage> passages;
};

// Where each group of each observation went.
struct TTrackedGroup {
  std::size_t observation, group;
  std::size_t track;  // index into TTracking::tracks
  int passage;        // the passage's number
};

// An observation whose groups all lay off their tracks by one common shift in longitude:
// its time is probably wrong. Its links were made with the shift taken off, and its
// places in the tracks carry the longitudes with the shift taken off.
struct TDisplacedObservation {
  std::size_t observation;
  double shift;         // degrees of Carrington longitude, east (+) of the tracks
  std::size_t groups;   // groups that agreed on it
};

struct TTracking {
  std::vector<TTrack> tracks;        // in the order they began
  std::vector<TTrackedGroup> rows;   // every group once, in observation then group order
  std::vector<TDisplacedObservation> displaced;  // in observation order
};

// Links the groups of the observations (SummarizeObservations, in time order) into tracks.
// Given:   observations  in time order; a group's noaa, when not empty, is its NOAA
//                        region's number
// Returned: the tracks and each group's place in them.
// Notes:
// 1. Each observation is taken in turn, and only what came before it decides: a track's
//    name, and which groups it holds, do not change when later observations are added.
// 2. Within an observation the links to the tracks open before it are decided together,
//    as the assignment of least cost (each link's cost normalised by its tolerances):
//    first the groups of the same NOAA number as the track's latest, then the others; a
//    group of a different number is never taken (NOAA saw two regions). One group
//    continues one track, one track one group: of a group that split, the part that
//    fits better continues and the other begins a track of its own.
//    When the groups sit off their tracks by one common shift in longitude (a wrong
//    time), the links are made with the shift taken off and the observation is named in
//    TTracking::displaced.
// 3. A group no track continues, near the east limb (returnLargestCmd), returns the track
//    whose place its own drift (or the law) carries there on its next passage, within the
//    return tolerances (again one assignment for the observation), when the track went over the west limb alive and the group is
//    seen at the first chance after it came round (no observation in between saw the
//    disc within 65 deg of the central meridian where the law put it); otherwise it
//    begins a new track.
// 4. Names: the UTC date of the first observation, N (b >= 0) or S, and the count of
//    tracks begun on that date in that hemisphere, in the order they began (within one
//    observation, by Carrington longitude).
// 5. A passage's central-meridian time is from a straight line through its CMDs against
//    time, or, for a single place, the law's synodic drift from its CMD.
// 6. Time: n log n in the groups of an observation (the tracks are looked up by place),
//    times the observations.
TTracking TrackGroups(const std::vector<TObservation>& observations,
                      const TTrackingSettings& settings = {});

// The Sun's mean synodic drift in central meridian distance at the latitude, degrees a
// day: the sidereal rate less the Earth's mean motion round the Sun.
double SynodicDriftRate(double latitudeDegrees);

}  // namespace heliopos
