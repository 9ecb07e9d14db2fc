#pragma once
// The application frame: what runs before the main block, and the process-wide settings
// the computation depends on.

#include <string>
#include <string_view>

namespace heliopos {

// The application title from the executable's path: the directory removed, everything
// from the first "." cut off, every character after the first in lower case, the first
// as it is. "/opt/bin/HELIOPOS.BIN" gives "Heliopos".
std::string ApplicationTitle(std::string_view executablePath);

// Start-up, in this order: the arithmetic mode, the decimal separator of the regional
// settings, then the application object (forms::Application) with its title and icon;
// the separator is reloaded whenever the toolkit announces changed regional settings.
// Without any display to show the window on, it says so on standard error and ends the
// process with status 1.
void StartUp(int& argc, char** argv);

}  // namespace heliopos
