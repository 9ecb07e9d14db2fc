#pragma once
// The measuring program's main window on Windows.

#include <windows.h>

#include <string>

namespace heliopos::measure::win32 {

// Shows the main window, with file (UTF-8, may be empty) opened in it, and runs the
// message loop until the window is closed. Returns the exit status.
int RunMainFrame(HINSTANCE instance, int show, const std::string& file);

}  // namespace heliopos::measure::win32
