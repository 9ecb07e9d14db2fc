#pragma once
// Conversion between field texts and numbers.

#include <string>
#include <string_view>

namespace heliopos {

// Reads a field text as a number.
//   Given:    text     the field text as typed (UTF-8)
//   Returned: (value)  double, rounded once from the 80-bit reading
//   Raises:   EConvertError  a text the grammar below rejects, quoting it;
//             EOverflow      a value beyond the double range (including a non-zero value
//                            with a decimal exponent of 5120 or more).
// Notes:
//   1) Grammar: leading spaces (code 32 only), an optional sign, digits, an optional
//      point with digits, an optional exponent "E"/"e" with optional sign and at least
//      one digit, then the end of the text. The first "," counts as the point.
//   2) Digits may be missing on either side of the point, so ".", "," and "E5" read as
//      0, as does a blank text (empty or spaces only). A lone sign is rejected.
double TextToNumber(std::string_view text);

// Writes a number as a result field shows it.
//   Given:    value    double
//   Returned: (value)  fixed-point text with two decimals and at most 8 significant
//                      digits, with DecimalSeparator()
//   Raises:   nothing.
// Notes:
//   1) Values needing more than 8 integer digits are written in the general form
//      (123456789 -> "1.2345679E8").
//   2) Halves round away from zero, judged on the value's 18-digit decimal form; a value
//      that rounds to zero is "0.00", never "-0.00".
std::string NumberToText(double value);

}  // namespace heliopos
