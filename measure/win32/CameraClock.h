#pragma once
// The camera clock's question (the document's CameraOffset ask): a prompt and a field of
// hours. The document decides the words, reads the hours and remembers them.

#include <windows.h>

#include <string>

#include <optional>

namespace heliopos::measure::win32 {

// The text typed in the hours field, or none when the observer cancelled.
std::optional<std::wstring> AskCameraHours(HWND owner, const std::wstring& title, const std::wstring& prompt,
                                           const std::wstring& offered);

}  // namespace heliopos::measure::win32
