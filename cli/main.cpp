// heliopos-cli: the compute command of the window, for scripts and whole drawings.

#include <iostream>
#include <span>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "computation/ArithmeticMode.h"
#include "computation/FormatSettings.h"

namespace {

constexpr std::string_view kUsage =
    "usage: heliopos-cli R L0 b0 P Vz Q | heliopos-cli < SPOTS | heliopos-cli ephemeris TIME"
    " | heliopos-cli spots [--exact] [FILE]  (heliopos-cli --help for more)\n";

constexpr std::string_view kHelp =
    "heliopos-cli: heliographic latitude and longitude of sunspots from a drawing\n"
    "\n"
    "  heliopos-cli R L0 b0 P Vz Q\n"
    "      One spot. R: radius of the drawn disc; L0, b0: longitude and latitude of the\n"
    "      disc centre; P: position angle of the Sun's axis; Vz: the spot's distance from\n"
    "      the disc centre (same unit as R); Q: the spot's position angle. Angles in\n"
    "      degrees; a decimal comma or point; -3.2 is a value, not an option.\n"
    "      Prints b<TAB>l; an error goes to standard error with exit status 1.\n"
    "  heliopos-cli\n"
    "      Reads one spot per line from standard input, the six fields separated by tabs,\n"
    "      and writes one line per input line: b<TAB>l, or \"error: \" and the message.\n"
    "      Exit status 1 when any line failed.\n"
    "  heliopos-cli ephemeris TIME\n"
    "      P, B0, L0, the Sun's semi-diameter and the Carrington rotation at TIME (UTC,\n"
    "      e.g. 2026-12-15T10:30:00Z, 2026-12-15 10:30, 2026-12-15; \" TT\" after it for\n"
    "      Terrestrial Time).\n"
    "  heliopos-cli spots [--exact] [FILE]\n"
    "      Reduces a whole drawing: a tab- or semicolon-separated table with a header line\n"
    "      (R, Vz, Q, time, optional P, b0, L0, S, name), from FILE or standard input.\n"
    "      P, b0 and L0 given in a row override the ephemeris; a table that has all\n"
    "      three columns needs no time. --exact corrects for the Sun's apparent\n"
    "      semi-diameter S (arc minutes, from the ephemeris or an S column).\n"
    "  heliopos-cli --help | --version\n"
    "\n"
    "Results use the decimal separator of the numeric locale (LC_ALL, LC_NUMERIC, LANG).\n"
    "\n"
    "Example:\n"
    "  $ heliopos-cli 120 250,3 -3,2 -18.5 60,4 45,7\n"
    "  9.82\t222.92\n";

}  // namespace

int main(int argc, char* argv[]) {
  heliopos::SetArithmeticMode();
  heliopos::LoadFormatSettings();
  std::ios::sync_with_stdio(false);

  using namespace heliopos::cli;
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  std::span<const std::string_view> rest(args);
  if (!rest.empty()) rest = rest.subspan(1);

  int status = 2;
  if (args.empty()) {
    status = RunBatch(std::cin, std::cout);
  } else if (args.size() == 1 && args[0] == "--help") {
    std::cout << kHelp;
    status = 0;
  } else if (args.size() == 1 && args[0] == "--version") {
    std::cout << "heliopos-cli " HELIOPOS_VERSION "\n";
    status = 0;
  } else if (args[0] == "ephemeris") {
    status = RunEphemeris(rest, std::cout, std::cerr);
  } else if (args[0] == "spots") {
    status = RunSpots(rest, std::cin, std::cout, std::cerr);
  } else if (args.size() == 6) {
    status = RunCompute(args, std::cout, std::cerr);
  } else {
    std::cerr << kUsage;
  }

  std::cout.flush();
  if (!std::cout) {
    std::cerr << "heliopos-cli: cannot write to standard output\n";
    return 1;
  }
  return status;
}
