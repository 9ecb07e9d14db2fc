/*
 * Groups observations into the days of one calendar month and writes them in one of four report
 * formats: the AAVSO's fixed-width file, the BAA's CSV, the ceslopol network's semicolon file in
 * Windows-1250, and a plain CSV with one row per group. SelectMonth builds the TMonthReport,
 * reporting each day's earliest observation with its count and keeping the times of the later
 * ones. ReportText and ReportFileName pick the writer for a format. The writers also read the
 * observer profile held in report.profile. ReportProblems lists, for the same report and format,
 * what a writer leaves blank, replaces or cannot file. The AAVSO writer itself throws EReportError
 * when a value would not fit its columns.
 */
#include "observing/reports/MonthReport.h"
#include "observing/tables/FixedText.h"
#include "observing/tables/PointText.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <map>

#include "observing/reports/NetworkForms.h"
#include "observing/reports/Windows1250.h"
#include "observing/sun/InstantText.h"

namespace heliopos {

namespace {

// The calendar day of the observation and its time to the minute as the reports show it.
// The day is the one its own time falls in (to the second, as it was given): the minute
// is rounded for showing only, and never past the day's last, so that 23:59:45 on the
// 31st is shown as 23:59 of the 31st, not as 00:00 of the next month.
struct TCalendarTime {
  // The year, month and day are read back from the date text; the hour and minute come from the
  // day's rounded minute.
  int year, month, day, hour, minute;
  std::string date;
};

// Reads the leading decimal digits. from_chars leaves the value untouched on failure, so text that
// does not start with a number gives 0.
int ReadInt(std::string_view text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

TCalendarTime CalendarTimeOf(double julianDay) {
  const std::string date = DateTextFromJulianDay(julianDay);  // YYYY-MM-DD of the day holding it
  const std::string_view view(date);
  // Julian days start at noon, so the day's midnight lies half a day lower: for 2460000.75,
  // floor(2460001.25) - 0.5 = 2460000.5, and the remaining 0.25 day is 360 minutes, which gives
  // 06:00.
  const double dayStart = std::floor(julianDay + 0.5) - 0.5;
  constexpr long long kLastMinute = 24 * 60 - 1;
  // 23:59:45 is 1439.75 minutes, which llround turns into 1440; the clamp brings it back to 1439,
  // which is 23:59 of the same day.
  const long long minutes =
      std::clamp(std::llround((julianDay - dayStart) * 1440.0), 0LL, kLastMinute);
  // The fixed offsets 0, 5 and 8 take the year, month and day out of the YYYY-MM-DD text.
  return {ReadInt(view.substr(0, 4)), ReadInt(view.substr(5, 2)), ReadInt(view.substr(8, 2)),
          static_cast<int>(minutes / 60), static_cast<int>(minutes % 60), date};
}

// Pads only up to two characters: 7 gives "07", while 123 stays "123".
std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(0, 1, '0');
  return text;
}

// A number with a point and the given decimals, whatever the locale: the networks' files
// are read by programs.
std::string PointText(double value, int decimals) { return PointFixedText(value, decimals); }

// A group's number in the csv as heliopos-cli groups and count write it (rounded half
// away from zero on its shortest decimal form), with a point: the same group gives the
// same digits in both.
std::string GroupsText(double value, int decimals) { return NumberToFixedText(value, decimals, '.'); }

// A control character other than the line breaks a quoted field may hold (a NUL, an
// escape): a spreadsheet shows it as nothing or ends the text there.
bool IsStrayControl(char ch) {
  // The cast keeps bytes above 0x7F, such as those of UTF-8 sequences, from turning negative and
  // being taken for controls below 0x20.
  const auto byte = static_cast<unsigned char>(ch);
  return (byte < 0x20 && ch != '\r' && ch != '\n') || byte == 0x7F;
}

bool HasStrayControl(std::string_view text) {
  return std::any_of(text.begin(), text.end(), IsStrayControl);
}

// A CSV field quoted where it must be; a stray control character is written as a space
// (ReportProblems names the field).
void AppendCsvField(std::string& out, std::string_view text) {
  // Only a comma, a quote, CR or LF forces quotes. A tab is not among them, because it is written
  // as a space instead.
  const bool quoted = text.find_first_of(",\"\r\n") != std::string_view::npos;
  if (quoted) out += '"';
  for (char ch : text) {
    // An inner quote is doubled, so a"b is written as "a""b".
    if (ch == '"') out += '"';
    out += IsStrayControl(ch) ? ' ' : ch;
  }
  if (quoted) out += '"';
}

// Pads on the left up to the width. Text already as wide as the width or wider is returned whole,
// not cut, which is why AavsoReport checks widths itself.
std::string RightAligned(std::string_view text, int width) {
  std::string out;
  if (static_cast<int>(text.size()) < width) out.assign(static_cast<std::size_t>(width) - text.size(), ' ');
  out += text;
  return out;
}

std::string ObserverCodeOf(const TMonthReport& report, const TReportDay& day) {
  // The day's own observer wins; the profile's code stands in only when the day names none.
  return day.observation.observer.empty() ? report.profile.code : day.observation.observer;
}

std::string CeslopolStation(const TMonthReport& report) {
  return StationNumber(report.profile, "ceslopol");
}

// The day's quality number, nullopt when a group has no class that gives a value.
std::optional<long> QualityNumber(const TObservation& observation) {
  // Q is the sum of each group's class value. A day with no groups gives 0, not nullopt.
  long q = 0;
  for (const TGroupSummary& group : observation.groups) {
    const std::optional<int> value = ZurichQualityValue(group.className);
    if (!value) return std::nullopt;
    q += *value;
  }
  return q;
}

// Indexed by month - 1, so report.month must lie in 1 to 12 for AavsoReport.
constexpr std::string_view kMonthNames[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                            "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

}  // namespace

std::optional<TReportFormat> ReportFormatNamed(std::string_view name) {
  // Only these exact lowercase names match: "AAVSO" gives nullopt.
  if (name == "aavso") return TReportFormat::Aavso;
  if (name == "baa") return TReportFormat::Baa;
  if (name == "ceslopol") return TReportFormat::Ceslopol;
  if (name == "csv") return TReportFormat::Csv;
  return std::nullopt;
}

std::string_view ReportFormatName(TReportFormat format) {
  switch (format) {
    case TReportFormat::Aavso: return "aavso";
    case TReportFormat::Baa: return "baa";
    case TReportFormat::Ceslopol: return "ceslopol";
    case TReportFormat::Csv: return "csv";
  }
  // Reached only for a value outside the four enumerators.
  return "csv";
}

int MonthOfObservation(const TObservation& observation) {
  const TCalendarTime time = CalendarTimeOf(observation.julianDay);
  // Gives year × 100 + month: March 2024 is 202403, so numeric order is calendar order.
  return time.year * 100 + time.month;
}

TMonthReport SelectMonth(const std::vector<TObservation>& observations, int year, int month) {
  TMonthReport report{year, month, {}, {}, {}};
  // The map keeps the days in ascending order. The writers rely on that order, CeslopolReport
  // above all.
  std::map<int, std::vector<std::pair<TCalendarTime, const TObservation*>>> byDay;
  for (const TObservation& observation : observations) {
    const TCalendarTime time = CalendarTimeOf(observation.julianDay);
    if (time.year != year || time.month != month) continue;
    byDay[time.day].emplace_back(time, &observation);
  }
  for (auto& [day, list] : byDay) {
    // A stable sort: observations at the same Julian day keep their input order, and the first of
    // them is reported.
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
      return a.second->julianDay < b.second->julianDay;
    });
    const auto& [time, first] = list.front();  // the day's first observation is reported
    TReportDay reportDay{day, time.hour, time.minute, time.date, *first, CountObservation(*first), {}};
    // Every observation after the first is kept only as its HH:MM, for ReportProblems to name.
    for (std::size_t i = 1; i < list.size(); ++i) {
      reportDay.laterTimes.push_back(TwoDigits(list[i].first.hour) + ':' +
                                     TwoDigits(list[i].first.minute));
    }
    report.days.push_back(std::move(reportDay));
  }
  return report;
}

