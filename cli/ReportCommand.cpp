// heliopos-cli report and butterfly: a month's report in a network's layout, its
// picture of the daily numbers, and the butterfly diagram of any number of months.

#include <charconv>
#include <cmath>
#include <optional>
#include <utility>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/Usage.h"
#include "cli/DayInput.h"
#include "cli/ProfileInput.h"
#include "cli/WholeInput.h"
#include "computation/NumberText.h"
#include "files/SafeFile.h"
#include "observing/noaa/RegionFileDay.h"
#include "observing/noaa/RegionMatching.h"
#include "observing/reports/MonthReport.h"
#include "observing/reports/ReportPictures.h"
#include "observing/sun/InstantText.h"

namespace heliopos::cli {

namespace {


// "2026-12" -> 2026, 12.
bool ReadMonth(std::string_view text, int& year, int& month) {
  if (text.size() != 7 || text[4] != '-') return false;
  const auto y = std::from_chars(text.data(), text.data() + 4, year);
  const auto m = std::from_chars(text.data() + 5, text.data() + 7, month);
  return y.ec == std::errc() && y.ptr == text.data() + 4 && m.ec == std::errc() &&
         m.ptr == text.data() + 7 && year >= 1800 && year <= 2200 && month >= 1 && month <= 12;
}

// The NOAA numbers of the groups, from the summary nearest in time to each observation;
// none from a summary of another week, which is named.
void MatchRegions(std::vector<TObservation>& observations,
                  const std::vector<TSolarRegionSummary>& summaries, std::ostream& err) {
  if (summaries.empty()) return;
  for (TObservation& observation : observations) {
    const TSolarRegionSummary* nearest = &summaries.front();
    for (const TSolarRegionSummary& summary : summaries) {
      if (std::fabs(summary.validJulianDay - observation.julianDay) <
          std::fabs(nearest->validJulianDay - observation.julianDay)) {
        nearest = &summary;
      }
    }
    const TRegionFileGap gap = RegionFileGap(nearest->validJulianDay, observation.julianDay);
    if (!gap.warning.empty()) {
      err << "heliopos-cli: warning: " << gap.warning << " of " << QuotedExcerpt(observation.time) << ".\n";
    }
    if (!gap.used) continue;
    const std::vector<TRegionPlace> regions = RegionPlaces(*nearest);
    for (TGroupSummary& group : observation.groups) {
      const TRegionMatch match =
          MatchRegion(regions, group.b, group.l, observation.julianDay, group.longitudeExtent);
      if (match.found) group.noaa = std::to_string(match.number);
    }
  }
}

// A report gives one observation a day, the day's first: an observation of another file
// on that day is named, so that no file's day is dropped without a word. (Later drawings
// of a day within one file are the observer's own series, and the rule is his to know.)
void NameUnreportedObservations(const std::vector<TObservation>& observations, const TMonthReport& report,
                                const std::vector<std::string>& tableNames, std::ostream& err) {
  const auto name = [&](std::size_t table) {
    return table < tableNames.size() ? tableNames[table] : std::string("standard input");
  };
  for (const TObservation& observation : observations) {
    if (MonthOfObservation(observation) != report.year * 100 + report.month) continue;
    for (const TReportDay& day : report.days) {
      const TObservation& used = day.observation;
      if (day.date != DateTextFromJulianDay(observation.julianDay)) continue;
      if (used.table == observation.table) break;
      err << "heliopos-cli: " << name(observation.table) << ": the observation of "
          << QuotedExcerpt(observation.time) << " is not in the report: the report gives one a day, "
          << QuotedExcerpt(used.time) << " of " << name(used.table) << ".\n";
      break;
    }
  }
}

}  // namespace

int RunReport(std::span<const std::string_view> args, TInput& standardInput, std::ostream& out,
              std::ostream& err) {
  std::string_view formatName, plotFile, profileFile;
  bool haveMonth = false, optionsEnded = false;
  int year = 0, month = 0;
  TReduction reduction = TReduction::Drawing;
  std::vector<std::string_view> files, srsFiles;
  // The command line's values over the profile's, in the order given.
  std::vector<std::pair<std::string, std::string>> overrides;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = !optionsEnded && i + 1 < args.size();
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (hasValue && arg == "--format") {
      formatName = args[++i];
    } else if (hasValue && arg == "--profile") {
      profileFile = args[++i];
    } else if (hasValue && arg == "--observer") {
      overrides.emplace_back("code", args[++i]);
    } else if (hasValue && arg == "--name") {
      overrides.emplace_back("name", args[++i]);
    } else if (hasValue && arg == "--station") {
      overrides.emplace_back("station.ceslopol", args[++i]);
    } else if (hasValue && arg == "--k") {
      overrides.emplace_back("k", args[++i]);
    } else if (hasValue && arg == "--set") {
      const std::string_view setting = args[++i];
      const std::size_t equals = setting.find('=');
      if (equals == std::string_view::npos) {
        err << "heliopos-cli: --set " << QuotedExcerpt(setting) << " is not KEY=VALUE.\n";
        return kExitUsage;
      }
      overrides.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
    } else if (hasValue && arg == "--plot") {
      plotFile = args[++i];
    } else if (hasValue && arg == "--srs") {
      srsFiles.push_back(args[++i]);
    } else if (hasValue && arg == "--month") {
      if (!ReadMonth(args[++i], year, month)) {
        err << "heliopos-cli: --month " << QuotedExcerpt(args[i])
            << " is not a month (expected YYYY-MM).\n";
        return kExitUsage;
      }
      haveMonth = true;
    } else if (!optionsEnded && arg == "--exact") {
      reduction = TReduction::Exact;
    } else if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      files.push_back(arg);
    } else {
      err << "heliopos-cli: report: " << QuotedExcerpt(arg)
          << (arg.starts_with("--") ? " is not an option of report, or lacks its value.\n"
                                    : " is not an option of report.\n")
          << UsageLine(kReportSynopsis);
      return kExitUsage;
    }
  }
  const std::optional<TReportFormat> format = ReportFormatNamed(formatName);
  if (!format) {
    err << "heliopos-cli: report: "
        << (formatName.empty() ? std::string("no --format: choose the network's layout")
                               : QuotedExcerpt(formatName) + " is not a report format")
        << " (aavso, baa, ceslopol or csv).\n"
        << UsageLine(kReportSynopsis);
    return kExitUsage;
  }
  TObserverProfile profile;
  if (const int status = ReadProfileInput(profileFile, standardInput, err, profile); status != 0) {
    return status;
  }
  for (const auto& [key, value] : overrides) {
    try {
      SetProfileValue(profile, key, value);
    } catch (const EProfileError& error) {
      err << "heliopos-cli: " << WithFullStop(error.Message()) << '\n';
      return kExitUsage;
    }
  }
  // Observer codes and station numbers become part of a file name and of every line.
  if (!profile.code.empty()) {
    if (const std::string problem = ObserverCodeProblem(profile.code); !problem.empty()) {
      err << "heliopos-cli: " << problem << ".\n";
      return kExitUsage;
    }
  }
  for (char ch : StationNumber(profile, "ceslopol")) {
    if (static_cast<unsigned char>(ch) <= ' ' || ch == ';' || ch == ',' || ch == '/' || ch == '\\') {
      err << "heliopos-cli: " << QuotedExcerpt(StationNumber(profile, "ceslopol"))
          << " must be a code without spaces, separators or slashes.\n";
      return kExitUsage;
    }
  }

  std::vector<TSolarRegionSummary> summaries;
  for (std::string_view srs : srsFiles) {
    try {
      summaries.push_back(ReadSolarRegionSummary(ReadWholeFile(srs, standardInput)));
    } catch (const Exception& error) {
      err << "heliopos-cli: " << QuotedExcerpt(srs) << ": " << WithFullStop(error.Message())
          << '\n';
      return kExitInputOutput;
    }
  }
  TDayInput input = ReadDayInput(files, reduction, standardInput, err);
  if (input.status != 0) return input.status;
  std::vector<TObservation>& observations = input.observations;
  MatchRegions(observations, summaries, err);

  if (!haveMonth) {
    std::set<int> months;
    for (const TObservation& observation : observations) {
      months.insert(MonthOfObservation(observation));
    }
    if (months.size() > 1) {
      err << "heliopos-cli: the measurements span " << months.size()
          << " months: choose one with --month YYYY-MM.\n";
      return kExitUsage;
    }
    if (months.empty()) {
      err << "heliopos-cli: no observations to report.\n";
      return kExitSomeFailed;
    }
    year = *months.begin() / 100;
    month = *months.begin() % 100;
  }
  TMonthReport report = SelectMonth(observations, year, month);
  if (report.days.empty()) {
    // An empty report sent to a network reads as a month without observations.
    err << "heliopos-cli: no observations in " << year << '-' << (month < 10 ? "0" : "") << month
        << ": nothing to report.\n";
    return kExitSomeFailed;
  }
  NameUnreportedObservations(observations, report, input.tableNames, err);
  report.profile = std::move(profile);

  // What the network would find: each named, and a file it would refuse is exit status 1.
  bool refused = false;
  for (const TReportProblem& problem : ReportProblems(report, *format)) {
    err << "heliopos-cli: " << (problem.refused ? "" : "warning: ") << WithFullStop(problem.message)
        << '\n';
    refused = refused || problem.refused;
  }
  std::string text;
  try {
    text = ReportText(report, *format);
  } catch (const EReportError& error) {
    err << "heliopos-cli: " << WithFullStop(error.Message()) << " Nothing is written.\n";
    return kExitSomeFailed;
  }

  if (!plotFile.empty()) {
    try {
      WriteFileSafely(std::string(plotFile), DailyNumberBarsSvg(report));
    } catch (const Exception& error) {
      err << "heliopos-cli: " << error.Message() << '\n';
      return kExitInputOutput;
    }
  }
  out << text;
  out.flush();
  if (!out) return kExitInputOutput;
  return input.rowsFailed || refused ? kExitSomeFailed : kExitSuccess;
}

int RunButterfly(std::span<const std::string_view> args, TInput& standardInput,
                 std::ostream& out, std::ostream& err) {
  std::string_view outputFile;
  bool optionsEnded = false;
  TReduction reduction = TReduction::Drawing;
  std::vector<std::string_view> files;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "-o" && i + 1 < args.size()) {
      outputFile = args[++i];
    } else if (!optionsEnded && arg == "--exact") {
      reduction = TReduction::Exact;
    } else if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      files.push_back(arg);
    } else {
      err << UsageLine(kButterflySynopsis);
      return kExitUsage;
    }
  }
  if (outputFile.empty()) {
    err << UsageLine(kButterflySynopsis);
    return kExitUsage;
  }
  TDayInput input = ReadDayInput(files, reduction, standardInput, err);
  if (input.status != 0) return input.status;
  try {
    WriteFileSafely(std::string(outputFile), ButterflySvg(input.observations));
  } catch (const Exception& error) {
    err << "heliopos-cli: " << error.Message() << '\n';
    return kExitInputOutput;
  }
  out.flush();
  return input.rowsFailed ? kExitSomeFailed : kExitSuccess;
}

}  // namespace heliopos::cli
