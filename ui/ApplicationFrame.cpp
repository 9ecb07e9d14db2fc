// The application frame's start-up.

#include "ui/ApplicationFrame.h"

#include "computation/ArithmeticMode.h"
#include "computation/FormatSettings.h"
#include "forms/Forms.h"

#include <cstdio>
#include <cstdlib>

namespace heliopos {

namespace {

// Bytes of the first UTF-8 character of text (1 for an invalid lead byte).
std::size_t FirstCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const auto lead = static_cast<unsigned char>(text.front());
  std::size_t length = 1;
  if (lead >= 0xF0) {
    length = 4;
  } else if (lead >= 0xE0) {
    length = 3;
  } else if (lead >= 0xC0) {
    length = 2;
  }
  return length <= text.size() ? length : text.size();
}

}  // namespace

// What ends the directory part of a path: on Windows a backslash, a slash or the colon
// of a drive ("C:heliopos.exe").
#if defined(_WIN32)
constexpr std::string_view kDirectorySeparators = "\\/:";
#else
constexpr std::string_view kDirectorySeparators = "/";
#endif

std::string ApplicationTitle(std::string_view executablePath) {
  std::string_view name = executablePath;
  if (const std::size_t slash = name.find_last_of(kDirectorySeparators);
      slash != std::string_view::npos) {
    name.remove_prefix(slash + 1);
  }
  if (const std::size_t dot = name.find('.'); dot != std::string_view::npos) {
    name = name.substr(0, dot);
  }
  const std::size_t first = FirstCharacterLength(name);
  return std::string(name.substr(0, first)) + forms::LowerCase(name.substr(first));
}

void StartUp(int& argc, char** argv) {
  SetArithmeticMode();
  LoadFormatSettings();

  if (!forms::DisplayAvailable()) {
    std::fputs("heliopos: no display available (DISPLAY is not set); "
               "start it from a graphical session\n",
               stderr);
    std::exit(1);
  }
  // The application object lives as long as the process; Run frees its forms and the
  // toolkit when the main window has closed.
  auto* application = new forms::TApplication(argc, argv);
  application->SetTitle(ApplicationTitle(application->ExeName()));
  application->SetIcon("MAINICON");
  application->OnSettingChange = [] { LoadFormatSettings(); };
}

}  // namespace heliopos