std::string AavsoReport(const TMonthReport& report) {
  const TObserverProfile& profile = report.profile;
  // The header takes the program line, the observer's code, name and address lines, then the month
  // as its three-letter name and the year.
  std::string out = std::string(kAavsoProgramLine) + '\n';
  out += "Solar data from: " + profile.code + '\n';
  if (!profile.name.empty()) out += profile.name + '\n';
  for (const std::string& line : profile.address) out += line + '\n';
  out += "For the month of: " + std::string(kMonthNames[report.month - 1]) + ' ' +
         std::to_string(report.year) + "\n\n";
  constexpr std::size_t kColumns = std::size(kAavsoColumns);
  // Each header but the last is right-aligned in its column's width. The last one, the observer's,
  // follows a single space and has no width.
  for (std::size_t i = 0; i < kColumns; ++i) {
    out += i + 1 == kColumns ? std::string(" ") + std::string(kAavsoColumns[i].header)
                             : RightAligned(kAavsoColumns[i].header, kAavsoColumns[i].width);
  }
  out += '\n';
  // An empty profile code passes here; ReportProblems names it instead.
  if (!profile.code.empty()) {
    if (const std::string problem = ObserverCodeProblem(profile.code); !problem.empty()) {
      throw EReportError("the profile's code: " + problem);
    }
  }
  for (const TReportDay& day : report.days) {
    const TDayCount& c = day.count;
    const std::optional<char> seeing = AavsoSeeingLetter(day.observation.seeing);
    // The cells follow the order of kAavsoColumns, one for each column but the last. Hemisphere
    // cells stay blank when the count covers the whole disc.
    const std::string cells[] = {
        std::to_string(day.day),
        seeing ? std::string(1, *seeing) : std::string(),
        TwoDigits(day.hour) + TwoDigits(day.minute),
        std::to_string(c.g), std::to_string(c.f), std::to_string(c.R),
        c.hemispheres ? std::to_string(c.gN) : std::string(),
        c.hemispheres ? std::to_string(c.gS) : std::string(),
        c.hemispheres ? std::to_string(c.fN) : std::string(),
        c.hemispheres ? std::to_string(c.fS) : std::string()};
    const std::string where = "day " + std::to_string(day.day) + ": ";
    for (std::size_t i = 0; i + 1 < kColumns; ++i) {
      // A value must leave its column's first position blank: a reader by position
      // takes the columns' characters, and one more digit runs into the neighbour.
      const auto width = static_cast<std::size_t>(kAavsoColumns[i].width);
      // A cell must be shorter than its width: in a width of 4, 999 fits, while 1000 throws with
      // "at most 999".
      if (cells[i].size() >= width) {
        throw EReportError(where + std::string(kAavsoColumns[i].header) + " = " + cells[i] +
                           " does not fit the AAVSO's column " + std::string(kAavsoColumns[i].header) +
                           ", which holds at most " + std::string(width - 1, '9'));
      }
      out += RightAligned(cells[i], kAavsoColumns[i].width);
    }
    const std::string code = ObserverCodeOf(report, day);
    // An empty code is not checked and is written as a blank.
    if (const std::string problem = ObserverCodeProblem(code); !problem.empty() && !code.empty()) {
      throw EReportError(where + "the observer column: " + problem);
    }
    out += ' ' + code + '\n';
  }
  return out;
}

