// Fixed-decimal number texts, rounded on the shortest decimal form of the value.

#include "observing/tables/FixedText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "computation/FormatSettings.h"

namespace heliopos {

std::string NumberToFixedText(double value, int decimals) {
  return NumberToFixedText(value, decimals, DecimalSeparator());
}

std::string NumberToFixedText(double value, int decimals, char separator) {
  if (decimals < 0) decimals = 0;
  if (decimals > 17) decimals = 17;
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

  // The shortest digits that read back to the value: "d.ddde+XX" -> digits, exponent.
  char buffer[32];
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  // The longest shortest form is 23 characters ("2.2250738585072014e-308"); were the
  // buffer short, an error text and never its bytes.
  if (written.ec != std::errc()) return "NAN";
  std::string digits;
  const char* p = buffer;
  for (; p != written.ptr && *p != 'e'; ++p) {
    if (*p != '.') digits += *p;
  }
  const char* exponentText = p + 1;  // after the 'e'; from_chars takes '-' but not '+'
  if (*exponentText == '+') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, written.ptr, exponent);

  // intDigits: how many of the digits stand before the point (0 or less below 1).
  int intDigits = exponent + 1;
  const int kept = intDigits + decimals;
  if (kept < 0) {
    digits.clear();
  } else {
    const std::size_t keep = static_cast<std::size_t>(kept);
    const bool roundUp = keep < digits.size() && digits[keep] >= '5';
    if (keep < digits.size()) digits.resize(keep);
    if (roundUp) {
      std::size_t i = digits.size();
      while (i > 0 && digits[i - 1] == '9') {
        digits[i - 1] = '0';
        --i;
      }
      if (i == 0) {
        digits.insert(digits.begin(), '1');
        ++intDigits;
      } else {
        ++digits[i - 1];
      }
    }
  }
  const bool isZero = digits.find_first_not_of('0') == std::string::npos;

  // Integer part, then exactly `decimals` digits after the separator.
  std::string text;
  if (value < 0 && !isZero) text += '-';
  if (intDigits <= 0 || isZero) {
    text += '0';
  } else {
    for (int i = 0; i < intDigits; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      text += at < digits.size() ? digits[at] : '0';
    }
  }
  if (decimals > 0) {
    text += separator;
    for (int i = intDigits; i < intDigits + decimals; ++i) {
      const bool inDigits = !isZero && i >= 0 && static_cast<std::size_t>(i) < digits.size();
      text += inDigits ? digits[static_cast<std::size_t>(i)] : '0';
    }
  }
  return text;
}

void WrapRoundedRangeEnd(std::string& text, std::string_view openEnd, std::string_view otherEnd) {
  if (!text.starts_with(openEnd)) return;
  const std::string_view rest = std::string_view(text).substr(openEnd.size());
  // Nothing after the integer part, or a separator and zeros only.
  if (!rest.empty() && (rest.size() < 2 || rest.find_first_not_of('0', 1) != std::string_view::npos ||
                        (rest[0] >= '0' && rest[0] <= '9'))) {
    return;
  }
  text.replace(0, openEnd.size(), otherEnd);
}

std::string LongitudeToFixedText(double longitude, int decimals) {
  std::string text = NumberToFixedText(longitude, decimals);
  // 360 itself is not carried there by rounding, and stays.
  if (longitude < 360) WrapRoundedRangeEnd(text, "360", "0");
  return text;
}

}  // namespace heliopos
