// The Sun seen from a site: the parallactic angle, altitude and azimuth against astropy's
// reduction (parallactic_table.py writes the table), north on an alt-azimuth mount, and
// what refraction does near the horizon.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "observing/Angles.h"
#include "observing/site/SunAtSite.h"
#include "observing/sun/InstantText.h"

namespace heliopos {
namespace {

struct TAstropyRow {
  const char* name;
  double latitude, longitude, height;
  const char* utc;
  double altitude, azimuth, parallacticAngle;  // astropy, degrees, no refraction
};

// Sites north and south of the equator, east and west of Greenwich, the Sun east and west
// of the meridian, on it, near the zenith and near the horizon.
const TAstropyRow kAstropy[] = {
    {"PragueMorning", 50.0755, 14.4378, 240, "2021-06-15 06:30:00", 31.5009, 90.5119, -44.3329},
    {"PragueAfternoon", 50.0755, 14.4378, 240, "2021-06-15 15:45:00", 30.0026, 271.2974, 44.3271},
    {"PragueWinterNoon", 50.0755, 14.4378, 240, "2021-12-21 11:00:00", 16.4848, 179.9080, -0.0644},
    {"SydneyMorning", -33.8688, 151.2093, 50, "2021-01-10 22:30:00", 41.9440, 89.9109, -116.5773},
    {"SydneyAfternoon", -33.8688, 151.2093, 50, "2021-01-11 05:00:00", 49.3886, 275.5440, 117.1409},
    {"BoulderMorning", 40.015, -105.2705, 1650, "2022-03-20 15:30:00", 26.3169, 114.5385, -44.1631},
    {"BoulderAfternoon", 40.015, -105.2705, 1650, "2022-03-20 22:10:00", 32.6153, 237.7016, 40.3441},
    {"QuitoMorning", -0.1807, -78.4678, 2850, "2021-09-01 13:00:00", 26.2406, 80.8953, -94.2163},
    {"SantiagoAfternoon", -33.4489, -70.6693, 570, "2022-02-01 19:30:00", 51.7936, 285.9509, 123.0050},
    {"NearZenithTropic", -23.0, 14.5, 0, "2021-12-21 10:55:00", 88.7419, 110.5931, -69.9130},
    {"NearZenithEquator", 1.0, 103.8, 15, "2021-03-20 05:10:00", 88.7828, 151.8504, -28.1450},
    {"NearHorizonPragueEvening", 50.0755, 14.4378, 240, "2021-06-15 18:55:00", 1.5372, 305.8310, 34.5188},
    {"NearHorizonSydneyDawn", -33.8688, 151.2093, 50, "2021-01-10 19:10:00", 1.7705, 115.2989, -126.0331},
    {"ArcticMidnightSun", 78.22, 15.65, 10, "2021-06-21 23:00:00", 11.6528, 0.1508, -0.0337},
    {"AntarcticSummer", -77.85, 166.67, 20, "2021-12-21 12:00:00", 11.5685, 192.0396, 177.2575},
};

class AgainstAstropy : public ::testing::TestWithParam<TAstropyRow> {};

TEST_P(AgainstAstropy, ParallacticAngleAltitudeAndAzimuth) {
  const TAstropyRow& row = GetParam();
  const TSunAtSite sun = SunAtSite(ParseInstant(row.utc), CheckedSite(row.latitude, row.longitude, row.height));
  // Within two degrees of the zenith q turns by its hour angle's error (UT1 - UTC, a few
  // tenths of a second here) over the Sun's small distance from the zenith.
  const double tolerance = row.altitude > 88 ? 0.05 : 0.005;
  EXPECT_NEAR(AngleInMinus180To180(sun.parallacticAngle - row.parallacticAngle), 0, tolerance);
  EXPECT_NEAR(sun.altitude, row.altitude, 0.003);
  EXPECT_NEAR(AngleInMinus180To180(sun.azimuth - row.azimuth), 0, row.altitude > 88 ? 0.1 : 0.005);
  // The sign convention: q positive west of the meridian.
  if (std::abs(sun.hourAngle) > 1 && std::abs(sun.hourAngle) < 179) {
    EXPECT_EQ(sun.parallacticAngle > 0, sun.hourAngle > 0) << "q and H disagree in sign";
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, AgainstAstropy, ::testing::ValuesIn(kAstropy),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SunAtSite, TheSunUpAndDownOverOneDay) {
  const TSite prague = CheckedSite(50.0755, 14.4378, 240);
  EXPECT_LT(SunAtSite(ParseInstant("2021-12-21 22:00"), prague).altitude, -50);
  EXPECT_GT(SunAtSite(ParseInstant("2021-12-21 11:00"), prague).apparentAltitude, 16);
  // A TT instant is the same moment 69 s of Delta T later on the clock.
  const TSunAtSite utc = SunAtSite(ParseInstant("2021-06-15 06:31:09"), prague);
  const TSunAtSite tt = SunAtSite(ParseInstant("2021-06-15 06:32:18 TT"), prague);
  EXPECT_NEAR(utc.parallacticAngle, tt.parallacticAngle, 0.003);
}

struct TMountRow {
  const char* name;
  double q, cameraAngle;
  bool mirrored;
  double north;
};

// North lies q clockwise from the zenith on a direct image, anticlockwise on a mirrored
// one; the camera's angle turns the zenith on the image.
const TMountRow kMount[] = {
    {"AfternoonDirect", 40, 0, false, 320},  {"MorningDirect", -40, 0, false, 40},
    {"AfternoonMirrored", 40, 0, true, 40},  {"CameraTurned", 40, 25, false, 345},
    {"CameraTurnedMirrored", -40, 25, true, 345}, {"Wraps", -170, 200, false, 10},
};

class AltAzimuthNorth : public ::testing::TestWithParam<TMountRow> {};

TEST_P(AltAzimuthNorth, NorthOnTheImage) {
  const TMountRow& row = GetParam();
  EXPECT_NEAR(NorthAngleOnAltAzimuthMount(row.q, row.cameraAngle, row.mirrored), row.north, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Rows, AltAzimuthNorth, ::testing::ValuesIn(kMount),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(Refraction, StandardValuesAndTheWarningAltitude) {
  // Saemundsson: 28.9' at the true horizon, 5.4' at 10 degrees, 1.0' at 45.
  EXPECT_NEAR(RefractionDegrees(0) * 60, 29.0, 0.1);
  EXPECT_NEAR(RefractionDegrees(10) * 60, 5.4, 0.05);
  EXPECT_NEAR(RefractionDegrees(45) * 60, 1.0, 0.02);
  // The warning altitude is where north turns by 0.1 degree at worst.
  EXPECT_NEAR(RefractionEffect(kRefractionWarningAltitude, 45).northChange, 0.1, 0.01);
  EXPECT_GT(RefractionEffect(kRefractionWarningAltitude - 1, 45).northChange, 0.1);
  EXPECT_LT(RefractionEffect(kRefractionWarningAltitude + 1, 45).northChange, 0.1);
  // Along the vertical (q = 0) and across it north does not turn; the disc flattens.
  EXPECT_NEAR(RefractionEffect(5, 0).northChangeAt, 0, 1e-9);
  EXPECT_NEAR(RefractionEffect(5, 90).northChangeAt, 0, 1e-9);
  EXPECT_NEAR(RefractionEffect(5, 0).flattening, 0.024, 0.002);
}

}  // namespace
}  // namespace heliopos