std::string AavsoFileName(const TMonthReport& report) {
  // The code, the two-digit year and the month: code XYZ in March 2024 gives XYZ2403.RAW.
  return report.profile.code + TwoDigits(report.year % 100) + TwoDigits(report.month) + ".RAW";
}

std::string BaaReport(const TMonthReport& report) {
  const TObserverProfile& profile = report.profile;
  std::string out = "BAA Solar Section white light report\n";
  // Each header field is written as label,value, and the value is quoted by AppendCsvField where
  // needed.
  auto field = [&out](std::string_view label, std::string_view value) {
    out += label;
    out += ',';
    AppendCsvField(out, value);
    out += '\n';
  };
  field("Observer", profile.name.empty() ? profile.code : profile.name);
  field("Instrument", InstrumentText(profile));
  field("Month", std::to_string(report.year) + '-' + TwoDigits(report.month));
  out += "Day,UT,gn,gs,g,fn,fs,f,R,Q\n";
  // Monthly totals. The hemisphere sums gather only the days whose count is split by hemisphere.
  long gn = 0, gs = 0, g = 0, fn = 0, fs = 0, f = 0, R = 0, q = 0;
  std::size_t hemisphereDays = 0;
  for (const TReportDay& day : report.days) {
    const TDayCount& c = day.count;
    const std::optional<long> quality = QualityNumber(day.observation);
    auto hemisphere = [&c](long value) { return c.hemispheres ? std::to_string(value) : std::string(); };
    out += std::to_string(day.day) + ',' + TwoDigits(day.hour) + ':' + TwoDigits(day.minute) + ',' +
           hemisphere(c.gN) + ',' + hemisphere(c.gS) + ',' + std::to_string(c.g) + ',' +
           hemisphere(c.fN) + ',' + hemisphere(c.fS) + ',' + std::to_string(c.f) + ',' +
           std::to_string(c.R) + ',' + (quality ? std::to_string(*quality) : std::string()) + '\n';
    if (c.hemispheres) {
      ++hemisphereDays;
      gn += c.gN;
      gs += c.gS;
      fn += c.fN;
      fs += c.fS;
    }
    g += c.g;
    f += c.f;
    R += c.R;
    // A day whose Q is empty adds nothing to the Q total, yet it still counts in days.
    if (quality) q += *quality;
  }
  const std::size_t days = report.days.size();
  // The hemisphere totals stay blank when no day of the month was split by hemisphere; g, f, R and
  // Q are always written.
  auto total = [hemisphereDays](long value) {
    return hemisphereDays ? std::to_string(value) : std::string();
  };
  out += "Total,," + total(gn) + ',' + total(gs) + ',' + std::to_string(g) + ',' + total(fn) + ',' +
         total(fs) + ',' + std::to_string(f) + ',' + std::to_string(R) + ',' + std::to_string(q) + '\n';
  // The mean has two decimals with a point: 12 groups over 5 days gives 2.40. A count of zero
  // leaves the cell empty.
  auto mean = [](long value, std::size_t count) {
    return count ? PointText(static_cast<double>(value) / static_cast<double>(count), 2) : std::string();
  };
  // Only gn and gs, averaged over the hemisphere days, and g and R, averaged over all days, get a
  // mean. The fn, fs, f and Q cells of this row stay empty.
  out += "MDF,," + mean(gn, hemisphereDays) + ',' + mean(gs, hemisphereDays) + ',' + mean(g, days) +
         ",,,," + mean(R, days) + ",\n";
  out += "Days," + std::to_string(days) + '\n';
  return out;
}

