// heliopos-cli: the compute command of the window, for scripts and whole drawings.

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iostream>
#include <ostream>
#include <span>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "cli/FileOutput.h"
#include "cli/Input.h"
#include "computation/ArithmeticMode.h"
#include "computation/FormatSettings.h"

namespace {

constexpr std::string_view kUsage =
    "usage: heliopos-cli R L0 b0 P Vz Q | heliopos-cli < SPOTS | heliopos-cli ephemeris TIME|now"
    " | heliopos-cli spots [--exact] [FILE]  (heliopos-cli --help for more)\n";

constexpr std::string_view kHelp =
    "heliopos-cli: heliographic latitude and longitude of sunspots from a drawing\n"
    "\n"
    "  heliopos-cli [--] R L0 b0 P Vz Q\n"
    "      One spot. R: radius of the drawn disc; L0, b0: longitude and latitude of the\n"
    "      disc centre; P: position angle of the Sun's axis; Vz: the spot's distance from\n"
    "      the disc centre (same unit as R); Q: the spot's position angle. Angles in\n"
    "      degrees, P and Q counted from north through east; a decimal comma or point;\n"
    "      -3.2 is a value, not an option. Prints b<TAB>l; an error goes to standard\n"
    "      error.\n"
    "  heliopos-cli\n"
    "      Reads one spot per line from standard input, the six fields separated by tabs,\n"
    "      and writes one line per input line: b<TAB>l, or \"error: \" and the message.\n"
    "      A line longer than 1 MiB is one error line. At a terminal, Ctrl+D ends.\n"
    "  heliopos-cli ephemeris TIME | now\n"
    "      P, B0, L0, the Sun's semi-diameter and the Carrington rotation at TIME, e.g.\n"
    "      2026-12-15T10:30:00Z, 2026-12-15 10:30, 2026-12-15. TIME is UTC from 1960 and\n"
    "      UT before; \" TT\" after it means Terrestrial Time. now: the system clock.\n"
    "  heliopos-cli ephemeris --from TIME --to TIME [--step 1d|6h|30m|10s]\n"
    "      A yearbook table: time, P, B0, L0, S and CR, tab-separated with a header,\n"
    "      one row per step (1d when not given).\n"
    "  heliopos-cli spots [--exact] [--] [FILE]\n"
    "      Reduces a whole drawing: a table with a header line (R, Vz, Q, time, optional\n"
    "      P, b0, L0, S, name, and columns of your own), from FILE or standard input.\n"
    "      Tab-, semicolon- or comma-separated, as the header shows; fields may be quoted\n"
    "      as spreadsheets quote them (\"250,3\" in a comma-separated table). Writes\n"
    "      name, time, b, l, CMD (l - L0), the P, B0, L0 used, error, then your own\n"
    "      columns unchanged, one row per spot as it is read, in the input's dialect.\n"
    "      P, b0 and L0 given in a row override the ephemeris; a table that has all\n"
    "      three columns needs no time. --exact corrects for the Sun's apparent\n"
    "      semi-diameter S (arc minutes, from the ephemeris or an S column). An A column\n"
    "      (the spot's area, in R's unit squared) adds area after CMD: millionths of the\n"
    "      hemisphere, corrected for foreshortening.\n"
    "  heliopos-cli groups [--exact] [--srs FILE] [FILE...]\n"
    "      One row per group and time: n, b, l, CMD, LL, area, class, check, noaa, from\n"
    "      spot tables with group, n, class and A (area) columns.\n"
    "  heliopos-cli count [--exact] [--k K] [FILE...]\n"
    "      The day's numbers per observation: g, f, R = 10g + f, and each hemisphere's.\n"
    "  heliopos-cli srs [--part I|IA|II] FILE...\n"
    "      The regions of NOAA's Solar Region Summaries, one row each.\n"
    "  heliopos-cli report --format aavso|baa|ceslopol|csv [--observer CODE] [--k K]\n"
    "      [--month YYYY-MM] [--srs FILE]... [--plot FILE.svg] FILE...\n"
    "      A month's report in the layout of the observer's network.\n"
    "  heliopos-cli butterfly FILE... -o FILE.svg\n"
    "      The latitude of every group against time.\n"
    "  heliopos-cli -h | --help | --version\n"
    "\n"
    "Results use the decimal separator of the numeric locale (LC_ALL, LC_NUMERIC, LANG).\n"
    "\n"
    "Exit status:\n"
    "  0  everything was read, computed and written\n"
    "  1  some spots, lines or rows failed (each says why), or a table's header is bad\n"
    "  2  usage error\n"
    "  3  input or output error: a file or standard input that cannot be read, output\n"
    "     that cannot be written (a full disk); the message names the file and the reason\n"
    "\n"
    "Example:\n"
    "  $ heliopos-cli 120 250,3 -3,2 -18.5 60,4 45,7\n"
    "  9.82\t222.92\n";

}  // namespace

int main(int argc, char* argv[]) {
  // A reader that has gone (heliopos-cli spots big.tsv | head) ends the program quietly,
  // as it ends other Unix tools, even when whoever started it ignored the signal.
#ifdef SIGPIPE
  std::signal(SIGPIPE, SIG_DFL);
#endif
  heliopos::SetArithmeticMode();
  heliopos::LoadFormatSettings();
  std::ios::sync_with_stdio(false);

  using namespace heliopos::cli;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  // "--" before the fields: what follows is values, whatever it looks like.
  const bool optionsEnded = !args.empty() && args[0] == "--";
  if (optionsEnded) args.erase(args.begin());
  std::span<const std::string_view> rest(args);
  if (!rest.empty()) rest = rest.subspan(1);

  TFileOutputBuffer outBuffer(STDOUT_FILENO);
  std::ostream out(&outBuffer);
  TFileInput standardInput;

  int status = kExitUsage;
  if (args.empty()) {
    status = RunBatch(standardInput, out, std::cerr);
  } else if (!optionsEnded && args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kHelp;
    status = kExitSuccess;
  } else if (!optionsEnded && args.size() == 1 && args[0] == "--version") {
    out << "heliopos-cli " HELIOPOS_VERSION "\n";
    status = kExitSuccess;
  } else if (!optionsEnded && args[0] == "ephemeris") {
    status = RunEphemeris(rest, out, std::cerr);
  } else if (!optionsEnded && args[0] == "spots") {
    status = RunSpots(rest, standardInput, out, std::cerr);
  } else if (!optionsEnded && args[0] == "groups") {
    status = RunGroups(rest, standardInput, out, std::cerr);
  } else if (!optionsEnded && args[0] == "count") {
    status = RunCount(rest, standardInput, out, std::cerr);
  } else if (!optionsEnded && args[0] == "srs") {
    status = RunSrs(rest, standardInput, out, std::cerr);
  } else if (!optionsEnded && args[0] == "report") {
    status = RunReport(rest, standardInput, out, std::cerr);
  } else if (!optionsEnded && args[0] == "butterfly") {
    status = RunButterfly(rest, standardInput, out, std::cerr);
  } else if (args.size() == 6) {
    status = RunCompute(args, out, std::cerr);
  } else {
    std::cerr << kUsage;
  }

  out.flush();
  if (outBuffer.Error() != 0) {
    // A closed pipe with SIGPIPE blocked: the reader has gone, nobody to tell.
    if (outBuffer.Error() != EPIPE) {
      std::cerr << "heliopos-cli: cannot write to standard output: "
                << std::strerror(outBuffer.Error()) << '\n';
    }
    return kExitInputOutput;
  }
  return status;
}
