// libFuzzer target over the series commands' core: the day's tables read as a season, the
// groups followed into tracks, the rotation fitted to them and the synoptic chart of the
// most observed rotation drawn. The input is a spot table of one or more observations.
// Every input must either be refused with EDayTableError, or give:
//   - every group of every observation in exactly one track passage, once, and one row
//     for it naming that track and passage;
//   - passages numbered from 1 up, their places in time order, each passage's places
//     from distinct observations;
//   - displaced observations that exist, with a finite shift;
//   - a fit that is either refused with its reason or finite, and a rotation plot and a
//     synoptic chart that end their SVG.
// Anything else (another exception, a sanitizer report) aborts the run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "observing/day/DayGroups.h"
#include "observing/day/DayTable.h"
#include "observing/series/RotationFit.h"
#include "observing/series/RotationPlot.h"
#include "observing/series/SynopticChart.h"
#include "observing/series/TrackSeries.h"
#include "observing/series/Tracks.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_series: %s: [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  heliopos::TDayTable table;
  std::vector<heliopos::TObservation> observations;
  try {
    table = heliopos::ReadDayTable(text, heliopos::TReduction::Drawing);
    observations = heliopos::SummarizeObservations(table);
  } catch (const heliopos::EDayTableError&) {
    return 0;
  }
  const heliopos::TTracking tracking = heliopos::TrackGroups(observations);

  std::size_t groups = 0;
  for (const heliopos::TObservation& observation : observations) groups += observation.groups.size();
  if (tracking.rows.size() != groups) Fail("not one row a group", text);
  std::vector<std::vector<int>> placed(observations.size());
  for (std::size_t o = 0; o < observations.size(); ++o) placed[o].assign(observations[o].groups.size(), 0);
  for (const heliopos::TTrack& track : tracking.tracks) {
    int number = 0;
    for (const heliopos::TPassage& passage : track.passages) {
      if (passage.number <= number || passage.places.empty()) Fail("passages out of order", text);
      number = passage.number;
      for (std::size_t i = 0; i < passage.places.size(); ++i) {
        const heliopos::TTrackPlace& place = passage.places[i];
        if (place.observation >= observations.size() ||
            place.group >= observations[place.observation].groups.size()) {
          Fail("a place of no group", text);
        }
        if (i > 0 && place.observation <= passage.places[i - 1].observation) {
          Fail("a passage's places out of time order", text);
        }
        ++placed[place.observation][place.group];
      }
    }
  }
  for (const auto& observation : placed) {
    for (int count : observation) {
      if (count != 1) Fail("a group not placed exactly once", text);
    }
  }
  for (const heliopos::TTrackedGroup& row : tracking.rows) {
    if (row.track >= tracking.tracks.size() || row.passage < 1) Fail("a row of no track", text);
  }
  for (const heliopos::TDisplacedObservation& displaced : tracking.displaced) {
    if (displaced.observation >= observations.size() || !std::isfinite(displaced.shift)) {
      Fail("a displaced observation out of range", text);
    }
  }

  const heliopos::TRotationFit fit =
      heliopos::FitRotation(heliopos::RotationSeriesOf(tracking, observations, table));
  if (fit.fitted ? !(std::isfinite(fit.A) && std::isfinite(fit.B)) : fit.problem.empty()) {
    Fail("a fit neither finite nor refused with its reason", text);
  }
  if (!heliopos::RotationPlotSvg(fit).ends_with("</svg>\n")) Fail("rotation plot unfinished", text);
  const long rotation = heliopos::MostObservedRotation(observations);
  if (rotation != 0) {
    const std::string chart =
        heliopos::SynopticChartSvg(heliopos::SynopticChartOf(rotation, tracking, observations));
    if (!chart.ends_with("</svg>\n")) Fail("synoptic chart unfinished", text);
  }
  return 0;
}
