// LoadFormatSettings on Windows: the decimal separator of the user's regional settings,
// as Control Panel's Region dialog sets it (the user's sDecimal overrides the locale's).

#include "computation/FormatSettings.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace heliopos {

void LoadFormatSettings()
{
  char separator = '.';
  // LOCALE_SDECIMAL is at most three characters and the terminating NUL; a longer entry
  // fails the call and gives ".". The user's default locale by name, not the thread's
  // locale, so that a thread locale set by anyone else does not hide the user's choice.
  wchar_t entry[4] = {};
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, entry, 4);
  // length counts the NUL: 2 is one character. Field texts are UTF-8, so a separator
  // outside ASCII (U+066B, the Arabic decimal separator) cannot be one byte of them.
  if (length == 2 && entry[0] != L'\0' && entry[0] < 0x80) {
    separator = static_cast<char>(entry[0]);
  }
  SetDecimalSeparator(separator);
}

}  // namespace heliopos
