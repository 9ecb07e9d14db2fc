#pragma once
// The Carrington rotation number as the tables print it.

#include <string>

namespace heliopos {

// The fractional rotation number with `decimals` digits after DecimalSeparator() (1 to
// 17; other counts are clamped), cut, never rounded up: the whole part of the text is
// always the rotation under way. 2135.99996 -> "2135.9999" at four decimals, where
// rounding would show "2136.0000" two minutes before rotation 2136 begins.
// Given: rotation, the fractional number (whole part the rotation, fraction its part done),
// finite. Returned: the text; the value it reads is the largest multiple of 10^-decimals
// not above the value's shortest decimal form, so its floor is the rotation number for a
// negative rotation too (before rotation 1, in 1853: -719.20396 -> "-719.2040").
// Notes: 1. The cut works on the shortest decimal digits that read back to the value, so
//           a value typed as 2135.9999 stays 2135.9999, although its binary value lies
//           just below.
//        2. Infinity and NaN are written as NumberToFixedText writes them.
std::string RotationNumberToFixedText(double rotation, int decimals);

}  // namespace heliopos
