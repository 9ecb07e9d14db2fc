// Groups given the NOAA region nearest them, rotated to the group's time.

#include <gtest/gtest.h>

#include <vector>

#include "observing/noaa/DifferentialRotation.h"
#include "observing/noaa/RegionMatching.h"
#include "observing/sun/SolarEphemeris.h"

namespace heliopos {
namespace {

constexpr double kFileDay = 2457023.5;  // 2015-01-01 0h UTC

const std::vector<TRegionPlace> kRegions = {
    {12246, 19, 108, kFileDay}, {12251, -13, 47, kFileDay}, {12253, -6, 4, kFileDay}};

struct TMatchCase {
  const char* what;
  double b, l, julianDay, extent;
  bool found;
  long number;
  double tolerance;
};

TEST(RegionMatchingTest, TheNearestRegionWithinTheToleranceOfTheGroup) {
  const double half = 0.5;
  const TMatchCase cases[] = {
      {"on the region", -13, 47, kFileDay, 0, true, 12251, 5.0},
      {"4 deg off", -13, 51, kFileDay, 0, true, 12251, 5.0},
      {"6 deg off, a point group", -13, 53, kFileDay, 0, false, 0, 5.0},
      {"6 deg off, a group of 4 deg", -13, 53, kFileDay, 4, true, 12251, 7.0},
      {"nearer the other region", -8, 8, kFileDay, 0, true, 12253, 5.0},
      {"across 360", -6, 359, kFileDay, 0, true, 12253, 5.0},
      {"far from all", 40, 250, kFileDay, 10, false, 0, 10.0},
      {"ten days on, equatorial drift carries 12253 about 5 deg ahead", -6,
       4 + 10 * (SiderealRotationRate(-6) - kCarringtonSiderealRate), kFileDay + 10, 0, true,
       12253, 5.0},
      {"half a day later, still matched", 19, 108, kFileDay + half, 0, true, 12246, 5.0},
  };
  for (const TMatchCase& c : cases) {
    const TRegionMatch match = MatchRegion(kRegions, c.b, c.l, c.julianDay, c.extent);
    EXPECT_EQ(match.found, c.found) << c.what;
    EXPECT_EQ(match.number, c.number) << c.what;
    EXPECT_DOUBLE_EQ(match.tolerance, c.tolerance) << c.what;
  }
  EXPECT_FALSE(MatchRegion({}, 0, 0, kFileDay, 0).found);
}

TEST(RegionMatchingTest, RegionPlacesTakeTheLongitudeFromOurEphemeris) {
  TSolarRegionSummary summary;
  summary.validJulianDay = kFileDay;
  TSrsRegion spots{};
  spots.part = TSrsPart::Spots;
  spots.number = 12246;
  spots.b = 19;
  spots.hasCmd = true;
  spots.CMD = 56;
  spots.Lo = 108;
  TSrsRegion plage = spots;
  plage.part = TSrsPart::Plages;
  summary.regions = {spots, plage};
  const std::vector<TRegionPlace> places = RegionPlaces(summary);
  ASSERT_EQ(places.size(), 1u);  // only the regions with spots
  const double L0 = SolarOrientationAt({kFileDay, TTimeScale::UTC}).L0;
  EXPECT_DOUBLE_EQ(places[0].l, L0 + 56);
  // The file's whole degrees agree with it.
  EXPECT_NEAR(places[0].l, 108, 0.5);
}

}  // namespace
}  // namespace heliopos
