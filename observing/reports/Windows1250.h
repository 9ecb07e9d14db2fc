#pragma once
// Windows-1250, the code page of the Czech, Slovak and Polish networks' files: ASCII and
// its 123 characters above 0x7F (the letters of the Central European languages, the
// typographic quotes and dashes, the degree sign, ...), all of them.

#include <string>
#include <string_view>
#include <vector>

namespace heliopos {

// The text in Windows-1250: ASCII as it is, every character the code page has as its
// byte, anything else '?' (a character outside the code page, or bytes that are no
// UTF-8).
std::string ToWindows1250(std::string_view utf8);

// The characters of the text that Windows-1250 lacks, each once in the order found,
// named for a message: "'日' (U+65E5)"; bytes that are no UTF-8 as "a byte 0xFF that is
// no UTF-8". Empty when ToWindows1250 writes the whole text.
std::vector<std::string> CharactersOutsideWindows1250(std::string_view utf8);

// The UTF-8 text of Windows-1250 bytes; the five bytes the code page leaves undefined
// (0x81, 0x83, 0x88, 0x90, 0x98) become '?'.
std::string FromWindows1250(std::string_view bytes);

}  // namespace heliopos