std::string CeslopolReport(const TMonthReport& report) {
  const TObserverProfile& profile = report.profile;
  // The file's own data, right of the table, one label and value a row.
  std::vector<std::pair<std::string, std::string>> data = {
      {std::string(kCeslopolStationLabel), CeslopolStation(report)},
      {std::string(kCeslopolMonthLabel), std::to_string(report.month)},
      {std::string(kCeslopolYearLabel), std::to_string(report.year)},
      {std::string(kCeslopolInstrumentLabel), InstrumentText(profile)},
      {std::string(kCeslopolObserversLabel), std::to_string(profile.observers.size())}};
  for (const TStationObserver& observer : profile.observers) {
    data.emplace_back(std::to_string(observer.number),
                      observer.name.empty() ? observer.code : observer.name + " (" + observer.code + ')');
  }
  // The empty form ";;;" has as many separators as ";;label;value", so every row keeps its cell
  // count. The lambda is called only after the replacement below, so it reads the changed values.
  auto dataCells = [&data](std::size_t row) {
    if (row >= data.size()) return std::string(";;;");
    return ";;" + data[row].first + ';' + data[row].second;
  };
  // A ';' in a name would move the cells after it: the network's readers split on it alone.
  for (auto& [label, value] : data) {
    // Only the values are changed. The labels come from the fixed labels and the observer numbers.
    for (char& ch : value) {
      if (ch == ';') ch = ',';
    }
  }

  std::string out = "Den;U;T;Č.Poz.;Q;Obr.;g;f;r;;" + std::string(kCeslopolDataHeader) + ";\r\n";
  std::size_t next = 0;
  std::size_t row = 0;
  // There is always one row for each day number from 1 to 31, whatever the month's length. A
  // report day is taken only when it matches the current number, so the days must come in
  // ascending order, each at most once, as SelectMonth gives them.
  for (int day = 1; day <= 31; ++day, ++row) {
    out += std::to_string(day);
    if (next < report.days.size() && report.days[next].day == day) {
      const TReportDay& d = report.days[next++];
      const std::optional<TStationObserver> observer = ObserverOfDay(profile, d.observation.observer);
      const std::optional<int> quality = CeslopolQuality(d.observation.quality);
      const std::optional<int> image = CeslopolImageNumber(d.observation.seeing);
      out += ';' + std::to_string(d.hour) + ';' + std::to_string(d.minute) + ';' +
             (observer ? std::to_string(observer->number) : std::string()) + ';' +
             (quality ? std::to_string(*quality) : std::string()) + ';' +
             (image ? std::to_string(*image) : std::string()) + ';' + std::to_string(d.count.g) + ';' +
             std::to_string(d.count.f) + ';' + std::to_string(d.count.R);
    } else {
      // Eight separators, the same number a filled row has after the day, leave the day's other
      // cells empty.
      out += ";;;;;;;;";
    }
    out += dataCells(row) + "\r\n";
  }
  // A list longer than the month goes on below it, the day's cells empty.
  for (; row < data.size(); ++row) out += ";;;;;;;;" + dataCells(row) + "\r\n";
  // The conversion is done once, on the whole text. ReportProblems names each character that
  // Windows-1250 lacks.
  return ToWindows1250(out);
}

