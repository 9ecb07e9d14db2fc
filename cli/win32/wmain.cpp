// heliopos-cli's entry point on Windows. The C runtime hands main its arguments in the
// system's ANSI code page, where a "č" in a spot name or a quoted field is lost; here
// they are read as UTF-16 and passed on to main (cli/main.cpp) as UTF-8, the encoding
// every text of the program is in.
//
// Line ends: standard input and output stay in the C runtime's text mode, as in the
// usual Windows console tools: CRLF or LF lines are read alike, and every line written
// ends in CRLF.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "win32/Utf16.h"

int main(int argc, char* argv[]);

namespace {

UINT g_consoleOutputCodePage = 0;

void RestoreConsoleOutputCodePage() { SetConsoleOutputCP(g_consoleOutputCodePage); }

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  // A console shows the UTF-8 output as UTF-8 while the program runs; its own code page
  // comes back at exit. Pipes and files get the bytes unchanged either way.
  DWORD mode = 0;
  if (GetConsoleMode(GetStdHandle(STD_OUTPUT_HANDLE), &mode) ||
      GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode)) {
    g_consoleOutputCodePage = GetConsoleOutputCP();
    if (SetConsoleOutputCP(CP_UTF8)) std::atexit(RestoreConsoleOutputCodePage);
  }

  std::vector<std::string> arguments;
  arguments.reserve(static_cast<std::size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(heliopos::win32::Narrow(argv[i]));
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  // main holds the program; this entry point only converts its arguments.
  return main(argc, pointers.data());
}
