#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

TLanguage ProgramLanguage() {
  static const TLanguage language = LanguageForLangId(GetUserDefaultUILanguage());
  return language;
}

std::wstring Widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string narrow(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), length, nullptr, nullptr);
  return narrow;
}

std::wstring Tr(std::string_view english) { return Widen(TranslatedText(ProgramLanguage(), english)); }

std::wstring Tr(std::string_view english, std::initializer_list<std::wstring_view> arguments) {
  const std::wstring pattern = Tr(english);
  std::wstring text;
  for (std::size_t k = 0; k < pattern.size(); ++k) {
    if (pattern[k] == L'%' && k + 1 < pattern.size() && pattern[k + 1] >= L'1' && pattern[k + 1] <= L'9') {
      const std::size_t index = static_cast<std::size_t>(pattern[k + 1] - L'1');
      if (index < arguments.size()) {
        text += arguments.begin()[index];
        ++k;
        continue;
      }
    }
    text += pattern[k];
  }
  return text;
}

}  // namespace heliopos::measure::win32