std::string CeslopolFileName(const TMonthReport& report) {
  // The year, the two-digit month, an underscore and the station: for example
  // 202403_<station>.csv.
  return std::to_string(report.year) + TwoDigits(report.month) + '_' + CeslopolStation(report) + ".csv";
}

std::string CsvReport(const TMonthReport& report) {
  // The kR column appears only when the profile has k; it is k × R with one decimal.
  const bool haveK = report.profile.k.has_value();
  std::string out =
      "date,time,group,n,b,l,CMD,LL,area,area_msd,class,check,noaa,g,f,R,gN,fN,RN,gS,fS,RS";
  out += haveK ? ",kR\n" : "\n";
  for (const TReportDay& day : report.days) {
    const TDayCount& c = day.count;
    std::string totals;
    // The day's totals are repeated on every group row of that day. The hemisphere cells stay
    // blank for a count of the whole disc.
    for (long value : {c.g, c.f, c.R}) totals += ',' + std::to_string(value);
    for (long value : {c.gN, c.fN, c.RN, c.gS, c.fS, c.RS}) {
      totals += ',' + (c.hemispheres ? std::to_string(value) : std::string());
    }
    if (haveK) totals += ',' + GroupsText(*report.profile.k * static_cast<double>(c.R), 1);
    const std::string start = day.date + ',' + TwoDigits(day.hour) + ':' + TwoDigits(day.minute);
    if (day.observation.groups.empty()) {
      // A day with no groups still gets one row. Its 11 empty cells cover group through noaa.
      out += start + std::string(11, ',') + totals + '\n';
      continue;
    }
    for (const TGroupSummary& group : day.observation.groups) {
      out += start + ',';
      AppendCsvField(out, group.name);
      out += ',' + std::to_string(group.spots) + ',';
      if (group.placed) {
        std::string l = GroupsText(group.l, 2);
        // 359.996 rounds to 360.00 at two decimals, so WrapRoundedRangeEnd is given the range's
        // end, 360, and its start, 0, for a longitude below 360.
        if (group.l < 360.0) WrapRoundedRangeEnd(l, "360", "0");
        out += GroupsText(group.b, 2) + ',' + l + ',' + GroupsText(group.CMD, 2) + ',' +
               GroupsText(group.longitudeExtent, 1);
      } else {
        // Three commas give the four empty cells b, l, CMD and LL of a group without a position.
        out += ",,,";
      }
      out += ',';
      if (group.area) out += GroupsText(*group.area, 0);
      out += ',';
      if (group.areaMsd) out += GroupsText(*group.areaMsd, 0);
      // The class and the NOAA number as the table gave them: quoted where they must be.
      out += ',';
      AppendCsvField(out, group.className);
      out += ',';
      AppendCsvField(out, group.check);
      out += ',';
      AppendCsvField(out, group.noaa);
      out += totals + '\n';
    }
  }
  return out;
}

