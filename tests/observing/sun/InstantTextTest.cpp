// The time texts heliopos-cli reads, and the calendar dates behind them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "observing/sun/InstantText.h"

namespace heliopos {
namespace {
// ---------------------------------------------------------------------------------------
// Time texts.

struct TAcceptedTime {
  const char* name;
  const char* text;
  double julianDay;
  TTimeScale scale;
};

const TAcceptedTime kAcceptedTimes[] = {
    {"IsoWithSecondsAndZ", "2026-12-15T10:30:00Z", 2461389.9375, TTimeScale::UTC},
    {"IsoWithMinutesAndZ", "2026-12-15T10:30Z", 2461389.9375, TTimeScale::UTC},
    {"IsoWithoutZIsUtc", "2026-12-15T10:30", 2461389.9375, TTimeScale::UTC},
    {"SpaceWithMinutes", "2026-12-15 10:30", 2461389.9375, TTimeScale::UTC},
    {"SpaceWithSeconds", "2026-12-15 10:30:00", 2461389.9375, TTimeScale::UTC},
    {"SpaceWithZ", "2026-12-15 10:30Z", 2461389.9375, TTimeScale::UTC},
    {"DateAloneIsMidnight", "2026-12-15", 2461389.5, TTimeScale::UTC},
    {"DateAloneTerrestrial", "2026-12-15 TT", 2461389.5, TTimeScale::TT},
    {"MinutesTerrestrial", "2013-04-01 00:00 TT", 2456383.5, TTimeScale::TT},
    {"IsoTerrestrial", "2026-12-15T10:30:00 TT", 2461389.9375, TTimeScale::TT},
    {"J2000Epoch", "2000-01-01 12:00 TT", 2451545.0, TTimeScale::TT},
    // 10:30:15.25 = 37815.25 s: the Julian Day rounded once from the exact value.
    {"FractionOfASecond", "2026-12-15 10:30:15.25", 0x1.2c766f805c8a1p+21, TTimeScale::UTC},
    {"NineFractionDigits", "2026-12-15 10:30:15.250000000", 0x1.2c766f805c8a1p+21, TTimeScale::UTC},
    // Meeus example 7.a: 1957 October 4.81 (19:26:24) is JD 2436116.31.
    {"MeeusExample7a", "1957-10-04 19:26:24", 2436116.31, TTimeScale::UT},
    {"LeapDay", "2024-02-29", 2460369.5, TTimeScale::UTC},
    {"LeapDayOfACenturyByFourHundred", "2000-02-29", 2451603.5, TTimeScale::UTC},
    {"FirstDayCovered", "1800-01-01", 2378496.5, TTimeScale::UT},
    {"LastDayBeforeUtcIsUniversalTime", "1959-12-31 23:59:59", 0x1.297a33fff9ee9p+21, TTimeScale::UT},
    {"FirstDayOfUtc", "1960-01-01", 2436934.5, TTimeScale::UTC},
    {"LastSecondCovered", "2200-12-31 23:59:59", 0x1.3438f3fff9ee9p+21, TTimeScale::UTC},
    // Its Julian Day rounds to 2201-01-01 0h; the date as written is in 2200, so the
    // instant is the last Julian Day before 2201, 2524958.5 less one ulp.
    {"LastTenMicrosecondsCovered", "2200-12-31 23:59:59.99999", 0x1.3438f3fffffffp+21,
     TTimeScale::UTC},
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
                                         "' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])");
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
              "(expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])");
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
    // Its Julian Day rounds to 1800-01-01 0h; the date as written is in 1799.
    {"LastTenMicrosecondsBefore", "1799-12-31 23:59:59.99999",
     "1799-12-31 is outside the years 1800-2200"},
    {"LastTenMicrosecondsBeforeOnTerrestrialTime", "1799-12-31 23:59:59.99999 TT",
     "1799-12-31 is outside the years 1800-2200"},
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

TEST(InstantFromPosixTime, CountsUtcDaysFrom1970) {
  const TInstant epoch = InstantFromPosixTime(0.0L);
  EXPECT_EQ(epoch.julianDay, 2440587.5);
  EXPECT_EQ(epoch.scale, TTimeScale::UTC);
  // 2026-12-15 10:30 UTC is 1797330600 s after the epoch (leap seconds not counted).
  EXPECT_EQ(InstantFromPosixTime(1797330600.0L).julianDay, 2461389.9375);
}

struct TTimeTextRow {
  const char* name;
  double julianDay;
  bool withSeconds;
  const char* text;
};

const TTimeTextRow kTimeTexts[] = {
    {"Midnight", 2461389.5, false, "2026-12-15 00:00"},
    {"MinutesOnly", 2461389.9375, false, "2026-12-15 10:30"},
    {"WithSeconds", 0x1.2c766f805c8a1p+21, true, "2026-12-15 10:30:15"},
    {"RoundedToTheMinute", 2461389.9375 + 29.0 / 86400.0, false, "2026-12-15 10:30"},
    {"RoundedUpToTheMinute", 2461389.9375 + 31.0 / 86400.0, false, "2026-12-15 10:31"},
    {"RoundedIntoTheNextDay", 2461390.5 - 0.3 / 86400.0, true, "2026-12-16 00:00:00"},
    {"RoundedIntoTheNextYear", 2461406.5 - 20.0 / 86400.0, false, "2027-01-01 00:00"},
    {"FirstDayCovered", 2378496.5, true, "1800-01-01 00:00:00"},
};

class TimeText : public ::testing::TestWithParam<TTimeTextRow> {};

TEST_P(TimeText, WritesTheTimeAndReadsBack) {
  const TTimeTextRow& row = GetParam();
  const std::string text = TimeTextFromJulianDay(row.julianDay, row.withSeconds);
  EXPECT_EQ(text, row.text);
  // The text reads back to within half a unit.
  EXPECT_NEAR(ParseInstant(text).julianDay, row.julianDay, (row.withSeconds ? 0.5 : 30.0) / 86400.0);
}

INSTANTIATE_TEST_SUITE_P(Rows, TimeText, ::testing::ValuesIn(kTimeTexts),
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
}  // namespace
}  // namespace heliopos
