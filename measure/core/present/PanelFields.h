#pragma once
// The side panel's number fields, the same in both windows: the range each one takes,
// how a typed text is read (a decimal point or comma, spaces round it), and the text a
// value the observer did not type is shown with (the window's decimal separator).

#include <optional>
#include <string>
#include <string_view>

namespace heliopos::measure {

enum class TPanelField {
  NorthAngle,       // degrees from image up, counter-clockwise
  OverrideP,        // P typed over the ephemeris, degrees
  OverrideB0,       // B0 typed over the ephemeris, degrees
  OverrideL0,       // L0 typed over the ephemeris, degrees
  ClickSigma,       // a click's uncertainty, pixels
  DrawingDiameter,  // the drawn disc's diameter, mm (empty: a photograph)
  LowPercentile,    // the stretch's black, percent
  HighPercentile,   // the stretch's white, percent
  Penumbra,         // the spot search's penumbra threshold, fraction of the quiet Sun
  Umbra,            // the umbra threshold
  SmallestSpot,     // the smallest spot kept, pixels (a whole number)
  CameraOffsetHours,  // how far a camera's clock was ahead of UTC, hours (±14)
};

struct TFieldRange {
  double low = 0, high = 0;
  bool lowExcluded = false;  // the low end itself is refused (a diameter of 0)
  bool whole = false;        // only whole numbers
};

// The range of a field: the session file's own ranges for the angles (P and L0 within
// ±360°, B0 within ±90°), a positive diameter up to 1 m, percentiles 0-100.
TFieldRange RangeOf(TPanelField field);

struct TFieldReading {
  std::optional<double> value;  // none for an empty field, or one that does not read
  bool valid = true;            // false: the text does not read as a number in the range
};

// Reads a field's text: empty (or blanks only) is no value and valid; otherwise a number
// with a decimal point or comma (TextToNumber's grammar), within the field's range.
TFieldReading ReadField(TPanelField field, std::string_view text);

// Whether the field's text already stands for the value (typing "1," or "1." for 1 must
// not be rewritten under the cursor): the text reads as the value (empty for none), or
// the text does not read within the range and there is no value (left for the observer
// to correct).
bool FieldShows(TPanelField field, std::string_view text, const std::optional<double>& value);

// A value as its field shows it: the shortest text that reads back to it (decimals < 0)
// or fixed decimals, with the separator given; empty for none.
std::string FieldText(const std::optional<double>& value, char decimalSeparator, int decimals = -1);

}  // namespace heliopos::measure
