#pragma once
// Conversion between field texts and numbers.

#include <string>
#include <string_view>

namespace heliopos {

// Reads a field text as a number. The first "," counts as the decimal point; leading
// spaces (code 32) are skipped; then an optional sign, digits, an optional point with
// digits, an optional exponent "E"/"e" with optional sign and at least one digit, and
// the end of the text. A blank text (empty or spaces only) reads as 0.
// Raises EConvertError for any other text the grammar rejects, and EOverflow for a
// value beyond the double range (including a non-zero value with a decimal exponent of
// 5120 or more).
double TextToNumber(std::string_view text);

// Writes a number in fixed-point form with two decimals and at most 8 significant
// digits, with DecimalSeparator(); values needing more than 8 integer digits are written
// in the general form (123456789 -> "1.2345679E8"). Halves round away from zero, judged
// on the value's 18-digit decimal form; a value that rounds to zero is "0.00", never
// "-0.00". Cannot fail.
std::string NumberToText(double value);

}  // namespace heliopos
