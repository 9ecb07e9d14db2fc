// The fixed-decimal writer of the tables.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "computation/FormatSettings.h"
#include "observing/tables/FixedText.h"

namespace heliopos {
namespace {
// ---------------------------------------------------------------------------------------
// Fixed-decimal texts.

struct TFixedTextRow {
  const char* name;
  double value;
  int decimals;
  const char* text;
};

// Rounding is half away from zero, taken on the shortest decimal form of the double rather than
// its binary value. A result that rounds to zero drops its minus sign, while -0.0005 keeps it as
// -0.001. A negative count of decimals acts as zero, and infinities and NaN are written as words.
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
  // The separator is a setting shared by every call, so each row starts from '.' whatever an
  // earlier test left.
  void SetUp() override { SetDecimalSeparator('.'); }
};

TEST_P(FixedText, WritesTheRoundedText) {
  const TFixedTextRow& row = GetParam();
  EXPECT_EQ(NumberToFixedText(row.value, row.decimals), row.text);
}

INSTANTIATE_TEST_SUITE_P(Rows, FixedText, ::testing::ValuesIn(kFixedTexts),
                         [](const auto& p) { return std::string(p.param.name); });

// 359.9996 rounds up to 360.000 and is written as 0.000. The value 360.0 itself stays 360.000, so
// the text only wraps when the value is below 360.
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
  // This changes the separator for every later call, so it is set back to '.' at the end.
  SetDecimalSeparator(',');
  EXPECT_EQ(NumberToFixedText(-26.1525, 3), "-26,153");
  // With no decimals, no separator is written.
  EXPECT_EQ(NumberToFixedText(7.0, 0), "7");
  SetDecimalSeparator('.');
}

TEST(NumberToFixedText, WritesAGivenSeparatorWhateverTheUsersIs) {
  SetDecimalSeparator(',');
  // The third argument overrides the user's setting for this call only, in either direction.
  EXPECT_EQ(NumberToFixedText(2.675, 2, '.'), "2.68");
  EXPECT_EQ(NumberToFixedText(-0.0004, 3, '.'), "0.000");
  SetDecimalSeparator('.');
  EXPECT_EQ(NumberToFixedText(-26.1525, 3, ','), "-26,153");
}

struct TWrapRow {
  const char* name;
  const char* text;
  const char* openEnd;
  const char* otherEnd;
  const char* wrapped;
};

// The rows use 360 and 0 for longitudes and -180 and 180 for central meridian distances.
const TWrapRow kWrapRows[] = {
    {"LongitudeRoundedTo360", "360.00", "360", "0", "0.00"},
    {"LongitudeRoundedTo360WithComma", "360,000", "360", "0", "0,000"},
    {"LongitudeRoundedTo360NoDecimals", "360", "360", "0", "0"},
    {"LongitudeBelow360Stays", "359.99", "360", "0", "359.99"},
    {"LongitudeAbove360Stays", "360.01", "360", "0", "360.01"},
    {"TenTimesLargerStays", "3600.00", "360", "0", "3600.00"},
    {"CentralMeridianDistanceRoundedToMinus180", "-180.00", "-180", "180", "180.00"},
    {"CentralMeridianDistance180Stays", "180.00", "-180", "180", "180.00"},
    {"CentralMeridianDistanceBeyondStays", "-1800.00", "-180", "180", "-1800.00"},
};

TEST(WrapRoundedRangeEnd, NamesTheOtherEndOnlyForTheOpenEndItself) {
  for (const TWrapRow& row : kWrapRows) {
    SCOPED_TRACE(row.name);
    std::string text = row.text;
    // The text is replaced only when its integer part is exactly openEnd and all its decimals are
    // zero. Its decimals and separator are kept, so "360,000" becomes "0,000" and "-180.00"
    // becomes "180.00", while "360.01", "3600.00" and "-1800.00" stay as they are.
    WrapRoundedRangeEnd(text, row.openEnd, row.otherEnd);
    EXPECT_EQ(text, row.wrapped);
  }
}
}  // namespace
}  // namespace heliopos
