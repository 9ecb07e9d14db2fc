// The Sun's differential rotation in Carrington longitude.

#include <gtest/gtest.h>

#include <cmath>

#include "observing/noaa/DifferentialRotation.h"

namespace heliopos {
namespace {

TEST(DifferentialRotationTest, SiderealRateFromEquatorToPole) {
  EXPECT_DOUBLE_EQ(SiderealRotationRate(0.0), 14.71);
  EXPECT_NEAR(SiderealRotationRate(30.0), 14.71 - 2.39 / 4 - 1.78 / 16, 1e-12);
  EXPECT_NEAR(SiderealRotationRate(-30.0), SiderealRotationRate(30.0), 1e-12);
  EXPECT_NEAR(SiderealRotationRate(90.0), 14.71 - 2.39 - 1.78, 1e-12);
}

struct TDriftCase {
  const char* what;
  double l, b, days, rotated;
};

TEST(DifferentialRotationTest, FeaturesDriftAgainstCarringtonsFrame) {
  const double equatorDrift = 14.71 - 360.0 / 25.38;  // about +0.526 deg a day
  const double drift30 = SiderealRotationRate(30.0) - 360.0 / 25.38;  // about -0.181
  const TDriftCase cases[] = {
      {"no time", 100, 10, 0, 100},
      {"equator, a day on: ahead of the frame", 100, 0, 1, 100 + equatorDrift},
      {"latitude 30, four days on: behind it", 100, 30, 4, 100 + 4 * drift30},
      {"backwards in time", 100, 0, -2, 100 - 2 * equatorDrift},
      {"across 360", 359.8, 0, 1, equatorDrift - 0.2},
  };
  for (const TDriftCase& c : cases) {
    EXPECT_NEAR(RotatedCarringtonLongitude(c.l, c.b, c.days), c.rotated, 1e-9) << c.what;
  }
  // The rate crosses Carrington's near latitude 26: such features stay put.
  EXPECT_LT(std::fabs(RotatedCarringtonLongitude(50, 26, 1) - 50), 0.01);
  EXPECT_GT(std::fabs(RotatedCarringtonLongitude(50, 16, 1) - 50), 0.2);
}

}  // namespace
}  // namespace heliopos
