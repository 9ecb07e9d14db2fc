#include "observing/series/Tracks.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "observing/Angles.h"
#include "observing/series/Assignment.h"
#include "observing/series/CommonShift.h"
#include "observing/series/TrackTolerance.h"
#include "observing/noaa/DifferentialRotation.h"
#include "observing/sun/InstantText.h"

namespace heliopos {

namespace {

// The cosine of a latitude for the tolerances: double precision is plenty for a window.
double CosLatitude(double degreesOfArc) { return std::cos(degreesOfArc * (3.14159265358979323846 / 180.0)); }

// What a change of area adds to a link's cost: perFactor x (ln of the ratio)^2, the areas
// taken as 10 MSH at least (a pore's area is barely measured); nothing when either is
// unknown.
double AreaChangeCost(const std::optional<double>& a, const std::optional<double>& b,
                      double perFactor) {
  if (!a || !b || perFactor <= 0) return 0.0;
  const double ratio = std::log(std::max(*a, 10.0) / std::max(*b, 10.0));
  return perFactor * ratio * ratio;
}

// The Earth's mean motion round the Sun, degrees a day: what turns the sidereal rate
// into the synodic one seen from the Earth.
constexpr double kEarthMeanMotion = 360.0 / 365.256363;

// Beyond this central meridian distance a drawing may miss a group that is there
// (foreshortened to a line at the limb): a track unseen out there may still be on the
// disc, one unseen inside it is gone.
constexpr double kSurelySeenCmd = 65.0;


// The unwrapped CMD the law gives the track's last place after days.
double PredictedCmd(const TTrackPlace& last, double days) {
  return last.CMD + SynodicDriftRate(last.b) * days;
}

// The passage, counted from the track's last one, in which an unwrapped CMD falls:
// 0 from -180 up to 180, 1 from 180 up to 540, and so on.
long PassageOffset(double unwrappedCmd) {
  return static_cast<long>(std::floor((unwrappedCmd + 180.0) / 360.0));
}

// CMD reduced to the passage it falls in.
double CmdInPassage(double unwrappedCmd) {
  return unwrappedCmd - 360.0 * static_cast<double>(PassageOffset(unwrappedCmd));
}

// Whether the track went over the west limb alive and came back round the east limb
// at the first chance: no observation after its last place saw the disc where the law
// put it on this passage, and none before now saw it where the law put it on the next.
bool WasBehindTheLimb(const std::vector<TObservation>& observations, const TTrackPlace& last,
                      std::size_t now, long offset) {
  for (std::size_t i = last.observation + 1; i < now; ++i) {
    const double cmd = PredictedCmd(last, observations[i].julianDay - last.julianDay);
    const long passage = PassageOffset(cmd);
    const double inPassage = CmdInPassage(cmd);
    if ((passage == 0 || passage == offset) && std::fabs(inPassage) < kSurelySeenCmd) {
      return false;
    }
  }
  return true;
}

// Where a passage's track is best known, to carry it round to its return: near the
// limb a drawing shows only part of a group (its centre off by half its length), so
// the places within kSurelySeenCmd of the central meridian decide.
struct TAnchor {
  double julianDay, b, l;
  bool ownDrift;   // drift from the passage's own places, else from the law
  double drift;    // degrees a day in Carrington longitude
  double extent;   // the largest LL of the passage
};

TAnchor PassageAnchor(const TPassage& passage, double shortestDays) {
  std::vector<const TTrackPlace*> places;
  const TTrackPlace* central = &passage.places.front();
  for (const TTrackPlace& place : passage.places) {
    if (std::fabs(place.CMD) <= kSurelySeenCmd) places.push_back(&place);
    if (std::fabs(place.CMD) < std::fabs(central->CMD)) central = &place;
  }
  TAnchor anchor{central->julianDay, central->b, central->l, false,
                 RotatedCarringtonLongitude(0.0, central->b, 1.0), 0.0};
  if (anchor.drift > 180.0) anchor.drift -= 360.0;
  if (places.size() >= 3 && places.back()->julianDay - places.front()->julianDay >= shortestDays) {
    const double t0 = places.front()->julianDay, l0 = places.front()->l;
    double st = 0, su = 0, stt = 0, stu = 0, sb = 0;
    for (const TTrackPlace* place : places) {
      const double t = place->julianDay - t0;
      const double u = AngleInMinus180To180(place->l - l0);
      st += t;
      su += u;
      stt += t * t;
      stu += t * u;
      sb += place->b;
    }
    const double n = static_cast<double>(places.size());
    anchor.ownDrift = true;
    anchor.drift = (n * stu - st * su) / (n * stt - st * st);
    anchor.julianDay = t0 + st / n;
    anchor.l = LongitudeIn0To360(l0 + su / n);
    anchor.b = sb / n;
  }
  return anchor;
}

struct TOpenTrack {
  TTrackPlace last;
  std::string noaa;           // of its last place with a number
  std::size_t track;          // index into the tracks
  double passageExtent = 0;   // the largest extent of its last passage's groups
  std::optional<double> area; // of its last place, MSH
  // Its last passage's anchor, for a return, and how many places it was found from.
  std::size_t anchorPlaces = 0;
  TAnchor anchor{};
};

// The groups of one observation by place, in cells of kCellDegrees of latitude and
// longitude, for finding those near a track's prediction without trying every group.
class TPlaceIndex {
 public:
  template <class TTaken>
  TPlaceIndex(const std::vector<TGroupSummary>& groups, TTaken taken) {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      if (!taken(g)) continue;
      cells_[Key(LatitudeCell(groups[g].b), LongitudeCell(groups[g].l))].push_back(g);
    }
  }
  bool Empty() const { return cells_.empty(); }
  // Calls near(g) for each group within the cells that cover b +- db, l +- dl (degrees),
  // each once, in no particular order.
  template <class TNear>
  void ForEachNear(double b, double l, double db, double dl, TNear near) const {
    if (cells_.empty()) return;
    const long firstLongitude = static_cast<long>(std::floor((l - dl) / kCellDegrees));
    const long lastLongitude = std::min(static_cast<long>(std::floor((l + dl) / kCellDegrees)),
                                        firstLongitude + kLongitudeCells - 1);
    for (long bc = LatitudeCell(b - db); bc <= LatitudeCell(b + db); ++bc) {
      for (long lc = firstLongitude; lc <= lastLongitude; ++lc) {
        const auto found = cells_.find(Key(bc, ((lc % kLongitudeCells) + kLongitudeCells) % kLongitudeCells));
        if (found == cells_.end()) continue;
        for (std::size_t g : found->second) near(g);
      }
    }
  }

