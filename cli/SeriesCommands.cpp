// heliopos-cli track, rotation and synoptic: the observer's groups followed over the
// season, the rotation measured from them, and a rotation's synoptic chart.

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "cli/DayInput.h"
#include "cli/Usage.h"
#include "cli/WholeInput.h"
#include "computation/NumberText.h"
#include "files/SafeFile.h"
#include "observing/noaa/RegionMatching.h"
#include "observing/series/RotationFit.h"
#include "observing/series/RotationPlot.h"
#include "observing/series/SynopticChart.h"
#include "observing/series/TrackSeries.h"
#include "observing/series/TrackSummary.h"
#include "observing/series/Tracks.h"
#include "observing/sun/InstantText.h"
#include "observing/tables/FixedText.h"

namespace heliopos::cli {

namespace {

struct TSeriesOptions {
  TReduction reduction = TReduction::Drawing;
  std::vector<std::string_view> srsFiles;
  std::vector<std::string_view> files;
  std::string_view plotFile, outputFile;
  bool summary = false;
  int terms = 2;
  long rotation = 0;
};

// The options of the three commands; which ones a command takes is given by the flags.
// False on a usage error.
bool ReadSeriesOptions(std::span<const std::string_view> args, std::string_view allowed,
                       TSeriesOptions& options, std::ostream& err) {
  auto takes = [&](std::string_view option) { return allowed.find(option) != std::string_view::npos; };
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool hasValue = i + 1 < args.size();
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "--exact") {
      options.reduction = TReduction::Exact;
    } else if (!optionsEnded && takes("srs") && arg == "--srs" && hasValue) {
      options.srsFiles.push_back(args[++i]);
    } else if (!optionsEnded && takes("summary") && arg == "--summary") {
      options.summary = true;
    } else if (!optionsEnded && takes("plot") && arg == "--plot" && hasValue) {
      options.plotFile = args[++i];
    } else if (!optionsEnded && takes("output") && arg == "-o" && hasValue) {
      options.outputFile = args[++i];
    } else if (!optionsEnded && takes("terms") && arg == "--terms" && hasValue) {
      const std::string_view value = args[++i];
      if (value != "2" && value != "3") {
        err << "heliopos-cli: --terms: " << QuotedExcerpt(value) << " is not 2 or 3.\n";
        return false;
      }
      options.terms = value == "3" ? 3 : 2;
    } else if (!optionsEnded && takes("rotation") && arg == "--rotation" && hasValue) {
      const std::string_view value = args[++i];
      long number = 0;
      const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), number);
      // The ephemeris runs from 1800 to 2200: rotations from about -80 to 5300.
      if (code != std::errc() || end != value.data() + value.size() || number < 1 ||
          number > 5300) {
        err << "heliopos-cli: --rotation: " << QuotedExcerpt(value)
            << " is not a Carrington rotation number (1 to 5300).\n";
        return false;
      }
      options.rotation = number;
    } else if (optionsEnded || arg == "-" || !arg.starts_with("-")) {
      options.files.push_back(arg);
    } else {
      return false;
    }
  }
  return true;
}

// The season as the three commands see it: the observations, each group with its NOAA
// number when the region files give one, and the tracks.
struct TSeason {
  TDayInput input;
  std::vector<TObservation> observations;
  TTracking tracking;
  int status = 0;
};

