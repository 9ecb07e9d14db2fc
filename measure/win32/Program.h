#pragma once
// heliopos-measure.exe as a whole: the command line read as on Linux, then the drawing
// template without any window, the help, or the window.

#include <windows.h>

namespace heliopos::measure::win32 {

// Runs the program. Returns the exit status: 0 done, 1 the template's request was refused,
// 2 a bad command line, 3 the template's file could not be written.
int RunProgram(HINSTANCE instance, int show);

}  // namespace heliopos::measure::win32
