// From UT, UTC and TT to TT.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "observing/sun/DeltaT.h"
#include "observing/sun/TimeScales.h"

namespace heliopos {
namespace {

// TT - given scale, seconds.
double OffsetSeconds(TInstant instant) {
  return static_cast<double>((TerrestrialJulianDay(instant) - instant.julianDay) * 86400.0L);
}

TEST(TerrestrialJulianDay, TakesTerrestrialTimeAsItIs) {
  const TInstant instant{0x1.2c766f805c8a1p+21, TTimeScale::TT};
  EXPECT_EQ(TerrestrialJulianDay(instant), static_cast<long double>(instant.julianDay));
}

struct TOffsetRow {
  const char* name;
  TInstant instant;
  double seconds;
};

const TOffsetRow kOffsets[] = {
    // TAI - UTC + 32.184 s.
    {"Utc2013", {2456400.275, TTimeScale::UTC}, 35.0 + 32.184},
    {"Utc2026", {2461389.9375, TTimeScale::UTC}, 37.0 + 32.184},
    {"UtcLastDayBeforeLeapSecond2016", {2457753.5, TTimeScale::UTC}, 36.0 + 32.184},
    {"Utc1961", {2437300.5, TTimeScale::UTC}, 1.4228180 + 32.184},
    {"UtcFirstDay1960", {2436934.5, TTimeScale::UTC}, 0.948482 + 32.184},
};

class TerrestrialMinusGiven : public ::testing::TestWithParam<TOffsetRow> {};

TEST_P(TerrestrialMinusGiven, AddsTheTableValue) {
  // The offset survives the long double sum to 1e-6 s.
  EXPECT_NEAR(OffsetSeconds(GetParam().instant), GetParam().seconds, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Rows, TerrestrialMinusGiven, ::testing::ValuesIn(kOffsets),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(TerrestrialJulianDay, TakesUniversalTimeWithDeltaT) {
  // UT at any date, and UTC before 1960 (there was none), get Delta T.
  const double jd1992 = 2448908.5;
  EXPECT_NEAR(OffsetSeconds({jd1992, TTimeScale::UT}),
              DeltaTSeconds(DecimalYearFromJulianDay(jd1992)), 1e-6);
  const double jd1900 = 2415020.5;
  EXPECT_NEAR(OffsetSeconds({jd1900, TTimeScale::UTC}),
              DeltaTSeconds(DecimalYearFromJulianDay(jd1900)), 1e-6);
  EXPECT_EQ(TerrestrialJulianDay({jd1900, TTimeScale::UTC}), TerrestrialJulianDay({jd1900, TTimeScale::UT}));
}

TEST(TerrestrialJulianDay, JoinsDeltaTAndUtcAt1960) {
  // The last second of 1959 on UT and the first instant of 1960 on UTC lie one second
  // apart on TT, give or take Delta T's fit and UT1 - UTC of 1960 (under 0.1 s).
  const long double before = TerrestrialJulianDay({kFirstUtcJulianDay - 1.0 / 86400.0, TTimeScale::UT});
  const long double after = TerrestrialJulianDay({kFirstUtcJulianDay, TTimeScale::UTC});
  EXPECT_NEAR(static_cast<double>((after - before) * 86400.0L), 1.0, 0.1);
}

TEST(TerrestrialJulianDay, RaisesOutsideTheYearsCovered) {
  EXPECT_THROW(TerrestrialJulianDay({kEndJulianDay, TTimeScale::UTC}), ETimeOutOfRange);
  EXPECT_THROW(TerrestrialJulianDay({kFirstJulianDay - 1e-6, TTimeScale::UT}), ETimeOutOfRange);
  EXPECT_THROW(TerrestrialJulianDay({std::nan(""), TTimeScale::TT}), ETimeOutOfRange);
}

}  // namespace
}  // namespace heliopos
