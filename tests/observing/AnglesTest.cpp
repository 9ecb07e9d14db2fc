// Longitudes into [0, 360) and meridian distances into (-180, 180].

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "observing/Angles.h"

namespace heliopos {
namespace {

TEST(LongitudeReductionTest, LongitudeLandsIn0To360) {
  struct TCase {
    const char* what;
    long double x;
    double expected;
  };
  const TCase cases[] = {
      {"inside stays", 222.5L, 222.5},
      {"above 360", 380.0L, 20.0},
      {"negative", -20.0L, 340.0},
      {"exactly 360 is 0", 360.0L, 0.0},
      {"many turns", 720.5L, 0.5},
      {"tiny negative rounds to 360, which is 0", -0x1p-70L, 0.0},
      {"minus zero is plus zero", -0.0L, 0.0},
      {"exact reduction of a huge value: 2^70 = 360 k + 304", 0x1p70L, 304.0},
      {"just below 360 stays", 0x1.67fffffffffffp+8L, 0x1.67fffffffffffp+8},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double l = LongitudeIn0To360(c.x);
    EXPECT_EQ(l, c.expected);
    EXPECT_FALSE(std::signbit(l));
  }
}

TEST(LongitudeReductionTest, CentralMeridianDistanceLandsInMinus180To180) {
  struct TCase {
    const char* what;
    long double x;
    double expected;
  };
  const TCase cases[] = {
      {"inside stays", -27.5L, -27.5},
      {"180 stays", 180.0L, 180.0},
      {"-180 is 180", -180.0L, 180.0},
      {"just above 180 wraps", 190.0L, -170.0},
      {"just below -180 wraps", -190.0L, 170.0},
      {"a turn and a half", 540.0L, 180.0},
      {"minus zero is plus zero", -0.0L, 0.0},
      {"one 80-bit step above -180 rounds to -180, which is 180", -180.0L + 0x1p-56L, 180.0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double cmd = AngleInMinus180To180(c.x);
    EXPECT_EQ(cmd, c.expected);
    EXPECT_EQ(std::signbit(cmd), std::signbit(c.expected));
  }
}
}  // namespace
}  // namespace heliopos
