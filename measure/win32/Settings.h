#pragma once
// What the program remembers between runs, and nothing else: the last folder, the
// window's placement. Kept under HKCU\Software\heliopos\heliopos-measure only.

#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "measure/core/document/Preferences.h"

namespace heliopos::measure::win32 {

std::wstring ReadSettingText(const wchar_t* name);
void WriteSettingText(const wchar_t* name, const std::wstring& value);

// The core's preferences (measure/core/document/Preferences.h) in the registry: a key
// "camera/utcOffsetMinutes" is the value utcOffsetMinutes of the key camera below the
// program's.
std::unique_ptr<TPreferences> RegistryPreferences();

std::optional<WINDOWPLACEMENT> ReadWindowPlacement();
void WriteWindowPlacement(const WINDOWPLACEMENT& placement);

}  // namespace heliopos::measure::win32
