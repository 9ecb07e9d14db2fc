#pragma once
// heliopos-measure's command line read into what to do, the same for the Linux and the
// Windows program:
//   heliopos-measure [FILE]           the window, with an image or a saved measurement
//   heliopos-measure --template TIME --diameter MM -o FILE [--projection] [--step DEG]
//                                     a drawing template, with no window
//   heliopos-measure --help | --version

#include <string>
#include <vector>

namespace heliopos::measure {

struct TCommandLine {
  enum class TAction { Window, Template, Help, Version, Error } action = TAction::Window;
  std::string file;           // the window's file, or the template's output
  std::string time;           // --template
  double diameterMm = 150;    // --diameter
  bool projection = false;    // --projection
  int stepDegrees = 10;       // --step
  std::string error;          // what is wrong, for TAction::Error
};

// Reads the arguments after the program name. Never raises: a bad line is TAction::Error.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints, and a bad command line after its error.
extern const char* const kCommandLineUsage;

}  // namespace heliopos::measure
