// libFuzzer target over the compute command. The input is cut at its first five tabs into
// the six field texts R, L0, b0, P, Vz, Q (missing fields are empty; the last one takes
// the rest, tabs included). Every input must either give two result texts of the writer's
// grammar, or raise one of the system's errors with its proper message; anything else
// (another exception, a malformed text, a sanitizer report) aborts the run.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <typeinfo>

#include "computation/ArithmeticMode.h"
#include "computation/ComputeCommand.h"
#include "computation/Errors.h"
#include "computation/FormatSettings.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_compute: %s: [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

std::size_t CountDigits(std::string_view text) {
  std::size_t count = 0;
  while (count < text.size() && IsDigit(text[count])) ++count;
  return count;
}

// The fixed form: optional "-", an integer part that is "0" or starts with a non-zero
// digit, the separator, exactly two decimals; at most 8 significant digits (any further
// digit is a padding zero); never "-0.00". Returns false for any other text.
bool IsFixedForm(std::string_view text, char separator) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  const std::size_t integerDigits = CountDigits(text);
  if (integerDigits == 0 || integerDigits > 8) return false;
  if (integerDigits > 1 && text[0] == '0') return false;
  if (text.size() != integerDigits + 3 || text[integerDigits] != separator) return false;
  if (!IsDigit(text[integerDigits + 1]) || !IsDigit(text[integerDigits + 2])) return false;

  std::array<char, 10> digits{};
  std::size_t count = 0;
  for (char ch : text) {
    if (!IsDigit(ch)) continue;
    if (count == 0 && ch == '0') continue;  // leading zeros are not significant
    digits[count++] = ch;
  }
  for (std::size_t i = 8; i < count; ++i) {
    if (digits[i] != '0') return false;
  }
  return !(negative && count == 0);
}

// The general form for values needing more than 8 integer digits: optional "-", a non-zero
// digit, optionally the separator and further digits not ending in "0" (8 significant
// digits at most), "E" and an exponent of at least 8 without sign or leading zeros.
bool IsGeneralForm(std::string_view text, char separator) {
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.empty() || !IsDigit(text[0]) || text[0] == '0') return false;
  text.remove_prefix(1);
  if (text.starts_with(separator)) {
    text.remove_prefix(1);
    const std::size_t more = CountDigits(text);
    if (more == 0 || more > 7 || text[more - 1] == '0') return false;
    text.remove_prefix(more);
  }
  if (!text.starts_with('E')) return false;
  text.remove_prefix(1);
  const std::size_t exponentDigits = CountDigits(text);
  if (exponentDigits == 0 || exponentDigits != text.size() || text[0] == '0') return false;
  return exponentDigits > 1 || text[0] >= '8';
}

// A latitude lies strictly between -90 and 90, so its text is the fixed form and at most
// "90.00" in magnitude once rounded.
bool IsLatitudeText(std::string_view text, char separator) {
  if (!IsFixedForm(text, separator)) return false;
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.size() < 5) return true;
  if (text.size() > 5) return false;
  return text[0] < '9' || (text[1] == '0' && text[3] == '0' && text[4] == '0');
}

// The message of an EConvertError quotes one of the fields as typed, or its first 40
// characters followed by "..." when it is longer. Field texts are UTF-8: a character is a
// lead byte with the continuation bytes (10xxxxxx) after it, and the cut never splits one.
// The message is kept whole, so a field holding a NUL byte is quoted with it.
bool QuotesAField(std::string_view message, const std::array<std::string_view, 6>& fields) {
  for (std::string_view field : fields) {
    std::size_t shownBytes = field.size();
    std::size_t characters = 0;
    for (std::size_t i = 0; i < field.size(); ++i) {
      if ((static_cast<unsigned char>(field[i]) & 0xC0) == 0x80) continue;
      if (characters == 40) {
        shownBytes = i;
        break;
      }
      ++characters;
    }
    std::string expected = "'";
    expected += field.substr(0, shownBytes);
    if (shownBytes < field.size()) expected += "...";
    expected += "' is not a valid number";
    if (message == expected) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  heliopos::SetArithmeticMode();
  heliopos::SetDecimalSeparator('.');
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view input(reinterpret_cast<const char*>(data), size);
  std::array<std::string_view, 6> fields{};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const std::size_t tab = input.find('\t');
    if (i + 1 == fields.size() || tab == std::string_view::npos) {
      fields[i] = input;
      break;
    }
    fields[i] = input.substr(0, tab);
    input.remove_prefix(tab + 1);
  }

  const char separator = heliopos::DecimalSeparator();
  try {
    const heliopos::TResultTexts result =
        heliopos::ComputeFromFields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    if (!IsLatitudeText(result.textB, separator)) Fail("latitude text", result.textB);
    if (!IsFixedForm(result.textL, separator) && !IsGeneralForm(result.textL, separator)) {
      Fail("longitude text", result.textL);
    }
  } catch (const heliopos::EConvertError& error) {
    if (!QuotesAField(error.Message(), fields)) Fail("conversion error message", error.Message());
  } catch (const heliopos::EMathError& error) {
    const std::string_view message = error.Message();
    const std::type_info& kind = typeid(error);
    const bool known =
        (kind == typeid(heliopos::EInvalidOp) && message == "Invalid floating point operation") ||
        (kind == typeid(heliopos::EZeroDivide) && message == "Floating point division by zero") ||
        (kind == typeid(heliopos::EOverflow) && message == "Floating point overflow");
    if (!known) Fail("arithmetic error", message);
  } catch (const heliopos::Exception& error) {
    Fail("unexpected error class", error.Message());
  }
  return 0;
}
