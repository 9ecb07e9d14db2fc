#include "measure/win32/StringTable.h"

#include <algorithm>

namespace heliopos::measure::win32 {

TLanguage LanguageForLangId(unsigned short langId) {
  constexpr unsigned short kPrimaryCzech = 0x05;  // LANG_CZECH; the sublanguage is the high bits
  return (langId & 0x3FF) == kPrimaryCzech ? TLanguage::Czech : TLanguage::English;
}

std::string_view TranslatedText(TLanguage language, std::string_view english) {
  if (language == TLanguage::English) return english;
  const TStringTable& table = kCzechTable;
  const TTranslatedText* end = table.rows + table.count;
  const TTranslatedText* row = std::lower_bound(
      table.rows, end, english, [](const TTranslatedText& r, std::string_view text) { return std::string_view(r.english) < text; });
  if (row != end && std::string_view(row->english) == english) return row->translated;
  return english;
}

}  // namespace heliopos::measure::win32
