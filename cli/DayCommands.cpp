// heliopos-cli groups and count: the groups of each observation with their classes, and
// the day's numbers g, f and R.

#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Usage.h"
#include "cli/DayInput.h"
#include "cli/WholeInput.h"
#include "computation/NumberText.h"
#include "observing/noaa/RegionFileDay.h"
#include "observing/noaa/RegionMatching.h"
#include "observing/reports/ObserverProfile.h"
#include "observing/tables/FixedText.h"

namespace heliopos::cli {

namespace {


struct TDayOptions {
  TReduction reduction = TReduction::Drawing;
  std::string_view srsFile;
  bool haveSrs = false;
  bool haveK = false;
  double k = 1.0;
  std::vector<std::string_view> files;
};

// Reads the options both commands share; false on a usage error.
bool ReadDayOptions(std::span<const std::string_view> args, bool allowSrs, bool allowK,
                    TDayOptions& options, std::ostream& err) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "--exact") {
      options.reduction = TReduction::Exact;
    } else if (!optionsEnded && allowSrs && arg == "--srs" && i + 1 < args.size()) {
      options.srsFile = args[++i];
      options.haveSrs = true;
    } else if (!optionsEnded && allowK && arg == "--k" && i + 1 < args.size()) {
      try {
        options.k = TextToNumber(args[++i]);
      } catch (const Exception& error) {
        err << "heliopos-cli: --k: " << WithFullStop(error.Message()) << '\n';
        return false;
      }
      if (const std::string problem = PersonalFactorProblem(options.k); !problem.empty()) {
        err << "heliopos-cli: --k: " << problem << ".\n";
        return false;
      }
      options.haveK = true;
    } else if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      options.files.push_back(arg);
    } else {
      return false;
    }
  }
  return true;
}

void AppendField(std::string& out, std::string_view text) {
  // Tab-separated output: a tab or a line end inside a name would split the row.
  for (char ch : text) out += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
}

}  // namespace

int RunGroups(std::span<const std::string_view> args, TInput& standardInput, std::ostream& out,
              std::ostream& err) {
  TDayOptions options;
  if (!ReadDayOptions(args, true, false, options, err)) {
    err << UsageLine(kGroupsSynopsis);
    return kExitUsage;
  }
  std::vector<TRegionPlace> regions;
  double regionsJulianDay = 0;
  if (options.haveSrs) {
    try {
      const TSolarRegionSummary summary =
          ReadSolarRegionSummary(ReadWholeFile(options.srsFile, standardInput));
      regions = RegionPlaces(summary);
      regionsJulianDay = summary.validJulianDay;
    } catch (const Exception& error) {
      err << "heliopos-cli: " << QuotedExcerpt(options.srsFile) << ": "
          << WithFullStop(error.Message()) << '\n';
      return kExitInputOutput;
    }
  }
  TDayInput input = ReadDayInput(options.files, options.reduction, standardInput, err);
  if (input.status != 0) return input.status;

  std::string text = "time\tgroup\tn\tb\tl\tCMD\tLL\tarea\tarea_msd\tclass\tcheck\tnoaa\n";
  for (TObservation& observation : input.observations) {
    // A region file of another day: said once per observation, and on each group's check.
    const TRegionFileGap gap = options.haveSrs ? RegionFileGap(regionsJulianDay, observation.julianDay)
                                               : TRegionFileGap{};
    if (!gap.warning.empty()) {
      err << "heliopos-cli: " << QuotedExcerpt(options.srsFile) << ": warning: "
          << RegionFileGapSentence(gap, QuotedExcerpt(observation.time)) << ".\n";
    }
    for (TGroupSummary& group : observation.groups) {
      if (!gap.warning.empty()) {
        if (!group.check.empty()) group.check += "; ";
        group.check += gap.warning;
      }
      if (options.haveSrs && gap.used) {
        const TRegionMatch match = MatchRegion(regions, group.b, group.l, observation.julianDay,
                                               group.longitudeExtent);
        if (match.found) {
          group.noaa = std::to_string(match.number);
        } else {
          if (!group.check.empty()) group.check += "; ";
          group.check += "no NOAA region within " + NumberToFixedText(match.tolerance, 1) +
                         " deg";
        }
      }
      AppendField(text, observation.time);
      text += '\t';
      AppendField(text, group.name);
      text += '\t' + std::to_string(group.spots);
      text += '\t' + NumberToText(group.b);
      text += '\t' + LongitudeToFixedText(group.l, 2);
      text += '\t' + NumberToText(group.CMD);
      text += '\t' + NumberToFixedText(group.longitudeExtent, 1);
      text += '\t';
      if (group.area) text += NumberToFixedText(*group.area, 0);
      text += '\t';
      if (group.areaMsd) text += NumberToFixedText(*group.areaMsd, 0);
      text += '\t' + group.className + '\t';
      AppendField(text, group.check);
      text += '\t' + group.noaa + '\n';
    }
  }
  out << text;
  out.flush();
  if (!out) return kExitInputOutput;
  return input.rowsFailed ? kExitSomeFailed : kExitSuccess;
}

int RunCount(std::span<const std::string_view> args, TInput& standardInput, std::ostream& out,
             std::ostream& err) {
  TDayOptions options;
  if (!ReadDayOptions(args, false, true, options, err)) {
    err << UsageLine(kCountSynopsis);
    return kExitUsage;
  }
  TDayInput input = ReadDayInput(options.files, options.reduction, standardInput, err);
  if (input.status != 0) return input.status;

  std::string text = "time\tg\tf\tR\tgN\tfN\tRN\tgS\tfS\tRS";
  text += options.haveK ? "\tkR\n" : "\n";
  for (const TObservation& observation : input.observations) {
    const TDayCount c = CountObservation(observation);
    AppendField(text, observation.time);
    for (long value : {c.g, c.f, c.R, c.gN, c.fN, c.RN, c.gS, c.fS, c.RS}) {
      text += '\t' + std::to_string(value);
    }
    if (options.haveK) text += '\t' + NumberToFixedText(options.k * static_cast<double>(c.R), 1);
    text += '\n';
  }
  out << text;
  out.flush();
  if (!out) return kExitInputOutput;
  return input.rowsFailed ? kExitSomeFailed : kExitSuccess;
}

}  // namespace heliopos::cli
