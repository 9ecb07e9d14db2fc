#include "cli/Usage.h"

namespace heliopos::cli {

namespace {

constexpr std::string_view kSynopses[] = {
    kComputeSynopsis,
    kBatchSynopsis,
    kEphemerisSynopsis,
    kSpotsSynopsis,
    kGroupsSynopsis,
    kCountSynopsis,
    kSrsSynopsis,
    kReportSynopsis,
    kButterflySynopsis,
};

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
  for (std::string_view synopsis : kSynopses) {
    usage += usage.empty() ? "usage: " : "       ";
    usage += synopsis;
    usage += '\n';
  }
  usage += "heliopos-cli --help describes each\n";
  return usage;
}

}  // namespace heliopos::cli