TSeason ReadSeason(const TSeriesOptions& options, TInput& standardInput, std::ostream& err) {
  TSeason season;
  std::vector<TRegionPlace> regions;
  for (std::string_view file : options.srsFiles) {
    try {
      const TSolarRegionSummary summary =
          ReadSolarRegionSummary(ReadWholeFile(file, standardInput));
      const std::vector<TRegionPlace> places = RegionPlaces(summary);
      regions.insert(regions.end(), places.begin(), places.end());
    } catch (const Exception& error) {
      err << "heliopos-cli: " << QuotedExcerpt(file) << ": " << WithFullStop(error.Message())
          << '\n';
      season.status = kExitInputOutput;
      return season;
    }
  }
  season.input = ReadDayInput(options.files, options.reduction, standardInput, err);
  if (season.input.status != 0) {
    season.status = season.input.status;
    return season;
  }
  season.observations = SummarizeObservations(season.input.table);
  if (!regions.empty()) {
    for (TObservation& observation : season.observations) {
      for (TGroupSummary& group : observation.groups) {
        // The observer's own NOAA name for the group goes before the nearest region.
        const TRegionMatch match = MatchRegion(regions, group.b, group.l, observation.julianDay,
                                               group.longitudeExtent);
        if (match.found) group.noaa = std::to_string(match.number);
      }
    }
  }
  season.tracking = TrackGroups(season.observations);
  for (const TDisplacedObservation& displaced : season.tracking.displaced) {
    const TObservation& observation = season.observations[displaced.observation];
    const double shift = displaced.shift;
    err << "heliopos-cli: warning: the observation of " << observation.time << ": its "
        << displaced.groups << " groups lie " << NumberToFixedText(std::fabs(shift), 1)
        << " deg " << (shift > 0 ? "east" : "west")
        << " of their tracks in longitude, all by the same amount; its time is probably "
           "wrong. Its groups were linked by their places relative to one another.\n";
  }
  return season;
}

void AppendField(std::string& out, std::string_view text) {
  for (char ch : text) out += (ch == '\t' || ch == '\n' || ch == '\r') ? ' ' : ch;
}

std::string Minutes(double julianDay) { return TimeTextFromJulianDay(julianDay, false); }

int Finish(std::ostream& out, const TSeason& season) {
  out.flush();
  if (!out) return kExitInputOutput;
  return season.input.rowsFailed ? kExitSomeFailed : kExitSuccess;
}

}  // namespace

int RunTrack(std::span<const std::string_view> args, TInput& standardInput, std::ostream& out,
             std::ostream& err) {
  TSeriesOptions options;
  if (!ReadSeriesOptions(args, "srs summary", options, err) || options.files.empty()) {
    err << UsageLine(kTrackSynopsis);
    return kExitUsage;
  }
  const TSeason season = ReadSeason(options, standardInput, err);
  if (season.status != 0) return season.status;

  std::string text;
  if (options.summary) {
    text = "track\tfirst\tlast\tcmp\tarea\tclass\tdays\tpassages\tnoaa\n";
    for (const TTrack& track : season.tracking.tracks) {
      const TTrackSummary summary = SummarizeTrack(track, season.observations);
      text += summary.name + '\t' + Minutes(summary.firstJulianDay) + '\t' +
              Minutes(summary.lastJulianDay) + '\t';
      for (std::size_t i = 0; i < summary.centralMeridianJulianDays.size(); ++i) {
        if (i > 0) text += "; ";
        text += Minutes(summary.centralMeridianJulianDays[i]);
      }
      text += '\t';
      if (summary.largestArea) text += NumberToFixedText(*summary.largestArea, 0);
      text += '\t' + summary.largestClass + '\t' + std::to_string(summary.days) + '\t' +
              std::to_string(summary.passages) + '\t';
      for (std::size_t i = 0; i < summary.noaa.size(); ++i) {
        if (i > 0) text += "; ";
        text += summary.noaa[i];
      }
      text += '\n';
    }
  } else {
    text = "time\tgroup\ttrack\tpassage\tb\tl\tCMD\tLL\tarea\tclass\tnoaa\n";
    for (const TTrackedGroup& row : season.tracking.rows) {
      const TObservation& observation = season.observations[row.observation];
      const TGroupSummary& group = observation.groups[row.group];
      AppendField(text, observation.time);
      text += '\t';
      AppendField(text, group.name);
      text += '\t' + season.tracking.tracks[row.track].name + '\t' + std::to_string(row.passage);
      text += '\t' + NumberToText(group.b) + '\t' + LongitudeToFixedText(group.l, 2) + '\t' +
              NumberToText(group.CMD) + '\t' + NumberToFixedText(group.longitudeExtent, 1) + '\t';
      if (group.area) text += NumberToFixedText(*group.area, 0);
      text += '\t' + group.className + '\t' + group.noaa + '\n';
    }
  }
  out << text;
  return Finish(out, season);
}

