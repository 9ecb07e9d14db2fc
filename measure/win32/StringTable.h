#pragma once
// The program's texts in the user's language: tables generated at build time from the
// Qt Linguist files (tools/ts-string-table.py), so that a text is translated in one place
// for both programs. Plain C++: the language is chosen by the caller.

#include <cstddef>
#include <string_view>

namespace heliopos::measure::win32 {

struct TTranslatedText {
  const char* english;     // the text as the program writes it, UTF-8
  const char* translated;  // UTF-8
};

// Rows sorted by the bytes of their English text.
struct TStringTable {
  const TTranslatedText* rows;
  std::size_t count;
};

extern const TStringTable kCzechTable;  // generated

enum class TLanguage { English, Czech };

// The language for a Windows language identifier (a LANGID, as GetUserDefaultUILanguage
// gives it): Czech for any Czech locale, English otherwise.
TLanguage LanguageForLangId(unsigned short langId);

// A text in a language.
//
// Given:   language; english, the text as written in the program (with its & accelerator
//          marks and %1 place holders, as in the Linguist file)
// Returned:         its translation, or the English text itself when the language is
//                   English or the text has no translation
std::string_view TranslatedText(TLanguage language, std::string_view english);

}  // namespace heliopos::measure::win32
