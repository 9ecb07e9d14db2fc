#pragma once
// UTF-8, the encoding every text of heliopos is in, to and from UTF-16, the encoding of
// the Windows API's W functions. Windows only; shared by the command line's entry point
// and the form layer's Windows backend.

#include <string>
#include <string_view>

namespace heliopos::win32 {

// UTF-8 to UTF-16; invalid UTF-8 becomes U+FFFD.
std::wstring Widen(std::string_view text);

// UTF-16 to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view text);

}  // namespace heliopos::win32