std::string ReportText(const TMonthReport& report, TReportFormat format) {
  switch (format) {
    case TReportFormat::Aavso: return AavsoReport(report);
    case TReportFormat::Baa: return BaaReport(report);
    case TReportFormat::Ceslopol: return CeslopolReport(report);
    case TReportFormat::Csv: return CsvReport(report);
  }
  // Reached only for a value outside the four enumerators.
  return {};
}

std::string ReportFileName(const TMonthReport& report, TReportFormat format) {
  switch (format) {
    case TReportFormat::Aavso: return AavsoFileName(report);
    case TReportFormat::Ceslopol: return CeslopolFileName(report);
    case TReportFormat::Baa:
      return "BAA_" + std::to_string(report.year) + '-' + TwoDigits(report.month) + ".csv";
    case TReportFormat::Csv: break;
  }
  // The csv format and any other value fall through to the plain name: March 2024 gives
  // 2024-03.csv.
  return std::to_string(report.year) + '-' + TwoDigits(report.month) + ".csv";
}

std::vector<TReportProblem> ReportProblems(const TMonthReport& report, TReportFormat format) {
  std::vector<TReportProblem> problems;
  // Day 0 marks a problem of the whole report. The input's own problems come first, in their
  // order.
  for (const std::string& problem : report.inputProblems) problems.push_back({0, problem, false});
  const TObserverProfile& profile = report.profile;
  if (format == TReportFormat::Aavso && profile.code.empty()) {
    problems.push_back({0, "no observer code: the AAVSO's file is named by it and names it on every line", true});
  }
  if (format == TReportFormat::Ceslopol && CeslopolStation(report).empty()) {
    problems.push_back({0, "no station number (station.ceslopol): the network files the protocol under it", true});
  }
  if (format == TReportFormat::Ceslopol) {
    // The profile's texts in the protocol's own data, each character the code page lacks named.
    std::vector<std::pair<std::string, std::string>> texts = {{"the station number", CeslopolStation(report)},
                                                              {"the instrument", InstrumentText(profile)}};
    for (const TStationObserver& observer : profile.observers) {
      texts.emplace_back("observer " + std::to_string(observer.number), observer.code + ' ' + observer.name);
    }
    for (const auto& [what, text] : texts) {
      // Each character that is missing from Windows-1250 gives its own problem, because
      // CeslopolReport writes it as a question mark.
      for (const std::string& character : CharactersOutsideWindows1250(text)) {
        problems.push_back({0, what + ": " + character +
                                   " is not in Windows-1250, the protocol's code page: it is written as a question mark",
                            false});
      }
    }
  }
  for (const TReportDay& day : report.days) {
    const std::string where = "day " + std::to_string(day.day) + ": ";
    if (!day.laterTimes.empty()) {
      std::string times;
      // The later times are joined with ", ", in the order SelectMonth sorted them.
      for (const std::string& time : day.laterTimes) times += (times.empty() ? "" : ", ") + time;
      problems.push_back({day.day, where + "observed again at " + times + "; the " + TwoDigits(day.hour) + ':' +
                                       TwoDigits(day.minute) + " observation is reported", false});
    }
    for (const TGroupSummary& group : day.observation.groups) {
      if (!group.check.empty()) {
        problems.push_back({day.day, where + "group " + group.name + ": " + group.check, false});
      }
    }
    switch (format) {
      case TReportFormat::Aavso:
        // A seeing with no AAVSO letter leaves that day's seeing column blank in AavsoReport.
        if (!AavsoSeeingLetter(day.observation.seeing)) {
          problems.push_back({day.day, where + (day.observation.seeing.empty()
                                                    ? std::string("no seeing")
                                                    : "the seeing " + QuotedExcerpt(day.observation.seeing) +
                                                          " is not E, G, F, P or 1-5"),
                              false});
        }
        if (!day.count.hemispheres) {
          problems.push_back({day.day, where + "a count of the whole disc: ng, sg, ns and ss stay blank", false});
        }
        break;
      case TReportFormat::Baa:
        // QualityNumber is nullopt exactly when BaaReport leaves Q empty.
        if (!QualityNumber(day.observation)) {
          problems.push_back({day.day, where + "a group without a class: Q stays empty", false});
        }
        break;
      case TReportFormat::Ceslopol: {
        if (!CeslopolQuality(day.observation.quality)) {
          problems.push_back({day.day, where + (day.observation.quality.empty()
                                                    ? std::string("no quality Q")
                                                    : "the quality " + QuotedExcerpt(day.observation.quality) +
                                                          " is not a whole number from " +
                                                          std::to_string(kCeslopolQualityBest) + " to " +
                                                          std::to_string(kCeslopolQualityWorst)),
                              true});
        }
        // The lookup uses the day's own observer, while the message shows the profile's code when
        // the day has none.
        if (!ObserverOfDay(profile, day.observation.observer)) {
          const std::string code = ObserverCodeOf(report, day);
          problems.push_back({day.day, where + (code.empty() ? std::string("no observer code")
                                                             : "the observer '" + code + "'") +
                                           " is not in the station's list of observers",
                              true});
        }
        if (!CeslopolImageNumber(day.observation.seeing)) {
          problems.push_back({day.day, where + "no seeing for Obr.", false});
        }
        break;
      }
      case TReportFormat::Csv: {
        std::size_t number = 0;
        // Groups are named by their place in the day, counted from 1, because the name itself may
        // hold the control character.
        for (const TGroupSummary& group : day.observation.groups) {
          ++number;
          if (HasStrayControl(group.name) || HasStrayControl(group.className) || HasStrayControl(group.check) ||
              HasStrayControl(group.noaa)) {
            problems.push_back({day.day, where + "group number " + std::to_string(number) +
                                             " of the day: a control character in its texts is written as a space",
                                false});
          }
        }
        break;
      }
    }
  }
  return problems;
}

}  // namespace heliopos
