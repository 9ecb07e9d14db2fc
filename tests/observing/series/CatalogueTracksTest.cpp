// Groups followed through real daily group catalogues (tests/data/series/greenwich): the
// tracks against the catalogue's own numbering, and the rotation measured from them
// against the one measured from that numbering.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "observing/day/DayTable.h"
#include "observing/series/RotationFit.h"
#include "observing/series/TrackSeries.h"
#include "observing/series/Tracks.h"
#include "tests/observing/series/GreenwichCatalogue.h"

namespace {

using namespace heliopos;
using namespace heliopos::testing_support;

// The aim is completeness 0.97 and purity 0.98 on every catalogue; what the
// tracker reaches is held here, so that it cannot slip back (README, "Tracks on real
// catalogues").
struct TCatalogueCase {
  const char* file;
  const char* what;
  double completeness, purity;  // at least
};

const std::vector<TCatalogueCase> kCatalogues = {
    {"g1982-01.txt", "January 1982, near the maximum of cycle 21: 12 to 18 groups a day",
     0.94, 0.965},
    {"g1986-01-05.txt", "January to May 1986, the minimum: returns and long gaps", 0.92, 0.99},
    {"g2003-01.txt", "January 2003, the decline of cycle 23, positions to a whole degree",
     0.97, 0.99},
};

TEST(CatalogueTracksTest, TracksKeepTheCataloguesGroupsTogetherAndApart) {
  TCatalogueScore all;
  for (const TCatalogueCase& c : kCatalogues) {
    const TCatalogue catalogue = ReadGreenwichFile(c.file);
    ASSERT_GT(catalogue.observations.size(), 20u) << c.file;
    const TTracking tracking = TrackGroups(catalogue.observations);
    const TCatalogueScore score = ScoreAgainstCatalogue(catalogue, tracking);
    std::printf("%-16s %3zu observations, %4ld catalogue groups, %4ld passages: "
                "completeness %.3f (%ld of %ld), purity %.3f (%ld of %ld)\n",
                c.file, catalogue.observations.size(), score.catalogueGroups, score.passages,
                score.Completeness(), score.groupPairsKept, score.groupPairs, score.Purity(),
                score.passagePairsPure, score.passagePairs);
    EXPECT_GE(score.Completeness(), c.completeness) << c.what;
    EXPECT_GE(score.Purity(), c.purity) << c.what;
    all.groupPairs += score.groupPairs;
    all.groupPairsKept += score.groupPairsKept;
    all.passagePairs += score.passagePairs;
    all.passagePairsPure += score.passagePairsPure;
  }
  std::printf("all: completeness %.3f, purity %.3f\n", all.Completeness(), all.Purity());
  EXPECT_GE(all.Completeness(), 0.94);
  EXPECT_GE(all.Purity(), 0.98);
}

// The catalogue's own numbering as the series of the rotation fit: one per group number.
std::vector<TRotationSeries> CatalogueSeries(const TCatalogue& catalogue) {
  std::map<std::string, TRotationSeries> byNumber;
  for (std::size_t o = 0; o < catalogue.observations.size(); ++o) {
    const TObservation& observation = catalogue.observations[o];
    for (std::size_t g = 0; g < observation.groups.size(); ++g) {
      const TGroupSummary& group = observation.groups[g];
      TRotationSeries& series = byNumber[catalogue.truth[o][g]];
      series.name = catalogue.truth[o][g];
      series.points.push_back({observation.julianDay, group.b, group.l, group.CMD});
    }
  }
  std::vector<TRotationSeries> series;
  for (auto& [number, one] : byNumber) series.push_back(std::move(one));
  return series;
}

TEST(CatalogueTracksTest, TheRotationFromTheTracksAgreesWithTheCataloguesOwn) {
  std::vector<TRotationSeries> fromTracks, fromCatalogue;
  for (const TCatalogueCase& c : kCatalogues) {
    const TCatalogue catalogue = ReadGreenwichFile(c.file);
    const TTracking tracking = TrackGroups(catalogue.observations);
    for (TRotationSeries& series : RotationSeriesOf(tracking, catalogue.observations, TDayTable{})) {
      fromTracks.push_back(std::move(series));
    }
    for (TRotationSeries& series : CatalogueSeries(catalogue)) {
      fromCatalogue.push_back(std::move(series));
    }
  }
  const TRotationFit tracks = FitRotation(fromTracks);
  const TRotationFit own = FitRotation(fromCatalogue);
  ASSERT_TRUE(tracks.fitted) << tracks.problem;
  ASSERT_TRUE(own.fitted) << own.problem;
  std::printf("tracks A %.3f +- %.3f B %.3f +- %.3f (%zu series); catalogue A %.3f +- %.3f "
              "B %.3f +- %.3f (%zu series)\n",
              tracks.A, tracks.sigmaA, tracks.B, tracks.sigmaB, tracks.used.size(), own.A,
              own.sigmaA, own.B, own.sigmaB, own.used.size());
  EXPECT_NEAR(tracks.A, own.A, own.sigmaA);
  EXPECT_NEAR(tracks.B, own.B, own.sigmaB);
}

TEST(CatalogueTracksTest, AWrongTimeIsNamedAndItsGroupsStillLinked) {
  // variants/g2003-01-wrong-time.txt: 12 January 2003 12:00 written as 11 January 18:00,
  // with the longitudes that time gives (9.9 deg more): every group of the day off its
  // track by the same shift.
  const TCatalogue catalogue = ReadGreenwichFile("variants/g2003-01-wrong-time.txt");
  const TTracking tracking = TrackGroups(catalogue.observations);
  ASSERT_EQ(tracking.displaced.size(), 1u);
  const TDisplacedObservation& displaced = tracking.displaced.front();
  EXPECT_EQ(catalogue.observations[displaced.observation].time, "2003-01-11 18:00");
  EXPECT_NEAR(displaced.shift, 9.9, 1.5);
  EXPECT_GE(displaced.groups, 6u);  // of 11: the rest new that day or at the limb
  const TCatalogueScore score = ScoreAgainstCatalogue(catalogue, tracking);
  EXPECT_GE(score.Completeness(), 0.95);
  EXPECT_GE(score.Purity(), 0.98);

  // Without looking for the shift, the day's groups all begin tracks of their own.
  TTrackingSettings blind;
  blind.findShifts = false;
  const TCatalogueScore without =
      ScoreAgainstCatalogue(catalogue, TrackGroups(catalogue.observations, blind));
  EXPECT_LT(without.Completeness(), score.Completeness() - 0.05);

  // And no real month holds a displaced day.
  for (const TCatalogueCase& c : kCatalogues) {
    EXPECT_TRUE(TrackGroups(ReadGreenwichFile(c.file).observations).displaced.empty()) << c.file;
  }
}

}  // namespace