int RunRotation(std::span<const std::string_view> args, TInput& standardInput, std::ostream& out,
                std::ostream& err) {
  TSeriesOptions options;
  if (!ReadSeriesOptions(args, "srs terms plot", options, err) || options.files.empty()) {
    err << UsageLine(kRotationSynopsis);
    return kExitUsage;
  }
  const TSeason season = ReadSeason(options, standardInput, err);
  if (season.status != 0) return season.status;
  const TRotationFit fit =
      FitRotation(RotationSeriesOf(season.tracking, season.observations, season.input.table),
                  options.terms);

  std::string text = "sidereal rotation, omega(b) = A + B sin^2 b";
  text += options.terms == 3 ? " + C sin^4 b, degrees a day\n" : ", degrees a day\n";
  if (fit.fitted) {
    text += "A\t" + NumberToFixedText(fit.A, 3) + "\t+-\t" + NumberToFixedText(fit.sigmaA, 3) + '\n';
    text += "B\t" + NumberToFixedText(fit.B, 3) + "\t+-\t" + NumberToFixedText(fit.sigmaB, 3) + '\n';
    if (options.terms == 3) {
      text += "C\t" + NumberToFixedText(fit.C, 3) + "\t+-\t" + NumberToFixedText(fit.sigmaC, 3) + '\n';
    }
  } else {
    text += "no fit: " + fit.problem + '\n';
  }
  text += "tracks used\t" + std::to_string(fit.used.size()) + '\n';
  text += "days used\t" + std::to_string(fit.days) + '\n';
  text += "scatter of a place\t" + NumberToFixedText(fit.positionScatter, 2) + " deg\n";
  text += "published\tA\tB\tC\n";
  for (const TPublishedLaw& law : kPublishedLaws) {
    text += std::string(law.source) + '\t' + NumberToFixedText(law.A, 3) + '\t' +
            NumberToFixedText(law.B, 2) + '\t' + NumberToFixedText(law.C, 2) + '\n';
  }
  for (const TRotationOutlier& outlier : fit.outliers) {
    text += "outlier\t" + outlier.name + '\t' + outlier.reason + '\n';
  }
  out << text;
  if (!options.plotFile.empty()) {
    try {
      WriteFileSafely(std::string(options.plotFile), RotationPlotSvg(fit));
    } catch (const Exception& error) {
      err << "heliopos-cli: " << error.Message() << '\n';
      return kExitInputOutput;
    }
  }
  if (!fit.fitted) {
    out.flush();
    return kExitSomeFailed;
  }
  return Finish(out, season);
}

int RunSynoptic(std::span<const std::string_view> args, TInput& standardInput,
                std::ostream& out, std::ostream& err) {
  TSeriesOptions options;
  if (!ReadSeriesOptions(args, "srs rotation output", options, err) || options.files.empty() ||
      options.outputFile.empty()) {
    err << UsageLine(kSynopticSynopsis);
    return kExitUsage;
  }
  const TSeason season = ReadSeason(options, standardInput, err);
  if (season.status != 0) return season.status;
  const long rotation =
      options.rotation != 0 ? options.rotation : MostObservedRotation(season.observations);
  if (rotation == 0) {
    err << "heliopos-cli: the files hold no observation to chart.\n";
    return kExitSomeFailed;
  }
  try {
    WriteFileSafely(std::string(options.outputFile),
                    SynopticChartSvg(SynopticChartOf(rotation, season.tracking, season.observations)));
  } catch (const Exception& error) {
    err << "heliopos-cli: " << error.Message() << '\n';
    return kExitInputOutput;
  }
  return Finish(out, season);
}

}  // namespace heliopos::cli
