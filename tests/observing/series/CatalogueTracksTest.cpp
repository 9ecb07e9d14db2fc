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
     0.93, 0.96},
    {"g1986-01-05.txt", "January to May 1986, the minimum: returns and long gaps", 0.93, 0.99},
    {"g2003-01.txt", "January 2003, the decline of cycle 23, positions to a whole degree",
     0.95, 0.98},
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

}  // namespace
