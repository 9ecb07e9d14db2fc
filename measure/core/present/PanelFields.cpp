#include "measure/core/present/PanelFields.h"

#include <cmath>

#include "computation/Errors.h"
#include "computation/NumberText.h"
#include "measure/core/model/MeasurementTable.h"

namespace heliopos::measure {

TFieldRange RangeOf(TPanelField field) {
  switch (field) {
    case TPanelField::NorthAngle:
    case TPanelField::OverrideP:
    case TPanelField::OverrideL0: return {-360, 360};
    case TPanelField::OverrideB0: return {-90, 90};
    case TPanelField::ClickSigma: return {0, 100};
    case TPanelField::DrawingDiameter: return {0, 1000, true};
    case TPanelField::LowPercentile:
    case TPanelField::HighPercentile: return {0, 100};
    case TPanelField::Penumbra: return {0.5, 0.99};
    case TPanelField::Umbra: return {0.1, 0.95};
    case TPanelField::SmallestSpot: return {1, 10000, false, true};
    case TPanelField::CameraOffsetHours: return {-14, 14};
  }
  return {};
}

namespace {

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The text as a number, any value; none when it does not read.
std::optional<double> NumberOf(std::string_view text) {
  try {
    return TextToNumber(text);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

}  // namespace

TFieldReading ReadField(TPanelField field, std::string_view text) {
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty()) return {};
  const std::optional<double> number = NumberOf(trimmed);
  const TFieldRange range = RangeOf(field);
  if (!number || !std::isfinite(*number) || *number < range.low || *number > range.high ||
      (range.lowExcluded && *number == range.low) || (range.whole && std::floor(*number) != *number)) {
    return {std::nullopt, false};
  }
  return {number, true};
}

bool FieldShows(TPanelField field, std::string_view text, const std::optional<double>& value) {
  const TFieldReading reading = ReadField(field, text);
  // A text that does not read (or lies outside the range) stands for no value.
  if (!reading.valid) return !value;
  return reading.value == value;
}

std::string FieldText(const std::optional<double>& value, char decimalSeparator, int decimals) {
  if (!value) return {};
  std::string text = decimals >= 0 ? FixedNumberText(*value, decimals) : ShortestNumberText(*value);
  for (char& c : text) {
    if (c == '.') c = decimalSeparator;
  }
  return text;
}

}  // namespace heliopos::measure