 private:
  static constexpr double kCellDegrees = 5.0;
  static constexpr long kLongitudeCells = 72;
  static long LatitudeCell(double b) {
    return static_cast<long>(std::floor((std::clamp(b, -90.0, 90.0) + 90.0) / kCellDegrees));
  }
  static long LongitudeCell(double l) {
    const long cell = static_cast<long>(std::floor(LongitudeIn0To360(l) / kCellDegrees));
    return std::min(cell, kLongitudeCells - 1);
  }
  static long Key(long latitudeCell, long longitudeCell) {
    return latitudeCell * kLongitudeCells + longitudeCell;
  }
  std::unordered_map<long, std::vector<std::size_t>> cells_;
};

double PassageCentralMeridianDay(const TPassage& passage) {
  const std::vector<TTrackPlace>& p = passage.places;
  double t0 = p.front().julianDay;
  double st = 0, sc = 0, stt = 0, stc = 0;
  for (const TTrackPlace& place : p) {
    const double t = place.julianDay - t0;
    st += t;
    sc += place.CMD;
    stt += t * t;
    stc += t * place.CMD;
  }
  const double n = static_cast<double>(p.size());
  const double denominator = n * stt - st * st;
  // Places a day or more apart give the slope; closer ones (or one) take the law's.
  if (p.size() >= 2 && p.back().julianDay - t0 >= 1.0 && denominator > 0) {
    const double slope = (n * stc - st * sc) / denominator;
    const double intercept = (sc - slope * st) / n;
    if (slope > 1.0) return t0 - intercept / slope;
  }
  double meanB = 0;
  for (const TTrackPlace& place : p) meanB += place.b;
  meanB /= n;
  return t0 + (st / n) - (sc / n) / SynodicDriftRate(meanB);
}

}  // namespace

