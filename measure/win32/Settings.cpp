#include "measure/win32/Settings.h"

namespace heliopos::measure::win32 {

namespace {

constexpr wchar_t kKey[] = L"Software\\heliopos\\heliopos-measure";

bool Read(const wchar_t* name, DWORD type, void* data, DWORD size, DWORD* got) {
  DWORD actualType = 0;
  *got = size;
  return RegGetValueW(HKEY_CURRENT_USER, kKey, name, type == REG_SZ ? RRF_RT_REG_SZ : RRF_RT_REG_BINARY, &actualType,
                      data, got) == ERROR_SUCCESS;
}

void Write(const wchar_t* name, DWORD type, const void* data, DWORD size) {
  HKEY key = nullptr;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS) {
    return;
  }
  RegSetValueExW(key, name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(key);
}

}  // namespace

std::wstring ReadSettingText(const wchar_t* name) {
  wchar_t buffer[1024];
  DWORD got = 0;
  if (!Read(name, REG_SZ, buffer, sizeof buffer, &got)) return {};
  return buffer;
}

void WriteSettingText(const wchar_t* name, const std::wstring& value) {
  Write(name, REG_SZ, value.c_str(), static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

std::optional<WINDOWPLACEMENT> ReadWindowPlacement() {
  WINDOWPLACEMENT placement{};
  DWORD got = 0;
  if (!Read(L"WindowPlacement", REG_BINARY, &placement, sizeof placement, &got) || got != sizeof placement ||
      placement.length != sizeof placement) {
    return std::nullopt;
  }
  return placement;
}

void WriteWindowPlacement(const WINDOWPLACEMENT& placement) {
  Write(L"WindowPlacement", REG_BINARY, &placement, sizeof placement);
}

}  // namespace heliopos::measure::win32
