// The panel's number fields, one reading for both windows: each field's range (P, B0
// and L0 included), a decimal point or comma, blanks round the number, a half-typed text
// left under the cursor, and the value shown with the window's separator.

#include <gtest/gtest.h>

#include "measure/core/present/PanelFields.h"
#include "measure/core/present/SearchTexts.h"

namespace heliopos::measure {
namespace {

struct TReadCase {
  const char* name;
  TPanelField field;
  const char* text;
  bool valid;
  std::optional<double> value;
};

class FieldReading : public ::testing::TestWithParam<TReadCase> {};

TEST_P(FieldReading, ReadsWithinTheFieldsRange) {
  const TReadCase& c = GetParam();
  const TFieldReading reading = ReadField(c.field, c.text);
  EXPECT_EQ(reading.valid, c.valid);
  EXPECT_EQ(reading.value, c.value);
}

INSTANTIATE_TEST_SUITE_P(
    Panel, FieldReading,
    ::testing::Values(
        TReadCase{"EmptyIsNoValue", TPanelField::OverrideP, "", true, std::nullopt},
        TReadCase{"BlanksAreNoValue", TPanelField::OverrideP, "  \t", true, std::nullopt},
        TReadCase{"DecimalPoint", TPanelField::OverrideP, "-12.5", true, -12.5},
        TReadCase{"DecimalComma", TPanelField::OverrideP, "-12,5", true, -12.5},
        TReadCase{"BlanksRound", TPanelField::OverrideB0, " 3,25\t", true, 3.25},
        TReadCase{"PAtItsEnd", TPanelField::OverrideP, "360", true, 360.0},
        TReadCase{"PBeyond", TPanelField::OverrideP, "360.5", false, std::nullopt},
        TReadCase{"B0Beyond", TPanelField::OverrideB0, "-90,01", false, std::nullopt},
        TReadCase{"B0AtItsEnd", TPanelField::OverrideB0, "-90", true, -90.0},
        TReadCase{"L0Beyond", TPanelField::OverrideL0, "400", false, std::nullopt},
        TReadCase{"L0Negative", TPanelField::OverrideL0, "-359.9", true, -359.9},
        TReadCase{"NotANumber", TPanelField::OverrideL0, "12a", false, std::nullopt},
        TReadCase{"NorthBeyond", TPanelField::NorthAngle, "-361", false, std::nullopt},
        TReadCase{"DiameterZeroRefused", TPanelField::DrawingDiameter, "0", false, std::nullopt},
        TReadCase{"DiameterPositive", TPanelField::DrawingDiameter, "150", true, 150.0},
        TReadCase{"DiameterOverOneMetre", TPanelField::DrawingDiameter, "1000.5", false, std::nullopt},
        TReadCase{"SigmaZero", TPanelField::ClickSigma, "0", true, 0.0},
        TReadCase{"PenumbraBelowItsRange", TPanelField::Penumbra, "0,4", false, std::nullopt},
        TReadCase{"SmallestSpotWhole", TPanelField::SmallestSpot, "25", true, 25.0},
        TReadCase{"SmallestSpotFraction", TPanelField::SmallestSpot, "2.5", false, std::nullopt},
        TReadCase{"PercentileBeyond", TPanelField::HighPercentile, "100.1", false, std::nullopt},
        TReadCase{"CameraOffsetDecimalComma", TPanelField::CameraOffsetHours, " -5,5 ", true, -5.5},
        TReadCase{"CameraOffsetAtItsEnd", TPanelField::CameraOffsetHours, "14", true, 14.0},
        TReadCase{"CameraOffsetBeyond14Hours", TPanelField::CameraOffsetHours, "-14.5", false, std::nullopt}),
    [](const ::testing::TestParamInfo<TReadCase>& row) { return std::string(row.param.name); });

TEST(FieldShows, LeavesWhatIsBeingTypedWhenItMeansTheValue) {
  const struct {
    const char* text;
    std::optional<double> value;
    bool shows;
  } cases[] = {
      {"1.", 1.0, true},          // half-typed with a point
      {"1,", 1.0, true},          // half-typed with a comma
      {"1,50", 1.5, true},
      {"1.5", 2.0, false},        // another value: rewritten
      {"", std::nullopt, true},
      {"", 3.0, false},           // the value came from elsewhere (undo): shown
      {"12a", std::nullopt, true},  // does not read: left to be corrected
      {"400", std::nullopt, true},  // beyond P's range: not used, left to be corrected
      {"400", 10.0, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldShows(TPanelField::OverrideP, c.text, c.value), c.shows) << '"' << c.text << '"';
  }
}

TEST(FieldText, WritesTheValueWithTheWindowsSeparator) {
  EXPECT_EQ(FieldText(std::nullopt, ','), "");
  EXPECT_EQ(FieldText(-12.25, ','), "-12,25");
  EXPECT_EQ(FieldText(-12.25, '.'), "-12.25");
  EXPECT_EQ(FieldText(0.1, ','), "0,1");
  EXPECT_EQ(FieldText(7.0, ',', 2), "7,00");
  EXPECT_EQ(FieldText(-0.001, ',', 2), "0,00");
  // What a field shows reads back as the value it shows.
  for (const double value : {0.1, -359.875, 1e-7, 123.456}) {
    EXPECT_EQ(ReadField(TPanelField::OverrideL0, FieldText(value, ',')).value, value) << value;
  }
}

// Find spots' thresholds, refused in the same words by both windows.
TEST(SpotThresholdsRefusal, EachWithinItsRangeAndTheUmbraBelowThePenumbra) {
  const struct {
    const char* name;
    TSpotThresholds thresholds;
    const char* refusal;  // a part of the English, or empty for none
  } cases[] = {
      {"The usual", {0.88, 0.60, 4}, ""},
      {"Umbra equal to penumbra", {0.80, 0.80, 4}, "must lie below the penumbra's"},
      {"Umbra above penumbra", {0.70, 0.90, 4}, "must lie below the penumbra's"},
      {"Penumbra beyond its range", {0.995, 0.60, 4}, "the penumbra's 0,5-0,99, the umbra's 0,1-0,95, the smallest spot 1-10000 px"},
      {"No pixel is a spot", {0.88, 0.60, 0}, "outside their ranges"},
  };
  for (const auto& c : cases) {
    const std::string said = EnglishOf(SpotThresholdsRefusal(c.thresholds, ','));
    if (*c.refusal == '\0') {
      EXPECT_EQ(said, "") << c.name;
    } else {
      EXPECT_NE(said.find(c.refusal), std::string::npos) << c.name << ": " << said;
    }
  }
}

}  // namespace
}  // namespace heliopos::measure
