// Rotation numbers cut, not rounded, on the value's shortest decimal digits.

#include "observing/tables/RotationNumberText.h"

#include <cmath>
#include <string>

#include "computation/FormatSettings.h"
#include "observing/tables/FixedText.h"

namespace heliopos {

std::string RotationNumberToFixedText(double rotation, int decimals) {
  if (decimals < 1) decimals = 1;
  if (decimals > 17) decimals = 17;
  if (!std::isfinite(rotation)) return NumberToFixedText(rotation, decimals);

  // All the shortest digits: a double has at most 17 significant ones, so seventeen
  // decimals never round (NumberToFixedText rounds only digits beyond the shortest form).
  std::string text = NumberToFixedText(std::fabs(rotation), 17);
  const std::size_t point = text.find(DecimalSeparator());
  const std::size_t keep = point + 1 + static_cast<std::size_t>(decimals);
  const bool cutNonZero = text.find_first_not_of('0', keep) != std::string::npos;
  text.resize(keep);

  if (rotation < 0.0) {
    // Toward minus infinity: a negative value cut with digits left over goes one unit of
    // the last place further from zero.
    if (cutNonZero) {
      bool carry = true;
      for (std::size_t i = text.size(); carry && i > 0; --i) {
        char& digit = text[i - 1];
        if (i - 1 == point) continue;
        carry = digit == '9';
        digit = carry ? '0' : static_cast<char>(digit + 1);
      }
      if (carry) text.insert(text.begin(), '1');  // 9.99995 -> 10.0000
    }
    if (text.find_first_not_of(std::string("0") + DecimalSeparator()) != std::string::npos) {
      text.insert(text.begin(), '-');
    }
  }
  return text;
}

}  // namespace heliopos
