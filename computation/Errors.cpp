#include "computation/Errors.h"

#include <cstddef>

namespace heliopos {

namespace {

// The field text is quoted as typed; a long paste is cut so the error box stays readable.
constexpr std::size_t kShownTextLength = 40;

std::string ConvertErrorMessage(std::string_view fieldText)
{
  const bool cut = fieldText.size() > kShownTextLength;
  const std::string_view shown = cut ? fieldText.substr(0, kShownTextLength) : fieldText;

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
