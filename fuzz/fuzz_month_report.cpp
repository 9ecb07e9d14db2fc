// libFuzzer target over the month's report writers, fed a month directly: an observer's
// profile read from the input's text (or, when it does not read, values set one by one as
// the command line's --set would), and days whose counts, times, seeing, quality,
// observer codes and groups come from the input as they are, not as a table would have
// checked them. Every input must give, for each format, either EReportError or a file
// its network's reader takes as it was meant:
//   - AAVSO: the header block and one row a day; each row's day, UT, g, s and W read at
//     their character positions are the day's own, with spaces between the columns;
//   - BAA and csv: every record (quotes honoured) has its table's number of fields, and
//     one record a day (csv: a day's groups); no NUL, and CR only inside quotes;
//   - ČESLOPOL: CRLF rows only, no other CR or LF, each row 12 fields;
//   - AAVSO and ČESLOPOL: no control character but the line ends.
// Anything else (another exception, a sanitizer report) aborts the run.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "observing/reports/MonthReport.h"
#include "observing/reports/NetworkForms.h"
#include "observing/reports/ObserverProfile.h"
#include "observing/sun/InstantText.h"

namespace {

using namespace heliopos;

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_month_report: %s: [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

std::vector<std::string> Lines(std::string_view text, std::string_view end) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t at = text.find(end, start);
    if (at == std::string_view::npos) Fail("a last line without its line end", text);
    lines.emplace_back(text.substr(start, at - start));
    start = at + end.size();
  }
  return lines;
}

// The records of a comma-separated text, quotes honoured (a quoted field may hold a
// line break): the number of fields of each. Outside quotes a CR is no record's end a
// reader agrees on, and a NUL ends the text for many.
std::vector<std::size_t> CsvFieldCounts(std::string_view text) {
  std::vector<std::size_t> counts;
  std::size_t fields = 1;
  bool quoted = false;
  for (char ch : text) {
    if (ch == '\0') Fail("a NUL in a report", text);
    if (ch == '"') quoted = !quoted;
    else if (ch == ',' && !quoted) ++fields;
    else if (ch == '\r' && !quoted) Fail("a CR outside quotes", text);
    else if (ch == '\n' && !quoted) {
      counts.push_back(fields);
      fields = 1;
    }
  }
  if (quoted) Fail("a quote never closed", text);
  if (!text.empty() && text.back() != '\n') Fail("a last record without its line end", text);
  return counts;
}

void NoControlCharacters(std::string_view text, bool crlf) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '\n' && (!crlf || (i > 0 && text[i - 1] == '\r'))) continue;
    if (byte == '\r' && crlf && i + 1 < text.size() && text[i + 1] == '\n') continue;
    if (byte < 0x20 || byte == 0x7F) Fail("a control character in a report", text);
  }
}

long Number(std::string_view cell) {
  const std::size_t first = cell.find_first_not_of(' ');
  if (first == std::string_view::npos) return -1;
  long value = 0;
  for (char ch : cell.substr(first)) {
    if (ch < '0' || ch > '9') return -2;
    value = value * 10 + (ch - '0');
  }
  return value;
}

void CheckAavso(const TMonthReport& report, const std::string& text) {
  NoControlCharacters(text, false);
  const std::vector<std::string> lines = Lines(text, "\n");
  if (lines.size() < report.days.size() + 1) Fail("the AAVSO file has fewer rows than days", text);
  const std::size_t header = lines.size() - report.days.size();
  if (lines[header - 1].rfind("Day see", 0) != 0) Fail("the AAVSO file is not its header and one row a day", text);
  for (std::size_t i = 0; i < report.days.size(); ++i) {
    const std::string& row = lines[header + i];
    const TReportDay& day = report.days[i];
    if (row.size() < 46) Fail("an AAVSO row too short", row);
    // Day 1-3, UT 9-12, g 13-16, s 17-21, W 22-27 (1-based, inclusive).
    const long utc = Number(row.substr(8, 4));
    if (Number(row.substr(0, 3)) != day.day || utc != day.hour * 100 + day.minute ||
        Number(row.substr(12, 4)) != day.count.g || Number(row.substr(16, 5)) != day.count.f ||
        Number(row.substr(21, 6)) != day.count.R) {
      Fail("an AAVSO row read at its positions is not its day", row);
    }
    for (std::size_t at : {3u, 4u, 5u, 7u, 12u, 16u, 21u, 27u, 31u, 35u, 40u, 45u}) {
      if (row[at] != ' ') Fail("an AAVSO column runs into its neighbour", row);
    }
  }
}

