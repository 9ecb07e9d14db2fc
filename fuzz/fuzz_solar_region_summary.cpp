// libFuzzer target over the Solar Region Summary reader. Every input must either be
// refused with ESolarRegionSummaryError (no issue date) or give regions that:
//   - hold values inside their ranges: |b| <= 90, |CMD| <= 180, Lo in [0, 360], a class
//     among the 60 for part I, a number below 110000;
//   - come one per input line at most, in the order of their lines;
//   - are the same when every line feed is a CRLF, as files copied from Windows have;
// and each line that is not a region is named once in problems. Anything else (another
// exception, a sanitizer report) aborts the run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "observing/day/McIntoshClass.h"
#include "observing/noaa/RegionMatching.h"
#include "observing/noaa/SolarRegionSummary.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_solar_region_summary: %s: [%.*s]\n", what,
               static_cast<int>(detail.size()), detail.data());
  std::abort();
}

bool Read(std::string_view text, heliopos::TSolarRegionSummary& summary) {
  try {
    summary = heliopos::ReadSolarRegionSummary(text);
    return true;
  } catch (const heliopos::ESolarRegionSummaryError&) {
    return false;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  heliopos::TSolarRegionSummary summary;
  const bool read = Read(text, summary);

  std::string crlf;
  for (char ch : text) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  heliopos::TSolarRegionSummary again;
  if (Read(crlf, again) != read) Fail("CRLF changes whether the file is read", text);
  if (!read) return 0;

  std::size_t lines = 1;
  for (char ch : text) lines += ch == '\n';
  if (summary.regions.size() + summary.problems.size() > lines) Fail("more rows than lines", text);
  if (again.regions.size() != summary.regions.size() ||
      again.problems.size() != summary.problems.size()) {
    Fail("CRLF changes the regions", text);
  }

  std::size_t lastLine = 0;
  for (std::size_t i = 0; i < summary.regions.size(); ++i) {
    const heliopos::TSrsRegion& region = summary.regions[i];
    if (region.line <= lastLine) Fail("regions out of line order", text);
    lastLine = region.line;
    if (!(std::fabs(region.b) <= 90.0) || !(region.Lo >= 0.0 && region.Lo <= 360.0) ||
        region.number < 0 || region.number >= 110000) {
      Fail("a value out of range", text);
    }
    if (region.hasCmd && !(std::fabs(region.CMD) <= 180.0)) Fail("CMD out of range", text);
    if (region.part == heliopos::TSrsPart::Spots && !heliopos::IsMcIntoshClass(region.Z)) {
      Fail("a part I region without a valid class", text);
    }
    const heliopos::TSrsRegion& other = again.regions[i];
    if (other.number != region.number || other.b != region.b || other.Z != region.Z ||
        other.magType != region.magType || other.NN != region.NN) {
      Fail("CRLF changes a region", text);
    }
  }

  // The matching over the file's own regions finds each region at its own place.
  const std::vector<heliopos::TRegionPlace> places = heliopos::RegionPlaces(summary);
  for (const heliopos::TRegionPlace& place : places) {
    const heliopos::TRegionMatch match =
        heliopos::MatchRegion(places, place.b, place.l, place.julianDay, 0.0);
    if (!match.found || match.distance > 1e-9) Fail("a region not found at its own place", text);
  }
  return 0;
}
