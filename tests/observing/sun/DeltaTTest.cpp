// Delta T = TT - UT against observed values, and the joins of its segments.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "observing/sun/DeltaT.h"
#include "observing/sun/InstantText.h"

namespace heliopos {
namespace {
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
}  // namespace
}  // namespace heliopos
