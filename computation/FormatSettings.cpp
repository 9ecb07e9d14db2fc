#include "computation/FormatSettings.h"

// The separator itself. LoadFormatSettings, which reads it from the regional settings,
// has one source per platform: FormatSettingsGlibc.cpp, FormatSettingsWindows.cpp.

namespace heliopos {

namespace {

// Read by NumberToText on every call; everything runs on one thread.
char g_decimalSeparator = '.';

}  // namespace

char DecimalSeparator()
{
  return g_decimalSeparator;
}

void SetDecimalSeparator(char separator)
{
  g_decimalSeparator = separator;
}

}  // namespace heliopos
