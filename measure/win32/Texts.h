#pragma once
// The program's texts in the user's interface language (GetUserDefaultUILanguage), from
// the string table generated from the Linguist file: the Windows side of tr().

#include <windows.h>

#include <string>
#include <string_view>

#include "measure/win32/StringTable.h"

namespace heliopos::measure::win32 {

// The language of this run: the user's interface language, read once.
TLanguage ProgramLanguage();

// A text of the program, given in English as in the Linguist file, in UTF-16.
std::wstring Tr(std::string_view english);

// Tr, with %1, %2, ... replaced by the arguments in order.
std::wstring Tr(std::string_view english, std::initializer_list<std::wstring_view> arguments);

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace heliopos::measure::win32