double SynodicDriftRate(double latitudeDegrees) {
  return SiderealRotationRate(latitudeDegrees) - kEarthMeanMotion;
}

TTracking TrackGroups(const std::vector<TObservation>& observations,
                      const TTrackingSettings& settings) {
  TTracking tracking;
  std::vector<TOpenTrack> open;
  // The open tracks whose last place is recent enough for a continuation or a return.
  std::vector<std::size_t> alive;
  std::map<std::pair<std::string, char>, int> begunOnDate;
  const double longestWait = std::max(settings.longestGapDays, settings.longestReturnDays);
  // Each open track's column in this observation's assignment, -1 when it has none.
  std::vector<long> columnOfOpen;

  for (std::size_t o = 0; o < observations.size(); ++o) {
    const TObservation& observation = observations[o];
    const double now = observation.julianDay;
    const std::size_t groups = observation.groups.size();
    std::vector<long> trackOf(groups, -1);
    std::vector<long> passageOf(groups, 0);
    std::vector<bool> openTaken(open.size(), false);
    std::vector<double> extentOf(groups), limbOf(groups);
    double largestExtent = 0;
    for (std::size_t g = 0; g < groups; ++g) {
      extentOf[g] = GroupExtent(observation.groups[g]);
      limbOf[g] = LimbFactor(observation.groups[g].b, observation.groups[g].CMD);
      largestExtent = std::max(largestExtent, extentOf[g]);
    }
    std::erase_if(alive, [&](std::size_t t) {
      return now - open[t].last.julianDay > longestWait;
    });
    const TPlaceIndex everyGroup(observation.groups, [](std::size_t) { return true; });

    // Continuations within a passage: every pair within the search window.
    struct TCandidate {
      std::size_t group, open;
      bool sameNoaa;
      double dl, db;        // the group's offset from the prediction, degrees
      double cosB;
      double tolerance, latitudeTolerance;
    };
    std::vector<TCandidate> candidates;
    std::vector<TShiftCandidate> shiftCandidates;
    for (std::size_t t : alive) {
      const TOpenTrack& track = open[t];
      const double days = now - track.last.julianDay;
      if (days <= 0 || days > settings.longestGapDays) continue;
      if (PassageOffset(PredictedCmd(track.last, days)) != 0) continue;
      const double l = RotatedCarringtonLongitude(track.last.l, track.last.b, days);
      const double trackLimb = LimbFactor(track.last.b, track.last.CMD);
      const double widest =
          settings.baseTolerance * (trackLimb + kLargestLimbFactor) / 2.0 +
          settings.tolerancePerDay * days + std::max(largestExtent, track.passageExtent) / 2.0;
      const double highestLatitudeTolerance =
          settings.latitudeTolerance * (trackLimb + kLargestLimbFactor) / 2.0 +
          settings.latitudeTolerancePerDay * days +
          settings.latitudePerExtent * std::max(largestExtent, track.passageExtent);
      const double cosTrack = std::max(0.1, CosLatitude(track.last.b));
      // A wrong time shows against the tracks of the observation before: only those are
      // searched as wide as a shift may be.
      const bool shiftSearched = settings.findShifts && o > 0 && track.last.observation == o - 1;
      const double window = std::max(widest / cosTrack, shiftSearched ? settings.shiftSearch : 0.0);
      everyGroup.ForEachNear(track.last.b, l, highestLatitudeTolerance, window, [&](std::size_t g) {
        const TGroupSummary& group = observation.groups[g];
        bool sameNoaa = false;
        if (!group.noaa.empty() && !track.noaa.empty()) {
          if (group.noaa != track.noaa) return;
          sameNoaa = true;
        }
        const double limb = (limbOf[g] + trackLimb) / 2.0;
        const double extent = std::max(extentOf[g], track.passageExtent);
        TCandidate c{g, t, sameNoaa, AngleInMinus180To180(group.l - l), group.b - track.last.b,
                     CosLatitude((group.b + track.last.b) / 2.0),
                     settings.baseTolerance * limb + settings.tolerancePerDay * days + extent / 2.0,
                     settings.latitudeTolerance * limb + settings.latitudeTolerancePerDay * days +
                         settings.latitudePerExtent * extent};
        if (std::fabs(c.db) > c.latitudeTolerance) return;
        if (shiftSearched) shiftCandidates.push_back({g, c.dl});
        candidates.push_back(c);
      });
    }

    // A wrong time: every group off its track by one shift.
    double shift = 0;
    if (settings.findShifts) {
      const TCommonShift common = FindCommonShift(std::move(shiftCandidates));
      if (common.found) {
        shift = common.shift;
        tracking.displaced.push_back({o, common.shift, common.groups});
      }
    }

    // The day's links as one assignment: the same NOAA numbers first, then the rest.
    if (columnOfOpen.size() < open.size()) columnOfOpen.resize(open.size(), -1);
    for (int pass = 0; pass < 2; ++pass) {
      std::vector<std::size_t> columns;  // the open track of each column
      std::vector<TAssignmentEdge> edges;
      for (const TCandidate& c : candidates) {
        if (c.sameNoaa != (pass == 0) || trackOf[c.group] >= 0 || openTaken[c.open]) continue;
        const double along = AngleInMinus180To180(c.dl - shift) * c.cosB;
        if (std::fabs(along) > c.tolerance) continue;
        if (columnOfOpen[c.open] < 0) {
          columnOfOpen[c.open] = static_cast<long>(columns.size());
          columns.push_back(c.open);
        }
        const double x = along / c.tolerance, y = c.db / c.latitudeTolerance;
        edges.push_back({c.group, static_cast<std::size_t>(columnOfOpen[c.open]),
                         x * x + y * y +
                             AreaChangeCost(observation.groups[c.group].area, open[c.open].area,
                                            settings.areaChangeCost)});
      }
      const std::vector<long> assigned =
          MinimumCostAssignment(groups, columns.size(), std::move(edges), settings.unlinkedCost);
      for (std::size_t g = 0; g < groups; ++g) {
        if (assigned[g] < 0) continue;
        const std::size_t t = columns[static_cast<std::size_t>(assigned[g])];
        trackOf[g] = static_cast<long>(t);
        passageOf[g] = 0;
        openTaken[t] = true;
      }
      for (std::size_t t : columns) columnOfOpen[t] = -1;
    }

    // Returns a rotation later, for groups left over near the east limb.
    const TPlaceIndex leftNearEastLimb(observation.groups, [&](std::size_t g) {
      return trackOf[g] < 0 && observation.groups[g].CMD <= settings.returnLargestCmd;
    });
    if (!leftNearEastLimb.Empty()) {
      std::vector<std::size_t> columns;
      std::vector<long> offsetOf;
      std::vector<TAssignmentEdge> edges;
      for (std::size_t t : alive) {
        if (openTaken[t]) continue;
        TOpenTrack& track = open[t];
        const double days = now - track.last.julianDay;
        if (days <= 0 || days > settings.longestReturnDays) continue;
        const long offset = PassageOffset(PredictedCmd(track.last, days));
        if (offset != 1) continue;
        const TPassage& passage = tracking.tracks[track.track].passages.back();
        if (track.anchorPlaces != passage.places.size()) {
          track.anchor = PassageAnchor(passage, settings.ownDriftShortestDays);
          track.anchorPlaces = passage.places.size();
        }
        const TAnchor& anchor = track.anchor;
        const double l = LongitudeIn0To360(anchor.l + anchor.drift * (now - anchor.julianDay));
        const double perDay =
            anchor.ownDrift ? settings.ownDriftTolerancePerDay : settings.returnTolerancePerDay;
        // Half the length the track showed on its last passage: the group's centre may
        // have moved that far along it as spots came and went behind the limb. Not the
        // new group's own length, which near the east limb is foreshortened anyway and
        // far from it would widen the window for any long group born there.
        const double tolerance =
            settings.returnBaseTolerance + perDay * days + track.passageExtent / 2.0;
        const double cosAnchor = std::max(0.1, CosLatitude(anchor.b));
        leftNearEastLimb.ForEachNear(
            anchor.b, LongitudeIn0To360(l + shift), settings.returnLatitudeTolerance,
            tolerance / cosAnchor + 1.0, [&](std::size_t g) {
              const TGroupSummary& group = observation.groups[g];
              // NOAA numbers a returning region anew; the same number is the same passage.
              if (!group.noaa.empty() && !track.noaa.empty() && group.noaa == track.noaa) return;
              const double db = group.b - anchor.b;
              if (std::fabs(db) > settings.returnLatitudeTolerance) return;
              const double cosB =
                  CosLatitude((group.b + anchor.b) / 2.0);
              const double along = AngleInMinus180To180(group.l - shift - l) * cosB;
              if (std::fabs(along) > tolerance) return;
              if (!WasBehindTheLimb(observations, track.last, o, offset)) return;
              if (columnOfOpen[t] < 0) {
                columnOfOpen[t] = static_cast<long>(columns.size());
                columns.push_back(t);
                offsetOf.push_back(offset);
              }
              const double x = along / tolerance, y = db / settings.returnLatitudeTolerance;
              edges.push_back({g, static_cast<std::size_t>(columnOfOpen[t]), x * x + y * y});
            });
      }
      const std::vector<long> assigned =
          MinimumCostAssignment(groups, columns.size(), std::move(edges), settings.unlinkedCost);
      for (std::size_t g = 0; g < groups; ++g) {
        if (assigned[g] < 0) continue;
        const std::size_t column = static_cast<std::size_t>(assigned[g]);
        trackOf[g] = static_cast<long>(columns[column]);
        passageOf[g] = offsetOf[column];
        openTaken[columns[column]] = true;
      }
      for (std::size_t t : columns) columnOfOpen[t] = -1;
    }

    // The rest begin tracks, named in order of Carrington longitude.
    std::vector<std::size_t> beginning;
    for (std::size_t g = 0; g < groups; ++g) {
      if (trackOf[g] < 0) beginning.push_back(g);
    }
    std::sort(beginning.begin(), beginning.end(), [&](std::size_t a, std::size_t b) {
      const TGroupSummary& ga = observation.groups[a];
      const TGroupSummary& gb = observation.groups[b];
      return std::tie(ga.l, ga.b, a) < std::tie(gb.l, gb.b, b);
    });
    const std::string date = DateTextFromJulianDay(observation.julianDay);
    for (std::size_t g : beginning) {
      const char hemisphere = observation.groups[g].b >= 0 ? 'N' : 'S';
      const int sequence = ++begunOnDate[{date, hemisphere}];
      TTrack track;
      track.name = date + ' ' + hemisphere + std::to_string(sequence);
      tracking.tracks.push_back(std::move(track));
      open.push_back({});
      open.back().track = tracking.tracks.size() - 1;
      alive.push_back(open.size() - 1);
      openTaken.push_back(true);
      trackOf[g] = static_cast<long>(open.size() - 1);
      passageOf[g] = -1;  // a new track's first passage
    }

    // Every group into its track; the open tracks move on. A displaced observation's
    // places carry the longitudes its groups' relative positions give.
    for (std::size_t g = 0; g < groups; ++g) {
      const TGroupSummary& group = observation.groups[g];
      TOpenTrack& openTrack = open[static_cast<std::size_t>(trackOf[g])];
      TTrack& track = tracking.tracks[openTrack.track];
      const TTrackPlace place{o,       g,         observation.julianDay,
                              group.b, LongitudeIn0To360(group.l - shift), group.CMD,
                              extentOf[g]};
      if (passageOf[g] != 0 || track.passages.empty()) {
        const int number =
            track.passages.empty() ? 1
                                   : track.passages.back().number + static_cast<int>(passageOf[g]);
        track.passages.push_back({number, {}, 0.0});
        openTrack.passageExtent = 0;
      }
      track.passages.back().places.push_back(place);
      openTrack.passageExtent = std::max(openTrack.passageExtent, extentOf[g]);
      openTrack.last = place;
      openTrack.area = group.area;
      if (!group.noaa.empty()) openTrack.noaa = group.noaa;
      if (passageOf[g] > 0 && group.noaa.empty()) openTrack.noaa.clear();
      tracking.rows.push_back({o, g, openTrack.track, track.passages.back().number});
    }
  }

  for (TTrack& track : tracking.tracks) {
    for (TPassage& passage : track.passages) {
      passage.centralMeridianJulianDay = PassageCentralMeridianDay(passage);
    }
  }
  return tracking;
}

}  // namespace heliopos
