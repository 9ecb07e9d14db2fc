// libFuzzer target over the day's measurements as groups, count and report read them.
// The input is a spot table with groups. Every input must either be refused with
// EDayTableError, or give:
//   - one spot or one error per table row at most;
//   - groups that hold every spot row exactly once (their n add up to the rows' n);
//   - counts with R = 10 g + f and each hemisphere's parts adding up to the whole;
//   - groups with b within [-90, 90], l within [0, 360), an extent within [0, 360) and a
//     class either empty or valid;
//   - reports in each layout that have one line per observing day (the Czech-Slovak-Polish
//     one 31 rows and its header) or, for the AAVSO's fixed columns, EReportError, and
//     pictures that end their SVG.
// Anything else (another exception, a sanitizer report) aborts the run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "computation/FormatSettings.h"
#include "observing/day/DayGroups.h"
#include "observing/day/DayTable.h"
#include "observing/day/McIntoshClass.h"
#include "observing/reports/MonthReport.h"
#include "observing/reports/ReportPictures.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_day_table: %s: [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

std::size_t CountOf(std::string_view text, char ch) {
  std::size_t count = 0;
  for (char c : text) count += c == ch;
  return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the separator the results are written with.
  heliopos::SetDecimalSeparator((data[0] & 1) != 0 ? ',' : '.');
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);

  heliopos::TDayTable table;
  try {
    table = heliopos::ReadDayTable(text, heliopos::TReduction::Drawing);
  } catch (const heliopos::EDayTableError&) {
    return 0;
  }
  const std::size_t lines = CountOf(text, '\n') + 1;
  if (table.spots.size() + table.errors.size() > lines) Fail("more rows than lines", text);

  long rowSpots = 0;
  for (const heliopos::TDaySpot& spot : table.spots) rowSpots += spot.count;

  const auto observations = heliopos::SummarizeObservations(table);
  long groupSpots = 0;
  for (const heliopos::TObservation& observation : observations) {
    for (const heliopos::TGroupSummary& group : observation.groups) {
      groupSpots += group.spots;
      if (!(std::fabs(group.b) <= 90.0) || !(group.l >= 0.0 && group.l < 360.0) ||
          !(group.longitudeExtent >= 0.0 && group.longitudeExtent < 360.0)) {
        Fail("a group out of range", text);
      }
      if (!group.className.empty() && !heliopos::IsMcIntoshClass(group.className)) {
        Fail("an invalid class kept", text);
      }
    }
    const heliopos::TDayCount c = heliopos::CountObservation(observation);
    // A count of the whole disc (a group without a place) has no hemispheres: they are 0.
    const bool halvesAddUp = c.hemispheres ? c.g == c.gN + c.gS && c.f == c.fN + c.fS && c.R == c.RN + c.RS
                                           : c.gN == 0 && c.gS == 0 && c.fN == 0 && c.fS == 0;
    if (c.R != 10 * c.g + c.f || !halvesAddUp || c.g != static_cast<long>(observation.groups.size())) {
      Fail("counts that do not add up", text);
    }
  }
  if (groupSpots != rowSpots) Fail("spots lost or doubled in the groups", text);

  for (const heliopos::TObservation& observation : observations) {
    const int month = heliopos::MonthOfObservation(observation);
    heliopos::TMonthReport report = heliopos::SelectMonth(observations, month / 100, month % 100);
    report.profile.code = "X";
    if (report.days.empty()) Fail("an observation's own month is empty", text);
    // The AAVSO's header block is five lines without a name and an address; a day whose
    // counts or observer code its fixed columns cannot hold refuses the file.
    try {
      if (CountOf(heliopos::AavsoReport(report), '\n') != report.days.size() + 5) {
        Fail("the AAVSO report is not one line a day", text);
      }
    } catch (const heliopos::EReportError&) {
    }
    // The BAA's observer block is five lines, the month's block three.
    if (CountOf(heliopos::BaaReport(report), '\n') != report.days.size() + 8) {
      Fail("the BAA report is not one line a day", text);
    }
    if (CountOf(heliopos::CeslopolReport(report), '\n') != 32) {
      Fail("the monthly table has not 31 days", text);
    }
    heliopos::CsvReport(report);
    if (!heliopos::DailyNumberBarsSvg(report).ends_with("</svg>\n")) Fail("bars unfinished", text);
    break;  // one month is enough per input
  }
  if (!heliopos::ButterflySvg(observations).ends_with("</svg>\n")) Fail("butterfly unfinished", text);
  return 0;
}
