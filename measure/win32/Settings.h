#pragma once
// What the program remembers between runs, and nothing else: the last folder, the
// window's placement. Kept under HKCU\Software\heliopos\heliopos-measure only.

#include <windows.h>

#include <optional>
#include <string>

namespace heliopos::measure::win32 {

std::wstring ReadSettingText(const wchar_t* name);
void WriteSettingText(const wchar_t* name, const std::wstring& value);

std::optional<WINDOWPLACEMENT> ReadWindowPlacement();
void WriteWindowPlacement(const WINDOWPLACEMENT& placement);

}  // namespace heliopos::measure::win32