void CheckBaa(const TMonthReport& report, const std::string& text) {
  const std::vector<std::size_t> counts = CsvFieldCounts(text);
  // The title, Observer, Instrument, Month, the header, the days, Total, MDF, Days.
  if (counts.size() != report.days.size() + 8) Fail("the BAA form is not one record a day", text);
  for (std::size_t i = 4; i < counts.size() - 1; ++i) {
    if (counts[i] != 10) Fail("a BAA record without its 10 cells", text);
  }
}

void CheckCeslopol(const std::string& text) {
  NoControlCharacters(text, true);
  const std::vector<std::string> rows = Lines(text, "\r\n");
  if (rows.size() < 32) Fail("the protocol has not its 31 days", text);
  for (const std::string& row : rows) {
    std::size_t separators = 0;
    for (char ch : row) separators += ch == ';';
    if (separators != 11) Fail("a protocol row without its 12 fields", row);
  }
}

void CheckCsv(const TMonthReport& report, const std::string& text) {
  const std::vector<std::size_t> counts = CsvFieldCounts(text);
  std::size_t records = 1;
  for (const TReportDay& day : report.days) records += day.observation.groups.empty() ? 1 : day.observation.groups.size();
  if (counts.size() != records) Fail("the csv is not one record a group", text);
  for (std::size_t count : counts) {
    if (count != counts.front()) Fail("a csv record without the header's fields", text);
  }
}

constexpr const char* kKeys[] = {"name", "code", "address", "station.ceslopol", "aperture", "focal_length",
                                 "filter", "method", "k", "observer"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  TMonthReport report{2026, 12, {}, {}, {}};
  try {
    report.profile = ReadObserverProfile(input.ConsumeRandomLengthString(600));
  } catch (const EProfileError&) {
    // As --set gives them: each value that reads is kept.
    for (int i = input.ConsumeIntegralInRange(0, 8); i > 0; --i) {
      const char* key = kKeys[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kKeys) - 1)];
      try {
        SetProfileValue(report.profile, key, input.ConsumeRandomLengthString(80));
      } catch (const EProfileError&) {
      }
    }
  }
  report.month = input.ConsumeIntegralInRange(1, 12);
  int day = 0;
  while (input.remaining_bytes() > 0 && day < 31) {
    day += input.ConsumeIntegralInRange(1, 4);
    if (day > 31) break;
    TReportDay d{};
    d.day = day;
    d.hour = input.ConsumeIntegralInRange(0, 23);
    d.minute = input.ConsumeIntegralInRange(0, 59);
    d.date = "2026-12-" + std::to_string(day);
    d.observation.time = d.date;
    d.observation.julianDay = JulianDayFromDate(report.year, report.month, day);
    d.observation.seeing = input.ConsumeRandomLengthString(8);
    d.observation.quality = input.ConsumeRandomLengthString(4);
    d.observation.observer = input.ConsumeRandomLengthString(20);
    for (int g = input.ConsumeIntegralInRange(0, 4); g > 0; --g) {
      TGroupSummary group;
      group.name = input.ConsumeRandomLengthString(12);
      group.spots = input.ConsumeIntegralInRange<long>(0, 100000);
      group.placed = input.ConsumeBool();
      group.b = input.ConsumeFloatingPointInRange(-90.0, 90.0);
      group.l = input.ConsumeFloatingPointInRange(0.0, 359.999);
      group.CMD = input.ConsumeFloatingPointInRange(-180.0, 180.0);
      group.longitudeExtent = input.ConsumeFloatingPointInRange(0.0, 359.0);
      if (input.ConsumeBool()) group.area = input.ConsumeFloatingPointInRange(0.0, 1e7);
      if (input.ConsumeBool()) group.areaMsd = input.ConsumeFloatingPointInRange(0.0, 2e7);
      group.className = input.ConsumeRandomLengthString(4);
      group.check = input.ConsumeRandomLengthString(20);
      group.noaa = input.ConsumeRandomLengthString(6);
      d.observation.groups.push_back(std::move(group));
    }
    // The count as a network sees it, from the groups or, beyond what a day can hold, as
    // the input says: the writers must refuse what their columns cannot take.
    d.count = CountObservation(d.observation);
    if (input.ConsumeBool()) {
      d.count.g = input.ConsumeIntegralInRange<long>(0, 2000);
      d.count.f = input.ConsumeIntegralInRange<long>(0, 20000000);
      d.count.R = 10 * d.count.g + d.count.f;
    }
    report.days.push_back(std::move(d));
  }

  ReportProblems(report, TReportFormat::Aavso);
  ReportProblems(report, TReportFormat::Ceslopol);
  try {
    CheckAavso(report, AavsoReport(report));
  } catch (const EReportError&) {
  }
  CheckBaa(report, BaaReport(report));
  CheckCeslopol(CeslopolReport(report));
  CheckCsv(report, CsvReport(report));
  return 0;
}
