// heliopos-measure.exe: positions of sunspots from drawings and photographs, on Windows.

#include "measure/win32/Program.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  return heliopos::measure::win32::RunProgram(instance, show);
}
