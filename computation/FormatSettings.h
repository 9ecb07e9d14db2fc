#pragma once
// The decimal separator of the user's regional settings: the one process-wide setting
// that the result texts depend on. Only NumberToText reads it.

namespace heliopos {

// The separator NumberToText writes. "." until LoadFormatSettings has run.
char DecimalSeparator();

// Sets the separator directly; for callers (and tests) that know it already.
void SetDecimalSeparator(char separator);

// Reads the decimal separator of the user's regional settings. On Linux: the numeric
// locale of the environment (LC_ALL, LC_NUMERIC, LANG) from the C library's locale data,
// without touching the process-wide locale. On Windows: the user's LOCALE_SDECIMAL
// (GetLocaleInfoEx with LOCALE_NAME_USER_DEFAULT), the Region settings' override included.
// A one-character entry is used as it is; a longer, non-ASCII or unreadable one gives
// ".". Cannot fail.
void LoadFormatSettings();

}  // namespace heliopos
