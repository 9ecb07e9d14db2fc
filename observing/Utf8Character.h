#pragma once
// One character of a UTF-8 text, decoded where it starts: the one reading of UTF-8 the
// writers share (the SVG text escaper, the Windows-1250 transcoder).

#include <cstddef>
#include <optional>
#include <string_view>

namespace heliopos {

struct TUtf8Character {
  std::optional<char32_t> code;  // none for a byte that starts no character
  std::size_t length;            // the character's bytes; 1 for a byte that starts none
};

// The character at text[at] (at < text.size()). A stray continuation byte, a sequence cut
// short, an overlong form, a surrogate or a code beyond U+10FFFF starts none.
TUtf8Character Utf8CharacterAt(std::string_view text, std::size_t at);

}  // namespace heliopos
