// The Sun's orientation from the date, against published ephemerides and the Almanac.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "observing/SolarEphemeris.h"

namespace heliopos {
namespace {

// ---------------------------------------------------------------------------------------
// Published rows. Each published value is rounded to 0.01 degrees; the ephemeris is meant
// to agree with them to 0.01 degrees.

constexpr double kPublishedTolerance = 0.01;

struct TPublishedRow {
  const char* name;
  const char* time;
  double P;
  double B0;
  double L0;
  bool plainL0;  // the source predates the Almanac's 2009 L0: compare with PlainL0
};

const TPublishedRow kPublishedRows[] = {
    // J. Meeus, Astronomical Algorithms, 2nd ed., example 29.a (1992 October 13, 0h UT).
    {"Meeus29a_1992Oct13_0hUT", "1992-10-13", 26.27, 5.99, 238.63, true},
    // The Astronomical Almanac for the year 2013, Sun, physical ephemeris, April 1 0h TT.
    {"Almanac2013Apr01_0hTT", "2013-04-01 00:00 TT", -26.15, -6.54, 221.44, false},
};

class PublishedOrientation : public ::testing::TestWithParam<TPublishedRow> {};

TEST_P(PublishedOrientation, AgreesToOneHundredthOfADegree) {
  const TPublishedRow& row = GetParam();
  const TInstant instant = ParseInstant(row.time);
  const TSolarOrientation sun = SolarOrientationAt(instant);
  EXPECT_NEAR(sun.P, row.P, kPublishedTolerance);
  EXPECT_NEAR(sun.B0, row.B0, kPublishedTolerance);
  const double L0 = row.plainL0 ? PlainL0(instant) : sun.L0;
  EXPECT_NEAR(L0, row.L0, kPublishedTolerance);
}

INSTANTIATE_TEST_SUITE_P(Rows, PublishedOrientation, ::testing::ValuesIn(kPublishedRows),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SolarOrientationAt, TakesUniversalTimeToTerrestrialTimeAsMeeusDoes) {
  // Meeus example 29.a: 1992 October 13, 0h UT is JDE 2448908.50068 (Delta T about 59 s).
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant("1992-10-13"));
  EXPECT_NEAR(sun.julianEphemerisDay, 2448908.50068, 0.000005);
}

TEST(SolarOrientationAt, GivesTheDistanceOfMeeusExample25b) {
  // Meeus example 25.b (1992 October 13.0 TD): R = 0.99760775 au from the full VSOP87;
  // the truncated series is good to a few 1e-7 au, 0.0001' in the semi-diameter.
  const TSolarOrientation sun = SolarOrientationAt(TInstant{2448908.5, TTimeScale::TT});
  EXPECT_NEAR(sun.distanceAu, 0.99760775, 5e-7);
  EXPECT_NEAR(sun.semiDiameterArcmin, 959.63 / 60.0 / 0.99760775, 0.0001);
}

TEST(SolarOrientationAt, PutsTheStartOfRotation2133WhereTheAlmanacDoes) {
  // The Astronomical Almanac 2013: Carrington rotation 2133 began 2013 January 25.83 TT.
  // The date is given to 0.01 d, 0.0004 rotation.
  const double start = JulianDayFromDate(2013, 1, 25) + 0.83;
  const TSolarOrientation sun = SolarOrientationAt(TInstant{start, TTimeScale::TT});
  EXPECT_NEAR(sun.carringtonRotation, 2133.0, 0.0004);
  EXPECT_EQ(std::floor(SolarOrientationAt(TInstant{start - 0.05, TTimeScale::TT}).carringtonRotation),
            2132.0);
  EXPECT_EQ(std::floor(SolarOrientationAt(TInstant{start + 0.05, TTimeScale::TT}).carringtonRotation),
            2133.0);
}

TEST(SolarOrientationAt, CountsRotationsSteadilyAcrossRotationStarts) {
  // Over about six rotations, six-hourly: the rotation number grows by 0.25 d of a
  // synodic rotation (27.1-27.4 d, with the Earth's varying speed) at every step, never
  // jumps a whole rotation where L0 falls through 0, and its fraction is the part of
  // 360 degrees L0 has run down.
  double previous = SolarOrientationAt(TInstant{JulianDayFromDate(2026, 1, 1), TTimeScale::UT})
                        .carringtonRotation;
  for (int step = 1; step <= 4 * 165; ++step) {
    const TInstant instant{JulianDayFromDate(2026, 1, 1) + 0.25 * step, TTimeScale::UT};
    const TSolarOrientation sun = SolarOrientationAt(instant);
    SCOPED_TRACE(DateTextFromJulianDay(instant.julianDay) + " step " + std::to_string(step));
    const double growth = sun.carringtonRotation - previous;
    EXPECT_GT(growth, 0.25 / 27.5);
    EXPECT_LT(growth, 0.25 / 27.0);
    EXPECT_GE(sun.L0, 0.0);
    EXPECT_LT(sun.L0, 360.0);
    const double fraction = sun.carringtonRotation - std::floor(sun.carringtonRotation);
    EXPECT_NEAR(std::remainder(fraction - (360.0 - sun.L0) / 360.0, 1.0), 0.0, 1e-9);
    previous = sun.carringtonRotation;
  }
}

TEST(SolarOrientationAt, StaysWithinThePhysicalRangesFrom1800To2200) {
  // Every 11 days over the whole span: |P| within the two tilts' combined swing (26.62
  // in 1800 down to 25.96 in 2200, as the node K moves), |B0| <= 7.25, L0 in [0, 360), the
  // distance between perihelion and aphelion (0.983-1.017 au).
  for (double jd = kFirstJulianDay; jd < kEndJulianDay; jd += 11.0) {
    const TInstant instant{jd, TTimeScale::UT};
    const TSolarOrientation sun = SolarOrientationAt(instant);
    SCOPED_TRACE(DateTextFromJulianDay(jd));
    EXPECT_LE(std::fabs(sun.P), 26.65);
    EXPECT_LE(std::fabs(sun.B0), 7.25 + 1e-12);
    EXPECT_GE(sun.L0, 0.0);
    EXPECT_LT(sun.L0, 360.0);
    EXPECT_GT(sun.distanceAu, 0.983);
    EXPECT_LT(sun.distanceAu, 1.017);
    // The Almanac's prime meridian turns 14.1844000 degrees a day, Carrington's
    // 360/25.38 = 14.1843972: the two L0 part linearly, from equal near 1986.
    const double apart = std::remainder(sun.L0 - PlainL0(instant), 360.0);
    const double expectedApart = -(14.1844 - 360.0 / 25.38) * (jd - JulianDayFromDate(1986, 1, 1));
    EXPECT_NEAR(apart, expectedApart, 0.01);
  }
}

struct TRangeRow {
  const char* name;
  TInstant instant;
  const char* message;
};

class OrientationOutOfRange : public ::testing::TestWithParam<TRangeRow> {};

TEST_P(OrientationOutOfRange, RaisesWithTheDate) {
  const TRangeRow& row = GetParam();
  try {
    SolarOrientationAt(row.instant);
    FAIL() << "no error";
  } catch (const ETimeOutOfRange& e) {
    EXPECT_EQ(std::string(e.what()), row.message);
  }
  EXPECT_THROW(PlainL0(row.instant), Exception);
}

const TRangeRow kRangeRows[] = {
    {"FirstInstantAfter2200", {kEndJulianDay, TTimeScale::TT}, "2201-01-01 is outside the years 1800-2200"},
    {"LastInstantBefore1800", {kFirstJulianDay - 1e-6, TTimeScale::UT}, "1799-12-31 is outside the years 1800-2200"},
    {"YearZero", {1721059.5, TTimeScale::UT}, "0000-01-01 is outside the years 1800-2200"},
    {"NotANumber", {std::nan(""), TTimeScale::UT}, "the time is outside the years 1800-2200"},
    {"Infinity", {INFINITY, TTimeScale::TT}, "the time is outside the years 1800-2200"},
};

INSTANTIATE_TEST_SUITE_P(Rows, OrientationOutOfRange, ::testing::ValuesIn(kRangeRows),
                         [](const auto& p) { return std::string(p.param.name); });
}  // namespace
}  // namespace heliopos
