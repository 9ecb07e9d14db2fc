// The Earth's heliocentric place against Meeus's worked example, and its velocity against
// the position's own change.

#include <gtest/gtest.h>

#include <cmath>

#include "computation/Pi.h"
#include "observing/sun/EarthOrbit.h"

namespace heliopos {
namespace {

constexpr long double kArcsecond = kPi / 180.0L / 3600.0L;

TEST(EarthHeliocentricOfDate, GivesMeeusExample25b) {
  // Meeus, Astronomical Algorithms, example 25.b, 1992 October 13.0 TD: from the
  // truncated VSOP87, L = 19.907372 degrees, B = -0.00000312 rad (-0.644"),
  // R = 0.99760775 au, before the FK5 correction of -0.09033" in longitude and
  // 0.03916" (cos L' - sin L') in latitude.
  const TEarthHeliocentric earth = EarthHeliocentricOfDate(2448908.5L);
  const long double fk5Longitude = -0.09033L * kArcsecond;
  EXPECT_NEAR(static_cast<double>((earth.longitude - fk5Longitude) * 180.0L / kPi), 19.907372, 5e-7);
  EXPECT_NEAR(static_cast<double>(earth.latitude / kArcsecond), -0.644 + 0.024, 0.005);
  EXPECT_NEAR(static_cast<double>(earth.distance), 0.99760775, 5e-9);
  EXPECT_NEAR(static_cast<double>(std::hypot(std::hypot(earth.position[0], earth.position[1]), earth.position[2])),
              static_cast<double>(earth.distance), 1e-15);
}

TEST(EarthHeliocentricOfDate, VelocityIsThePositionsRateOfChange) {
  // A central difference over +-0.01 day is good to 1e-12 au/day (the orbit's curvature);
  // the series' derivative leaves out only the FK5 latitude term's rate, 5e-9 au/day.
  for (long double jde : {2378496.5L, 2448908.5L, 2524958.0L}) {
    SCOPED_TRACE(static_cast<double>(jde));
    const TEarthHeliocentric earth = EarthHeliocentricOfDate(jde);
    const TEarthHeliocentric before = EarthHeliocentricOfDate(jde - 0.01L);
    const TEarthHeliocentric after = EarthHeliocentricOfDate(jde + 0.01L);
    for (int i = 0; i < 3; ++i) {
      const long double difference = (after.position[i] - before.position[i]) / 0.02L;
      EXPECT_NEAR(static_cast<double>(earth.velocity[i]), static_cast<double>(difference), 1e-8);
    }
    // About 1 degree a day at about 1 au: 0.0172 au/day.
    EXPECT_NEAR(static_cast<double>(std::hypot(std::hypot(earth.velocity[0], earth.velocity[1]), earth.velocity[2])),
                0.0172, 0.0004);
  }
}

}  // namespace
}  // namespace heliopos
