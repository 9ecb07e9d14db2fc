// The Sun's orientation from the date: against published ephemerides, the time texts,
// Delta T, and the fixed-decimal writer the tables use.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "computation/DeltaT.h"
#include "computation/FixedText.h"
#include "computation/FormatSettings.h"
#include "computation/SolarEphemeris.h"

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

// ---------------------------------------------------------------------------------------
// Time texts.

struct TAcceptedTime {
  const char* name;
  const char* text;
  double julianDay;
  TTimeScale scale;
};

const TAcceptedTime kAcceptedTimes[] = {
    {"IsoWithSecondsAndZ", "2026-12-15T10:30:00Z", 2461389.9375, TTimeScale::UT},
    {"IsoWithMinutesAndZ", "2026-12-15T10:30Z", 2461389.9375, TTimeScale::UT},
    {"IsoWithoutZIsUniversalTime", "2026-12-15T10:30", 2461389.9375, TTimeScale::UT},
    {"SpaceWithMinutes", "2026-12-15 10:30", 2461389.9375, TTimeScale::UT},
    {"SpaceWithSeconds", "2026-12-15 10:30:00", 2461389.9375, TTimeScale::UT},
    {"SpaceWithZ", "2026-12-15 10:30Z", 2461389.9375, TTimeScale::UT},
    {"DateAloneIsMidnight", "2026-12-15", 2461389.5, TTimeScale::UT},
    {"DateAloneTerrestrial", "2026-12-15 TT", 2461389.5, TTimeScale::TT},
    {"MinutesTerrestrial", "2013-04-01 00:00 TT", 2456383.5, TTimeScale::TT},
    {"IsoTerrestrial", "2026-12-15T10:30:00 TT", 2461389.9375, TTimeScale::TT},
    {"J2000Epoch", "2000-01-01 12:00 TT", 2451545.0, TTimeScale::TT},
    // 10:30:15.25 = 37815.25 s: the Julian Day rounded once from the exact value.
    {"FractionOfASecond", "2026-12-15 10:30:15.25", 0x1.2c766f805c8a1p+21, TTimeScale::UT},
    {"NineFractionDigits", "2026-12-15 10:30:15.250000000", 0x1.2c766f805c8a1p+21, TTimeScale::UT},
    // Meeus example 7.a: 1957 October 4.81 (19:26:24) is JD 2436116.31.
    {"MeeusExample7a", "1957-10-04 19:26:24", 2436116.31, TTimeScale::UT},
    {"LeapDay", "2024-02-29", 2460369.5, TTimeScale::UT},
    {"LeapDayOfACenturyByFourHundred", "2000-02-29", 2451603.5, TTimeScale::UT},
    {"FirstDayCovered", "1800-01-01", 2378496.5, TTimeScale::UT},
    {"LastSecondCovered", "2200-12-31 23:59:59", 0x1.3438f3fff9ee9p+21, TTimeScale::UT},
};

class AcceptedTime : public ::testing::TestWithParam<TAcceptedTime> {};

TEST_P(AcceptedTime, GivesTheExactJulianDay) {
  const TAcceptedTime& row = GetParam();
  const TInstant instant = ParseInstant(row.text);
  EXPECT_EQ(instant.julianDay, row.julianDay) << std::hexfloat << instant.julianDay;
  EXPECT_EQ(instant.scale, row.scale);
}

INSTANTIATE_TEST_SUITE_P(Rows, AcceptedTime, ::testing::ValuesIn(kAcceptedTimes),
                         [](const auto& p) { return std::string(p.param.name); });

struct TRejectedTime {
  const char* name;
  const char* text;
};

const TRejectedTime kRejectedTimes[] = {
    {"Empty", ""},
    {"NotADate", "yesterday"},
    {"YearOnly", "2026"},
    {"NoDay", "2026-12"},
    {"SingleDigitFields", "2026-1-5"},
    {"Slashes", "2026/12/15"},
    {"SignedYear", "+2026-12-15"},
    {"MonthThirteen", "2026-13-01"},
    {"MonthZero", "2026-00-10"},
    {"DayZero", "2026-12-00"},
    {"DayThirtyTwo", "2026-12-32"},
    {"April31", "2026-04-31"},
    {"Feb29InCommonYear", "2023-02-29"},
    {"Feb29InCenturyNotByFourHundred", "1900-02-29"},
    {"Hour24", "2026-12-15 24:00"},
    {"Minute60", "2026-12-15 10:60"},
    {"Second60", "2026-12-15 10:59:60"},
    {"HourOnly", "2026-12-15 10"},
    {"SingleDigitHour", "2026-12-15 9:30"},
    {"EmptyFraction", "2026-12-15 10:30:00."},
    {"TenFractionDigits", "2026-12-15 10:30:00.1234567890"},
    {"FractionWithoutSeconds", "2026-12-15 10:30.5"},
    {"ZuluAndTerrestrialContradict", "2026-12-15T10:30:00Z TT"},
    {"ZuluWithoutTime", "2026-12-15Z"},
    {"TWithoutTime", "2026-12-15T"},
    {"LowerCaseScale", "2026-12-15 10:30 tt"},
    {"OtherScale", "2026-12-15 10:30 UT"},
    {"TrailingGarbage", "2026-12-15 10:30x"},
    {"TrailingSpace", "2026-12-15 "},
    {"LeadingSpace", " 2026-12-15"},
    {"TwoSpaces", "2026-12-15  10:30"},
    {"ScaleTwice", "2026-12-15 TT TT"},
};

