#include "tests/observing/series/GreenwichCatalogue.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "observing/sun/InstantText.h"

namespace heliopos::testing_support {

namespace {

std::string_view Columns(std::string_view line, std::size_t first, std::size_t last) {
  if (line.size() < last) throw std::runtime_error("short catalogue row: " + std::string(line));
  std::string_view field = line.substr(first - 1, last - first + 1);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
  return field;
}

double Number(std::string_view line, std::size_t first, std::size_t last) {
  const std::string_view field = Columns(line, first, last);
  double value = 0;
  const auto [end, code] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (code != std::errc() || end != field.data() + field.size()) {
    throw std::runtime_error("not a number in a catalogue row: " + std::string(line));
  }
  return value;
}

}  // namespace

TCatalogue ReadGreenwichCatalogue(std::string_view text) {
  TCatalogue catalogue;
  std::map<double, std::size_t> byTime;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const int year = static_cast<int>(Number(line, 1, 4));
    const int month = static_cast<int>(Number(line, 5, 6));
    const double day = Number(line, 7, 12);
    const int whole = static_cast<int>(day);
    const int minutes = static_cast<int>((day - whole) * 1440.0 + 0.5);
    char time[40];
    std::snprintf(time, sizeof time, "%04d-%02d-%02d %02d:%02d", year, month, whole,
                  minutes / 60, minutes % 60);
    const TInstant instant = ParseInstant(time);
    auto [at, added] = byTime.try_emplace(instant.julianDay, catalogue.observations.size());
    if (added) {
      catalogue.observations.push_back({});
      catalogue.observations.back().time = time;
      catalogue.observations.back().julianDay = instant.julianDay;
      catalogue.truth.push_back({});
    }
    TObservation& observation = catalogue.observations[at->second];
    TGroupSummary group;
    group.name = std::to_string(observation.groups.size() + 1);
    group.spots = 1;
    group.l = Number(line, 58, 62);
    group.b = Number(line, 64, 68);
    group.CMD = Number(line, 70, 74);
    const double area = Number(line, 41, 44);
    if (area > 0) group.area = area;
    observation.groups.push_back(group);
    std::string truth(Columns(line, 13, 20));
    if (line[20] != ' ') truth += line[20];
    catalogue.truth[at->second].push_back(truth);
  }
  // In time order, as the tracker takes them.
  std::vector<std::size_t> order;
  for (const auto& [julianDay, index] : byTime) order.push_back(index);
  TCatalogue sorted;
  for (std::size_t index : order) {
    sorted.observations.push_back(std::move(catalogue.observations[index]));
    sorted.truth.push_back(std::move(catalogue.truth[index]));
  }
  return sorted;
}

TCatalogue ReadGreenwichFile(const std::string& name) {
  std::ifstream file(std::string(HELIOPOS_TEST_DATA_DIR) + "/series/greenwich/" + name,
                     std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + name);
  std::stringstream text;
  text << file.rdbuf();
  return ReadGreenwichCatalogue(text.str());
}

TCatalogueScore ScoreAgainstCatalogue(const TCatalogue& catalogue, const TTracking& tracking) {
  TCatalogueScore score;
  // Where each group went: (observation, group) -> (track, passage).
  std::map<std::pair<std::size_t, std::size_t>, std::pair<std::size_t, int>> placeOf;
  for (const TTrackedGroup& row : tracking.rows) {
    placeOf[{row.observation, row.group}] = {row.track, row.passage};
  }
  // Consecutive observations of one catalogue group.
  std::map<std::string, std::pair<std::size_t, std::size_t>> lastOf;
  for (std::size_t o = 0; o < catalogue.observations.size(); ++o) {
    for (std::size_t g = 0; g < catalogue.truth[o].size(); ++g) {
      const std::string& truth = catalogue.truth[o][g];
      const auto found = lastOf.find(truth);
      if (found != lastOf.end()) {
        ++score.groupPairs;
        if (placeOf.at(found->second) == placeOf.at({o, g})) ++score.groupPairsKept;
      } else {
        ++score.catalogueGroups;
      }
      lastOf[truth] = {o, g};
    }
  }
  // Consecutive places of one track passage.
  for (const TTrack& track : tracking.tracks) {
    for (const TPassage& passage : track.passages) {
      ++score.passages;
      for (std::size_t i = 1; i < passage.places.size(); ++i) {
        const TTrackPlace& a = passage.places[i - 1];
        const TTrackPlace& b = passage.places[i];
        ++score.passagePairs;
        if (catalogue.truth[a.observation][a.group] == catalogue.truth[b.observation][b.group]) {
          ++score.passagePairsPure;
        }
      }
    }
  }
  return score;
}

}  // namespace heliopos::testing_support
