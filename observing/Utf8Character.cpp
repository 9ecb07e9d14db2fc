#include "observing/Utf8Character.h"

namespace heliopos {

TUtf8Character Utf8CharacterAt(std::string_view text, std::size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {byte, 1};
  const std::size_t length = byte >= 0xF0 && byte <= 0xF4   ? 4
                             : byte >= 0xE0 && byte <= 0xEF ? 3
                             : byte >= 0xC2 && byte <= 0xDF ? 2
                                                            : 0;
  if (length == 0 || at + length > text.size()) return {std::nullopt, 1};
  char32_t code = byte & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) return {std::nullopt, 1};
    code = (code << 6) | (next & 0x3F);
  }
  // The shortest form only, and no surrogate: anything else is not UTF-8.
  const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000))
    return {std::nullopt, 1};
  return {code, length};
}

}  // namespace heliopos
