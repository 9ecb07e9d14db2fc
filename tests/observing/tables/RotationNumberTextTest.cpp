// Rotation numbers cut, never rounded across the next rotation's start.

#include <gtest/gtest.h>

#include <string>

#include "computation/FormatSettings.h"
#include "observing/tables/RotationNumberText.h"

namespace heliopos {
namespace {

struct TRotationRow {
  const char* name;
  double rotation;
  int decimals;
  const char* text;
};

const TRotationRow kRows[] = {
    // Two minutes before rotation 2136 begins: rounding would give 2136.0000.
    {"JustBeforeTheNextRotation", 2135.99996, 4, "2135.9999"},
    {"LastFractionDigitsAllNines", 2135.9999999999, 4, "2135.9999"},
    // 2135.9999 as a double lies just below; its shortest digits are kept.
    {"ValueOnTheCut", 2135.9999, 4, "2135.9999"},
    {"StartOfARotation", 2136.0, 4, "2136.0000"},
    {"CutNotRounded", 2135.38488, 4, "2135.3848"},
    {"FewerDigitsPadded", 2135.5, 4, "2135.5000"},
    {"OneDecimal", 2135.96, 1, "2135.9"},
    {"DecimalsClampedToOne", 2135.96, 0, "2135.9"},
    // Before rotation 1 (1853): the value's floor is still the rotation, -720.
    {"NegativeTowardMinusInfinity", -719.20396, 4, "-719.2040"},
    {"NegativeOnTheCut", -719.2, 4, "-719.2000"},
    {"NegativeCarryIntoTheWholePart", -9.99995, 4, "-10.0000"},
    {"NegativeCarryFromZero", -0.99999, 4, "-1.0000"},
    {"TinyNegative", -0.00001, 4, "-0.0001"},
    {"NegativeZero", -0.0, 4, "0.0000"},
};

class RotationNumberText : public ::testing::TestWithParam<TRotationRow> {};

TEST_P(RotationNumberText, CutsTowardMinusInfinity) {
  const TRotationRow& row = GetParam();
  EXPECT_EQ(RotationNumberToFixedText(row.rotation, row.decimals), row.text);
}

INSTANTIATE_TEST_SUITE_P(Rows, RotationNumberText, ::testing::ValuesIn(kRows),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(RotationNumberToFixedText, WritesTheDecimalSeparator) {
  SetDecimalSeparator(',');
  const std::string text = RotationNumberToFixedText(2135.99996, 4);
  SetDecimalSeparator('.');
  EXPECT_EQ(text, "2135,9999");
}

}  // namespace
}  // namespace heliopos
