#pragma once
// heliopos-measure's command line:
//   heliopos-measure [FILE]           the window, with an image or a saved measurement
//   heliopos-measure --template TIME --diameter MM -o FILE [--projection] [--step DEG]
//                                     a drawing template, PDF or SVG, with no window
//   heliopos-measure --help | --version

#include <string>
#include <vector>

class QCoreApplication;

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

// The program's texts in the language of the user's locale (Czech, or English when there
// is no translation), and Qt's own texts, installed on the application.
void InstallTranslations(QCoreApplication& app);

// The whole program: the template without any window (it runs with no display), or the
// window. Returns the exit status: 0 done, 1 the template's request was refused (the
// time, the diameter, the step), 2 a bad command line, 3 the template's file could not be
// written (the system's reason is printed; an old file is left as it was).
int RunMeasure(int argc, char** argv);

}  // namespace heliopos::measure
