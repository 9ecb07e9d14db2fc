#include "measure/win32/Settings.h"

#include "measure/win32/Texts.h"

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

namespace {

// The registry key and value name of a preference's key.
std::pair<std::wstring, std::wstring> KeyAndValue(const std::string& key) {
  std::wstring folder = kKey;
  std::wstring name = Widen(key);
  const std::size_t slash = name.find_last_of(L'/');
  if (slash != std::wstring::npos) {
    std::wstring below = name.substr(0, slash);
    for (wchar_t& c : below) {
      if (c == L'/') c = L'\\';
    }
    folder += L"\\" + below;
    name = name.substr(slash + 1);
  }
  return {folder, name};
}

class TRegistryPreferences : public TPreferences {
public:
  std::optional<std::string> Read(const std::string& key) const override {
    const auto [folder, name] = KeyAndValue(key);
    wchar_t buffer[1024];
    DWORD got = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, folder.c_str(), name.c_str(), RRF_RT_REG_SZ, nullptr, buffer, &got) !=
        ERROR_SUCCESS) {
      return std::nullopt;
    }
    return Narrow(buffer);
  }
  void Write(const std::string& key, const std::string& value) override {
    const auto [folder, name] = KeyAndValue(key);
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, folder.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS) {
      return;
    }
    const std::wstring text = Widen(value);
    RegSetValueExW(opened, name.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
  }
  void Remove(const std::string& key) override {
    const auto [folder, name] = KeyAndValue(key);
    RegDeleteKeyValueW(HKEY_CURRENT_USER, folder.c_str(), name.c_str());
  }
};

}  // namespace

std::unique_ptr<TPreferences> RegistryPreferences() { return std::make_unique<TRegistryPreferences>(); }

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
