// LoadFormatSettings on Linux: the numeric locale of the environment, from glibc's
// locale data.

#include "computation/FormatSettings.h"

#include <langinfo.h>
#include <locale.h>

namespace heliopos {

void LoadFormatSettings()
{
  char separator = '.';
  // A locale object of our own, built from LC_ALL / LC_NUMERIC / LANG: the process-wide
  // locale (which Qt sets at start-up) is neither read nor changed.
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (numeric != static_cast<locale_t>(0)) {
    // RADIXCHAR is a string in the locale's charset: a separator such as U+066B (the Arabic
    // decimal separator) is two bytes of UTF-8 and cannot be written into a field text.
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    if (radix != nullptr && radix[0] != '\0' && radix[1] == '\0') {
      separator = radix[0];
    }
    freelocale(numeric);
  }
  SetDecimalSeparator(separator);
}

}  // namespace heliopos
