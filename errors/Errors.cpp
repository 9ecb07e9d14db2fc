#include "errors/Errors.h"

#include <cstddef>

namespace heliopos {

namespace {

// The text is quoted as typed; a long paste is cut so the error box stays readable.
// Texts are UTF-8, so the cut counts characters, never splitting one in two.
constexpr std::size_t kShownCharacters = 40;

// The byte length of the first `count` characters of a UTF-8 text (all of it if shorter).
std::size_t LengthOfCharacters(std::string_view text, std::size_t count)
{
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A continuation byte (10xxxxxx) belongs to the character before it.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && characters++ == count) {
      return i;
    }
  }
  return text.size();
}

}  // namespace

std::string QuotedExcerpt(std::string_view text)
{
  const std::size_t shownLength = LengthOfCharacters(text, kShownCharacters);
  std::string quoted;
  quoted.reserve(shownLength + 5);
  quoted += '\'';
  quoted += text.substr(0, shownLength);
  if (shownLength < text.size()) {
    quoted += "...";
  }
  quoted += '\'';
  return quoted;
}

std::string QuotedText(std::string_view text)
{
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted += '\'';
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\r') {
      quoted += "\\r";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c == '\\') {
      quoted += "\\\\";
    } else if (code < 32 || code == 127) {
      quoted += "\\x";
      quoted += kHexDigits[code >> 4];
      quoted += kHexDigits[code & 0xF];
    } else {
      quoted += c;
    }
  }
  quoted += '\'';
  return quoted;
}

std::string WithFullStop(std::string_view message)
{
  std::string shown(message);
  // Codes up to 46 are punctuation such as "." "-" "," "!" and the space: no stop after them.
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > 46) {
    shown += '.';
  }
  return shown;
}

}  // namespace heliopos
