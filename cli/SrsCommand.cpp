// heliopos-cli srs [--part I|IA|II] FILE...: NOAA's Solar Region Summaries as a table.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/WholeInput.h"
#include "computation/NumberText.h"
#include "observing/Angles.h"
#include "observing/noaa/SolarRegionSummary.h"
#include "observing/sun/SolarEphemeris.h"
#include "observing/tables/FixedText.h"

namespace heliopos::cli {

namespace {

constexpr std::string_view kUsage = "usage: heliopos-cli srs [--part I|IA|II] [--] FILE...\n";

std::string WholeText(long value) { return value < 0 ? std::string() : std::to_string(value); }

}  // namespace

int RunSrs(std::span<const std::string_view> args, TInput& standardInput, std::ostream& out,
           std::ostream& err) {
  TSrsPart part = TSrsPart::Spots;
  std::vector<std::string_view> files;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "--part" && i + 1 < args.size()) {
      const std::string_view name = args[++i];
      if (name == "I") part = TSrsPart::Spots;
      else if (name == "IA") part = TSrsPart::Plages;
      else if (name == "II") part = TSrsPart::Returns;
      else {
        err << kUsage;
        return kExitUsage;
      }
    } else if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      files.push_back(arg);
    } else {
      err << kUsage;
      return kExitUsage;
    }
  }
  if (files.empty()) {
    err << kUsage;
    return kExitUsage;
  }

  int status = kExitSuccess;
  out << "number\ttime\tb\tl\tCMD\tLo\tarea\tZ\tLL\tNN\tmagtype\n";
  for (std::string_view file : files) {
    const std::string shownName = file == "-" ? "standard input" : QuotedExcerpt(file);
    TSolarRegionSummary summary;
    double L0 = 0.0;
    try {
      summary = ReadSolarRegionSummary(ReadWholeFile(file, standardInput));
      const TInstant instant{summary.validJulianDay, CivilTimeScaleAt(summary.validJulianDay)};
      L0 = SolarOrientationAt(instant).L0;
    } catch (const EInputError& error) {
      err << "heliopos-cli: " << error.Message() << '\n';
      status = kExitInputOutput;
      continue;
    } catch (const Exception& error) {
      err << "heliopos-cli: " << shownName << ": " << WithFullStop(error.Message()) << '\n';
      if (status == kExitSuccess) status = kExitSomeFailed;
      continue;
    }
    for (const std::string& problem : summary.problems) {
      err << "heliopos-cli: " << shownName << ": " << WithFullStop(problem) << '\n';
      if (status == kExitSuccess) status = kExitSomeFailed;
    }
    const std::string time = TimeTextFromJulianDay(summary.validJulianDay, false);
    std::string text;
    for (const TSrsRegion& region : summary.regions) {
      if (region.part != part) continue;
      text += std::to_string(region.number) + '\t' + time + '\t' + NumberToFixedText(region.b, 0);
      text += '\t';
      if (region.hasCmd) text += LongitudeToFixedText(LongitudeIn0To360(L0 + region.CMD), 2);
      text += '\t';
      if (region.hasCmd) text += NumberToFixedText(region.CMD, 0);
      text += '\t' + NumberToFixedText(region.Lo, 0);
      text += '\t' + WholeText(region.area) + '\t' + region.Z + '\t' + WholeText(region.LL) +
              '\t' + WholeText(region.NN) + '\t' + region.magType + '\n';
    }
    out << text;
    out.flush();
    if (!out) return kExitInputOutput;
  }
  return status;
}

}  // namespace heliopos::cli