class RejectedTime : public ::testing::TestWithParam<TRejectedTime> {};

TEST_P(RejectedTime, RaisesInvalidTimeQuotingTheText) {
  const TRejectedTime& row = GetParam();
  try {
    ParseInstant(row.text);
    FAIL() << "accepted";
  } catch (const EInvalidTime& e) {
    EXPECT_EQ(std::string(e.what()), "'" + std::string(row.text) +
                                         "' is not a valid time (expected YYYY-MM-DD[ HH:MM[:SS]][Z| TT])");
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, RejectedTime, ::testing::ValuesIn(kRejectedTimes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(ParseInstant, CutsALongTextInTheMessage) {
  const std::string text = "2026-12-15 10:30 and then a long explanation of the drawing";
  try {
    ParseInstant(text);
    FAIL() << "accepted";
  } catch (const EInvalidTime& e) {
    EXPECT_EQ(std::string(e.what()),
              "'2026-12-15 10:30 and then a long explana...' is not a valid time "
              "(expected YYYY-MM-DD[ HH:MM[:SS]][Z| TT])");
  }
}

struct TOutOfRangeTime {
  const char* name;
  const char* text;
  const char* message;
};

const TOutOfRangeTime kOutOfRangeTimes[] = {
    {"After2200", "2300-01-01", "2300-01-01 is outside the years 1800-2200"},
    {"FirstDayAfter", "2201-01-01 00:00 TT", "2201-01-01 is outside the years 1800-2200"},
    {"LastSecondBefore", "1799-12-31 23:59:59", "1799-12-31 is outside the years 1800-2200"},
    {"YearZero", "0000-03-01T12:00Z", "0000-03-01 is outside the years 1800-2200"},
};

class OutOfRangeTime : public ::testing::TestWithParam<TOutOfRangeTime> {};

TEST_P(OutOfRangeTime, RaisesTimeOutOfRange) {
  const TOutOfRangeTime& row = GetParam();
  try {
    ParseInstant(row.text);
    FAIL() << "accepted";
  } catch (const ETimeOutOfRange& e) {
    EXPECT_EQ(std::string(e.what()), row.message);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, OutOfRangeTime, ::testing::ValuesIn(kOutOfRangeTimes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CalendarDates, RoundTripEveryDayFrom1800To2200) {
  // Day by day the date text and the Julian Day of its 0h must invert each other, and
  // the text must read back through ParseInstant to the same Julian Day.
  for (double jd = kFirstJulianDay; jd < kEndJulianDay; jd += 1.0) {
    const std::string date = DateTextFromJulianDay(jd);
    const int year = std::stoi(date.substr(0, 4));
    const int month = std::stoi(date.substr(5, 2));
    const int day = std::stoi(date.substr(8, 2));
    ASSERT_EQ(JulianDayFromDate(year, month, day), jd) << date;
    ASSERT_EQ(DateTextFromJulianDay(jd + 0.999), date);
    ASSERT_EQ(ParseInstant(date).julianDay, jd) << date;
  }
  EXPECT_EQ(DateTextFromJulianDay(2436116.31), "1957-10-04");  // Meeus example 7.a
}

// ---------------------------------------------------------------------------------------
// Delta T.

struct TDeltaTRow {
  const char* name;
  double year;
  double seconds;
};

// Delta T as observed (Astronomical Almanac, Meeus table 10.A, IERS), at the start of the
// year; the Espenak-Meeus polynomials fit them to about 0.1 s.
const TDeltaTRow kObservedDeltaT[] = {
    {"Y1900", 1900.0, -2.72}, {"Y1950", 1950.0, 29.15}, {"Y1970", 1970.0, 40.18},
    {"Y1980", 1980.0, 50.54}, {"Y1990", 1990.0, 56.86}, {"Y2000", 2000.0, 63.83},
};

class ObservedDeltaT : public ::testing::TestWithParam<TDeltaTRow> {};

TEST_P(ObservedDeltaT, PolynomialFitsTheObservedValue) {
  EXPECT_NEAR(DeltaTSeconds(GetParam().year), GetParam().seconds, 0.1);
}

INSTANTIATE_TEST_SUITE_P(Rows, ObservedDeltaT, ::testing::ValuesIn(kObservedDeltaT),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DeltaTSeconds, SegmentsJoinWithoutASecondsJump) {
  // Where one polynomial hands over to the next, the two agree to a fraction of a second;
  // a wrong coefficient or origin year shows up as a jump of seconds.
  const double joints[] = {1860, 1900, 1920, 1941, 1961, 1986, 2005, 2050, 2150};
  for (double joint : joints) {
    SCOPED_TRACE(joint);
    EXPECT_NEAR(DeltaTSeconds(joint - 1e-9), DeltaTSeconds(joint), 0.2);
  }
}

TEST(DecimalYearFromJulianDay, CountsGregorianYearsFrom2000) {
  EXPECT_EQ(DecimalYearFromJulianDay(2451544.5), 2000.0);
  // Calendar years run 365 or 366 days: the start of a year is off by less than a day.
  EXPECT_NEAR(DecimalYearFromJulianDay(JulianDayFromDate(2100, 1, 1)), 2100.0, 1.0 / 365.0);
  EXPECT_NEAR(DecimalYearFromJulianDay(JulianDayFromDate(1800, 1, 1)), 1800.0, 1.0 / 365.0);
  EXPECT_NEAR(DecimalYearFromJulianDay(JulianDayFromDate(2026, 7, 2)), 2026.5, 1.0 / 365.0);
}

// ---------------------------------------------------------------------------------------
// Fixed-decimal texts.

struct TFixedTextRow {
  const char* name;
  double value;
  int decimals;
  const char* text;
};

const TFixedTextRow kFixedTexts[] = {
    // 2.675 is stored as 2.67499999999999982236431605997495353221893310546875.
    {"HalfOnTheShortestFormRoundsUp", 2.675, 2, "2.68"},
    {"NegativeHalfAwayFromZero", -0.125, 2, "-0.13"},
    {"BelowHalfRoundsDown", 221.4404999, 3, "221.440"},
    {"PadsWithZeros", 2133.0, 4, "2133.0000"},
    {"CarryThroughNines", 9.9996, 3, "10.000"},
    {"CarryIntoNewDigit", 999.9995, 3, "1000.000"},
    {"SmallNegativeIsUnsignedZero", -0.0004, 3, "0.000"},
    {"NegativeZeroIsUnsigned", -0.0, 3, "0.000"},
    {"SmallNegativeHalfKeepsSign", -0.0005, 3, "-0.001"},
    {"FarBelowTheLastDecimal", 4e-7, 3, "0.000"},
    {"SmallestSubnormal", 5e-324, 3, "0.000"},
    {"FirstDecimalFromRounding", 0.05, 1, "0.1"},
    {"NoDecimalsNoSeparator", 0.5, 0, "1"},
    {"NoDecimalsNegativeHalf", -2.5, 0, "-3"},
    {"NoDecimalsRoundsDown", 0.49, 0, "0"},
    {"ShortestFormNotBinaryExpansion", 0.1, 17, "0.10000000000000000"},
    {"LargeValueInFull", 1e21, 2, "1000000000000000000000.00"},
    {"NegativeDecimalCountIsZero", 1.5, -1, "2"},
    {"Infinity", INFINITY, 3, "INF"},
    {"NegativeInfinity", -INFINITY, 3, "-INF"},
    {"NotANumber", NAN, 3, "NAN"},
};

class FixedText : public ::testing::TestWithParam<TFixedTextRow> {
protected:
  void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(FixedText, WritesTheRoundedText) {
  const TFixedTextRow& row = GetParam();
  EXPECT_EQ(NumberToFixedText(row.value, row.decimals), row.text);
}

INSTANTIATE_TEST_SUITE_P(Rows, FixedText, ::testing::ValuesIn(kFixedTexts),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(LongitudeToFixedText, WritesAMeridianJustBelow360AsZero) {
  const struct {
    double longitude;
    const char* text;
  } rows[] = {{359.9996, "0.000"}, {359.9994, "359.999"}, {360.0, "360.000"}, {0.0004, "0.000"},
              {221.4413, "221.441"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.longitude);
    EXPECT_EQ(LongitudeToFixedText(row.longitude, 3), row.text);
  }
}

TEST(NumberToFixedText, WritesTheUsersDecimalSeparator) {
  SetDecimalSeparator(',');
  EXPECT_EQ(NumberToFixedText(-26.1525, 3), "-26,153");
  EXPECT_EQ(NumberToFixedText(7.0, 0), "7");
  SetDecimalSeparator('.');
}

}  // namespace
}  // namespace heliopos
