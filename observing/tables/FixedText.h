#pragma once
// Numbers written with a chosen number of decimals, for the command-line tables.

#include <string>
#include <string_view>

namespace heliopos {

// Writes the value in fixed-point form with exactly `decimals` digits after
// DecimalSeparator() (0 to 17; out-of-range counts are clamped; 0 writes no separator).
// The value is first written in its shortest decimal form that reads back to the same
// double (the text a user would type for it: 2.675, not the binary value's exact
// expansion 2.67499999999999982...), and that form is rounded half away from zero: 2.675 -> "2.68", -0.125 -> "-0.13".
// A value that rounds to zero is written without a sign, never "-0.000". Infinity is
// "INF" or "-INF", a NaN "NAN". Cannot fail; locale-free.
std::string NumberToFixedText(double value, int decimals);

// The same with a given decimal separator in place of the user's: for files whose
// format fixes it (a comma-separated export writes ".").
std::string NumberToFixedText(double value, int decimals, char separator);

// Where rounding carried an angle of a half-open range to the range's open end, the text
// names the range's other end instead, the same meridian: with openEnd "360" and
// otherEnd "0", "360.00" becomes "0.00"; with "-180" and "180", "-180.000" becomes
// "180.000". Only a text whose integer part is openEnd and whose decimals are all zeros
// changes; any decimal separator is kept.
void WrapRoundedRangeEnd(std::string& text, std::string_view openEnd, std::string_view otherEnd);

// A longitude in 0..360 written as NumberToFixedText does, except that one just below 360
// whose text would read 360 is written as 0, the same meridian: 359.9996 -> "0.000".
std::string LongitudeToFixedText(double longitude, int decimals);

}  // namespace heliopos
