#include "computation/Errors.h"

#include <cstddef>

namespace heliopos {

namespace {

// The field text is quoted as typed; a long paste is cut so the error box stays readable.
// Field texts are UTF-8, so the cut counts characters, never splitting one in two.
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

std::string ConvertErrorMessage(std::string_view fieldText)
{
  const std::size_t shownLength = LengthOfCharacters(fieldText, kShownCharacters);
  const bool cut = shownLength < fieldText.size();
  const std::string_view shown = fieldText.substr(0, shownLength);

  std::string message;
  message.reserve(shown.size() + 32);
  message += '\'';
  message += shown;
  if (cut) {
    message += "...";
  }
  message += "' is not a valid number";
  return message;
}

}  // namespace

EConvertError::EConvertError(std::string_view fieldText)
    : Exception(ConvertErrorMessage(fieldText))
{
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
