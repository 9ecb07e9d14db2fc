// TAI - UTC: the published table as stored, and its values between and after entries.

#include <gtest/gtest.h>

#include <string>

#include "observing/sun/InstantText.h"
#include "observing/sun/TaiMinusUtc.h"

namespace heliopos {
namespace {

TEST(PublishedTaiMinusUtc, EachEntryStartsOnItsCalendarDateInOrder) {
  const TTaiMinusUtcTable table = PublishedTaiMinusUtc();
  ASSERT_GT(table.count, 0);
  for (int i = 0; i < table.count; ++i) {
    const TTaiMinusUtcEntry& e = table.entries[i];
    SCOPED_TRACE(std::to_string(e.year) + "-" + std::to_string(e.month) + "-" + std::to_string(e.day));
    EXPECT_EQ(e.julianDay, JulianDayFromDate(e.year, e.month, e.day));
    if (i > 0) {
      EXPECT_GT(e.julianDay, table.entries[i - 1].julianDay);
    }
    // From 1972 on, UTC keeps SI seconds and steps by whole leap seconds.
    if (e.year >= 1972) {
      EXPECT_EQ(e.ratePerDay, 0.0);
      if (e.year > 1972 || e.month > 1) {
        EXPECT_EQ(e.offsetSeconds - table.entries[i - 1].offsetSeconds, 1.0);
      }
    }
  }
  EXPECT_EQ(table.entries[table.count - 1].julianDay, 2457754.5);  // 2017 January 1
  EXPECT_EQ(table.entries[table.count - 1].offsetSeconds, 37.0);
}

struct TOffsetRow {
  const char* name;
  double utcJulianDay;
  double seconds;
  double tolerance;  // 0 where the table gives the value exactly in binary
};

const TOffsetRow kOffsets[] = {
    // 1.4228180 + (MJD - 37300) 0.001296 at MJD 37300.
    {"FirstEntry1961Jan1", 2437300.5, 1.4228180, 1e-12},
    // The first formula extended back 366 days: 1.4228180 - 0.474336.
    {"ExtendedBackTo1960Jan1", 2436934.5, 0.948482, 1e-9},
    // 1967 July 1 = MJD 39672: 4.3131700 + 546 x 0.002592.
    {"RateFormulaOf1966", 2439672.5, 5.728402, 1e-9},
    // Just before 1972: 4.2131700 + 2191 x 0.002592 = 9.892242, then the step of
    // 0.107758 s to exactly 10 s that began UTC as it runs today.
    {"EndOfTheRateFormulas", 2441317.5 - 1e-6, 9.892242, 1e-8},
    {"Start1972", 2441317.5, 10.0, 0.0},
    {"LastSecondOf2016", 2457754.5 - 1.0 / 86400.0, 36.0, 0.0},
    {"LeapSecond2017", 2457754.5, 37.0, 0.0},
    {"LastValueHolds2026", 2461389.9375, 37.0, 0.0},
    {"LastValueHolds2200", 2524958.0, 37.0, 0.0},
};

class TaiMinusUtc : public ::testing::TestWithParam<TOffsetRow> {};

TEST_P(TaiMinusUtc, GivesTheTableValue) {
  const TOffsetRow& row = GetParam();
  if (row.tolerance == 0.0) {
    EXPECT_EQ(TaiMinusUtcSeconds(row.utcJulianDay), row.seconds);
  } else {
    EXPECT_NEAR(TaiMinusUtcSeconds(row.utcJulianDay), row.seconds, row.tolerance);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, TaiMinusUtc, ::testing::ValuesIn(kOffsets),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace heliopos
