#include "cli/Usage.h"

#include <algorithm>

namespace heliopos::cli {

namespace {

// Each command: its synopsis, and what it does for the help.
struct TCommandText {
  std::string_view synopsis;
  std::string_view description;
};

constexpr TCommandText kCommands[] = {
    {kComputeSynopsis,
     "      One spot. R: radius of the drawn disc; L0, b0: longitude and latitude of the\n"
     "      disc centre; P: position angle of the Sun's axis; Vz: the spot's distance from\n"
     "      the disc centre (same unit as R); Q: the spot's position angle. Angles in\n"
     "      degrees, P and Q counted from north through east; a decimal comma or point;\n"
     "      -3.2 is a value, not an option, and a -- before the fields is allowed. Prints\n"
     "      b<TAB>l; an error goes to standard error.\n"},
    {kBatchSynopsis,
     "      Reads one spot per line from standard input, the six fields separated by tabs,\n"
     "      and writes one line per input line: b<TAB>l, or \"error: \" and the message.\n"
     "      A line longer than 1 MiB is one error line. At a terminal, Ctrl+D ends.\n"},
    {kEphemerisSynopsis,
     "      P, B0, L0, the Sun's semi-diameter and the Carrington rotation at TIME, e.g.\n"
     "      2026-12-15T10:30:00Z, 2026-12-15 10:30, 2026-12-15. TIME is UTC from 1960 and\n"
     "      UT before; \" TT\" after it means Terrestrial Time. now: the system clock.\n"
     "      With --from and --to, a yearbook table: time, P, B0, L0, S and CR,\n"
     "      tab-separated with a header, one row per STEP (1d, 6h, 30m, 10s; 1d when not\n"
     "      given).\n"},
    {kSpotsSynopsis,
     "      Reduces a whole drawing: a table with a header line (R, Vz, Q, time, optional\n"
     "      P, b0, L0, S, name, and columns of your own), from FILE or standard input.\n"
     "      Tab-, semicolon- or comma-separated, as the header shows; fields may be quoted\n"
     "      as spreadsheets quote them (\"250,3\" in a comma-separated table). Writes\n"
     "      name, time, b, l, CMD (l - L0), the P, B0, L0 used, error, then your own\n"
     "      columns unchanged, one row per spot as it is read, with the input's\n"
     "      separator and quoting. A semicolon- or comma-separated table (a spreadsheet's)\n"
     "      comes back in its own dialect: the decimal mark of its numbers (the first\n"
     "      number with a point or comma decides; whole numbers only: the locale's), the\n"
     "      line ends of its header, and its byte order mark. A tab-separated one gets LF\n"
     "      line ends, no byte order mark and the locale's decimal separator.\n"
     "      P, b0 and L0 given in a row override the ephemeris; a table that has all\n"
     "      three columns needs no time. --exact corrects for the Sun's apparent\n"
     "      semi-diameter S (arc minutes, from the ephemeris or an S column). An A column\n"
     "      (the spot's area, in R's unit squared) adds area after CMD: millionths of the\n"
     "      hemisphere, corrected for foreshortening.\n"},
    {kGroupsSynopsis,
     "      One row per group and time: n, b, l, CMD, LL, area, class, check, noaa, from\n"
     "      spot tables with group, n, class and A (area) columns.\n"},
    {kCountSynopsis,
     "      The day's numbers per observation: g, f, R = 10g + f, and each hemisphere's.\n"},
    {kSrsSynopsis,
     "      The regions of NOAA's Solar Region Summaries, one row each.\n"},
    {kReportSynopsis,
     "      A month's report in the layout of the observer's network.\n"},
    {kButterflySynopsis,
     "      The latitude of every group against time.\n"},
    {kTrackSynopsis,
     "      Follows the groups from day to day by the Sun's differential rotation: one\n"
     "      row per group and time with its track (\"2026-12-03 N1\") and passage; NOAA\n"
     "      numbers from --srs decide between candidates. --summary: one row per track\n"
     "      (first and last seen, central-meridian passages, largest area and class).\n"},
    {kRotationSynopsis,
     "      Fits the sidereal rotation omega(b) = A + B sin^2 b (+ C sin^4 b) to the\n"
     "      tracks, by spot where the name column follows a spot, else by the group's\n"
     "      centre; names the outliers; --plot draws the rates and the laws.\n"},
    {kSynopticSynopsis,
     "      Draws the synoptic chart of a Carrington rotation (by default the one with\n"
     "      the most observations): each group where it crossed the central meridian.\n"},
};

constexpr std::string_view kHelpHeading =
    "heliopos-cli: heliographic latitude and longitude of sunspots from a drawing\n"
    "\n"
    "Usage:\n";

constexpr std::string_view kHelpEnding =
    "  heliopos-cli -h | --help | --version\n"
    "\n"
    "Results use the decimal separator of the numeric locale (LC_ALL, LC_NUMERIC, LANG),\n"
    "but for a spreadsheet's table given to spots, which keeps its own.\n"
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

// "  " and the synopsis; its further lines, indented in Usage.h under the "usage: " of a
// usage line, are indented here under the help's own two spaces.
std::string HelpSynopsis(std::string_view synopsis) {
  std::string text = "  ";
  for (std::size_t start = 0; start < synopsis.size();) {
    const std::size_t end = std::min(synopsis.find('\n', start), synopsis.size());
    std::string_view line = synopsis.substr(start, end - start);
    if (start > 0) {
      const std::size_t indent = line.find_first_not_of(' ');
      line.remove_prefix(indent == std::string_view::npos ? line.size() : indent);
      text += "\n      ";
    }
    text += line;
    start = end + 1;
  }
  return text + "\n";
}

}  // namespace

std::string UsageLine(std::string_view synopsis, std::string_view note) {
  std::string line = "usage: ";
  line += synopsis;
  if (!note.empty()) {
    line += "  (";
    line += note;
    line += ')';
  }
  line += '\n';
  return line;
}

std::string ProgramUsage() {
  std::string usage;
  for (const TCommandText& command : kCommands) {
    usage += usage.empty() ? "usage: " : "       ";
    usage += command.synopsis;
    usage += '\n';
  }
  usage += "heliopos-cli --help describes each\n";
  return usage;
}

std::string ProgramHelp() {
  std::string help(kHelpHeading);
  for (const TCommandText& command : kCommands) {
    help += HelpSynopsis(command.synopsis);
    help += command.description;
  }
  help += kHelpEnding;
  return help;
}

}  // namespace heliopos::cli
