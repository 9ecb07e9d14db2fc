// Groups followed from day to day: the synthetic season against its truth, and small
// hand-made cases for each rule.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "observing/Angles.h"
#include "observing/noaa/DifferentialRotation.h"
#include "observing/series/Tracks.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"
#include "tests/observing/series/SeasonReading.h"

namespace {

using namespace heliopos;
using namespace heliopos::testing_support;

// Seasons of other seeds: the share of groups followed right varies from season to
// season (a group born where another died a rotation before is taken for its return
// now and then), so each season is held to 90 % and all of them together to 95 %.
struct TSeasonCase {
  const char* name;
  std::uint32_t seed;
  double share;        // of the season's groups followed as they were, at least
  int returnsMissed;   // returning groups not followed onto their next passage, at most
};

TEST(TracksTest, TheSyntheticSeasonsGroupsAreFollowedAsTheyWere) {
  const std::vector<TSeasonCase> cases = {
      {"the season of the README's pictures", TSeasonSettings{}.seed, 0.95, 1},
      {"a season of ten returning groups", 17, 0.90, 2},
      {"a busy season of 86 groups", 14, 0.90, 2},
      {"a season of eight returns", 3, 0.90, 2},
      {"a quiet season of 55 groups", 18, 0.90, 2},
      {"a season of nine returning groups", 21, 0.90, 2},
  };
  int groups = 0, matched = 0;
  for (const TSeasonCase& c : cases) {
    TSeasonSettings settings;
    settings.seed = c.seed;
    const TSeason season = MakeSeason(settings);
    const TReadSeason read = ReadSeason(season);
    ASSERT_TRUE(read.table.errors.empty()) << c.name << ": " << read.table.errors.front().message;
    const TTracking tracking = TrackGroups(read.observations);
    const TTruthScore score = ScoreAgainstTruth(season, read, tracking);
    ASSERT_GT(score.groups, 40) << c.name;
    ASSERT_GT(season.returning, 0) << c.name;
    ASSERT_GT(season.split, 0) << c.name;
    EXPECT_GE(score.matched, c.share * score.groups)
        << c.name << ": " << score.matched << " of " << score.groups << " groups";
    EXPECT_GE(score.returnsFound, season.returning - c.returnsMissed)
        << c.name << ": " << score.returnsFound << " of " << season.returning
        << " returning groups";
    groups += score.groups;
    matched += score.matched;
  }
  EXPECT_GE(matched, 0.95 * groups) << matched << " of " << groups << " groups";
}

TEST(TracksTest, NamesAndMembersDoNotChangeWhenLaterDaysAreAdded) {
  const TSeason season = MakeSeason();
  const TReadSeason part = ReadSeason(season, season.days.size() / 2);
  const TReadSeason whole = ReadSeason(season);
  const TTracking early = TrackGroups(part.observations);
  const TTracking late = TrackGroups(whole.observations);
  ASSERT_LT(early.rows.size(), late.rows.size());
  for (std::size_t i = 0; i < early.rows.size(); ++i) {
    EXPECT_EQ(early.tracks[early.rows[i].track].name, late.tracks[late.rows[i].track].name)
        << "row " << i;
    EXPECT_EQ(early.rows[i].passage, late.rows[i].passage) << "row " << i;
  }
  // And the same names on every run.
  const TTracking again = TrackGroups(whole.observations);
  ASSERT_EQ(again.tracks.size(), late.tracks.size());
  for (std::size_t i = 0; i < late.tracks.size(); ++i) {
    EXPECT_EQ(again.tracks[i].name, late.tracks[i].name);
  }
}

// An observation of groups given by place; CMD from the ephemeris' L0.
TObservation At(const std::string& time, std::vector<TGroupSummary> groups) {
  TObservation observation;
  observation.time = time;
  observation.julianDay = ParseInstant(time).julianDay;
  const double L0 = SolarOrientationAt(ParseInstant(time)).L0;
  for (TGroupSummary& group : groups) {
    double cmd = group.l - L0;
    while (cmd > 180) cmd -= 360;
    while (cmd <= -180) cmd += 360;
    group.CMD = cmd;
  }
  observation.groups = std::move(groups);
  return observation;
}

TGroupSummary Group(const std::string& name, double b, double l, double extent = 2.0,
                    const std::string& noaa = "") {
  TGroupSummary group;
  group.name = name;
  group.b = b;
  group.l = l;
  group.longitudeExtent = extent;
  group.noaa = noaa;
  return group;
}

TGroupSummary Sized(TGroupSummary group, double area) {
  group.area = area;
  return group;
}

// The Carrington longitude the tracker's law carries a place to.
double Carried(double l, double b, const std::string& from, const std::string& to) {
  return RotatedCarringtonLongitude(l, b,
                                    ParseInstant(to).julianDay - ParseInstant(from).julianDay);
}

struct TRuleCase {
  const char* name;
  std::vector<TObservation> observations;
  std::vector<std::string> expectedTracks;  // each row's track name, in row order
  std::vector<int> expectedPassages;
};

TEST(TracksTest, EachRuleOnAHandMadeSeries) {
  const double L0 = SolarOrientationAt(ParseInstant("2026-12-03 10:00")).L0;
  const std::vector<TRuleCase> cases = {
      {"a group continued over three clouded days",
       {At("2026-12-03 10:00", {Group("1", 12, L0 - 20)}),
        At("2026-12-07 10:00", {Group("4", 13, Carried(L0 - 20, 12, "2026-12-03 10:00", "2026-12-07 10:00") + 3)})},
       {"2026-12-03 N1", "2026-12-03 N1"},
       {1, 1}},
      {"a group too far from where the law carries the track begins its own",
       {At("2026-12-03 10:00", {Group("1", 12, L0 - 20)}),
        At("2026-12-04 10:00", {Group("1", 12, Carried(L0 - 20, 12, "2026-12-03 10:00", "2026-12-04 10:00") + 9)})},
       {"2026-12-03 N1", "2026-12-04 N1"},
       {1, 1}},
      {"of a group that split, the nearer part continues",
       {At("2026-12-03 10:00", {Group("1", -15, L0)}),
        At("2026-12-04 10:00", {Group("1", -15, Carried(L0, -15, "2026-12-03 10:00", "2026-12-04 10:00") + 4),
                                Group("2", -15, Carried(L0, -15, "2026-12-03 10:00", "2026-12-04 10:00") - 1)})},
       {"2026-12-03 S1", "2026-12-04 S1", "2026-12-03 S1"},
       {1, 1, 1}},
      {"the NOAA number decides between two candidates",
       {At("2026-12-03 10:00", {Group("1", 10, L0, 2, "13600"), Group("2", 10, L0 - 5, 2, "13601")}),
        At("2026-12-04 10:00", {Group("1", 10, Carried(L0 - 2.5, 10, "2026-12-03 10:00", "2026-12-04 10:00"), 8, "13601")})},
       {"2026-12-03 N2", "2026-12-03 N1", "2026-12-03 N1"},
       {1, 1, 1}},
      {"a group with another NOAA number never continues a track",
       {At("2026-12-03 10:00", {Group("1", 10, L0, 2, "13600")}),
        At("2026-12-04 10:00", {Group("1", 10, Carried(L0, 10, "2026-12-03 10:00", "2026-12-04 10:00"), 2, "13605")})},
       {"2026-12-03 N1", "2026-12-04 N1"},
       {1, 1}},
      {"two neighbours keep their tracks: the day's links are decided together, not each "
       "group taking its nearest track",
       {At("2026-12-03 10:00", {Group("1", 10, L0), Group("2", 10, L0 + 2)}),
        At("2026-12-04 10:00", {Group("1", 10, Carried(L0, 10, "2026-12-03 10:00", "2026-12-04 10:00") + 1.2),
                                Group("2", 10, Carried(L0 + 2, 10, "2026-12-03 10:00", "2026-12-04 10:00") + 1.6)})},
       {"2026-12-03 N1", "2026-12-03 N2", "2026-12-03 N1", "2026-12-03 N2"},
       {1, 1, 1, 1}},
      {"a small group of one row 4.5 deg from where the law carries the track begins its own",
       {At("2026-12-03 10:00", {Sized(Group("1", -12, L0, 0), 20)}),
        At("2026-12-04 10:00", {Sized(Group("1", -12, Carried(L0, -12, "2026-12-03 10:00", "2026-12-04 10:00") + 4.5, 0), 20)})},
       {"2026-12-03 S1", "2026-12-04 S1"},
       {1, 1}},
      {"a large group of one row as far off continues: its extent comes from its area",
       {At("2026-12-03 10:00", {Sized(Group("1", -12, L0, 0), 600)}),
        At("2026-12-04 10:00", {Sized(Group("1", -12, Carried(L0, -12, "2026-12-03 10:00", "2026-12-04 10:00") + 4.5, 0), 600)})},
       {"2026-12-03 S1", "2026-12-03 S1"},
       {1, 1}},
      {"both hemispheres count their own sequence",
       {At("2026-12-03 10:00", {Group("1", 10, L0), Group("2", -10, L0 + 20), Group("3", 20, L0 + 40)})},
       {"2026-12-03 N1", "2026-12-03 S1", "2026-12-03 N2"},
       {1, 1, 1}},
  };
  for (const TRuleCase& c : cases) {
    const TTracking tracking = TrackGroups(c.observations);
    std::vector<std::string> names;
    std::vector<int> passages;
    for (const TTrackedGroup& row : tracking.rows) {
      names.push_back(tracking.tracks[row.track].name);
      passages.push_back(row.passage);
    }
    EXPECT_EQ(names, c.expectedTracks) << c.name;
    EXPECT_EQ(passages, c.expectedPassages) << c.name;
  }
}

TEST(TracksTest, AGroupBackRoundTheEastLimbReturnsWithANewPassage) {
  // Daily for 45 days: group "r" at 15 N lives throughout and is drawn whenever it is
  // within 75 deg of the central meridian; group "d" at 20 S dies on the disc at the
  // central meridian, and a new group appears at its Carrington place a rotation later
  // well inside the disc (it was not there at the first chance): no return.
  const std::string first = "2026-12-01 10:00";
  const double jd0 = ParseInstant(first).julianDay;
  const double L0 = SolarOrientationAt(ParseInstant(first)).L0;
  const double lr = L0 - 60, ld = L0 - 30;
  std::vector<TObservation> observations;
  for (int day = 0; day < 45; ++day) {
    const std::string time = TimeTextFromJulianDay(jd0 + day, false);
    const double lrNow = Carried(lr, 15, first, time), ldNow = Carried(ld, -20, first, time);
    const double L0now = SolarOrientationAt(ParseInstant(time)).L0;
    auto cmd = [&](double l) { return AngleInMinus180To180(l - L0now); };
    std::vector<TGroupSummary> groups;
    if (std::fabs(cmd(lrNow)) < 75) groups.push_back(Group("r", 15, lrNow));
    if (day <= 2 || (day >= 30 && std::fabs(cmd(ldNow)) < 75 && cmd(ldNow) > -40)) {
      groups.push_back(Group("d", -20, ldNow));
    }
    observations.push_back(At(time, groups));
  }
  const TTracking tracking = TrackGroups(observations);
  std::map<std::string, std::set<std::pair<std::string, int>>> seen;
  for (const TTrackedGroup& row : tracking.rows) {
    seen[observations[row.observation].groups[row.group].name].insert(
        {tracking.tracks[row.track].name, row.passage});
  }
  const std::set<std::pair<std::string, int>> returning = {{"2026-12-01 N1", 1},
                                                           {"2026-12-01 N1", 2}};
  EXPECT_EQ(seen["r"], returning);
  ASSERT_EQ(seen["d"].size(), 2u);
  EXPECT_EQ(seen["d"].begin()->second, 1);
  EXPECT_EQ(seen["d"].rbegin()->second, 1);
  // Each passage's central-meridian time: the first about 60 / 13.2 days in.
  const TTrack& track = tracking.tracks[0];
  ASSERT_EQ(track.passages.size(), 2u);
  EXPECT_NEAR(track.passages[0].centralMeridianJulianDay - jd0,
              60.0 / SynodicDriftRate(15), 0.05);
  EXPECT_NEAR(track.passages[1].centralMeridianJulianDay - track.passages[0].centralMeridianJulianDay,
              360.0 / SynodicDriftRate(15), 0.3);
}

}  // namespace
