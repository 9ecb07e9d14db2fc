// RunEphemeris on string streams: the name<TAB>value lines of heliopos-cli ephemeris TIME,
// its error line and exit status.

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "computation/FormatSettings.h"
#include "observing/sun/InstantText.h"

namespace {

struct TEphemerisRun {
  int status;
  std::string out;
  std::string err;
};

TEphemerisRun RunWith(std::vector<std::string_view> args) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = heliopos::cli::RunEphemeris(args, out, err);
  return TEphemerisRun{status, out.str(), err.str()};
}

struct TLine {
  std::string name;
  std::string value;
};

std::vector<TLine> SplitLines(const std::string& text) {
  std::vector<TLine> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::size_t tab = line.find('\t');
    lines.push_back(tab == std::string::npos ? TLine{line, ""}
                                             : TLine{line.substr(0, tab), line.substr(tab + 1)});
  }
  return lines;
}

// The value with its decimal separator read as a point; NaN when it is not a number.
double ValueOf(std::string value, char separator) {
  for (char& c : value) {
    if (c == separator) c = '.';
  }
  double number = std::nan("");
  const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  return ec == std::errc() && end == value.data() + value.size() ? number : std::nan("");
}

std::size_t DecimalsOf(const std::string& value, char separator) {
  const std::size_t at = value.find(separator);
  return at == std::string::npos ? 0 : value.size() - at - 1;
}

class EphemerisCommand : public ::testing::TestWithParam<char> {
protected:
  void TearDown() override { heliopos::SetDecimalSeparator('.'); }
};

TEST_P(EphemerisCommand, WritesTheAlmanacRowOf2013April1) {
  // The Astronomical Almanac 2013, April 1 0h TT: P -26.15, B0 -6.54, L0 221.44; the
  // semi-diameter 959.63"/R at R = 0.99923 au is 16.006'; Carrington rotation 2135.
  const char separator = GetParam();
  heliopos::SetDecimalSeparator(separator);
  const TEphemerisRun run = RunWith({"2013-04-01 00:00 TT"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  ASSERT_EQ(run.out.back(), '\n');

  struct TExpected {
    const char* name;
    double value;
    double tolerance;
    std::size_t decimals;
  };
  const TExpected expected[] = {
      {"P", -26.15, 0.01, 3},   {"B0", -6.54, 0.01, 3},         {"L0", 221.44, 0.01, 3},
      {"S", 16.006, 0.001, 3},  {"CR", 2135.385, 0.001, 4},
  };
  const std::vector<TLine> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), std::size(expected)) << run.out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i].name + "\t" + lines[i].value);
    EXPECT_EQ(lines[i].name, expected[i].name);
    EXPECT_NEAR(ValueOf(lines[i].value, separator), expected[i].value, expected[i].tolerance);
    EXPECT_EQ(DecimalsOf(lines[i].value, separator), expected[i].decimals);
  }
}

INSTANTIATE_TEST_SUITE_P(Separators, EphemerisCommand, ::testing::Values('.', ','),
                         [](const auto& p) { return p.param == '.' ? std::string("Point")
                                                                   : std::string("Comma"); });

constexpr const char* kUsage =
    "usage: heliopos-cli ephemeris TIME | now | --from TIME --to TIME [--step STEP]  (e.g. "
    "\"2026-12-15 10:30\", \"2026-12-15T10:30:00Z\", \"2013-04-01 00:00 TT\"; STEP 1d, 6h, "
    "30m, 10s)\n";

constexpr const char* kBadStep =
    " is not a step (expected a whole number from 1 and d, h, m or s: 1d, 6h, 30m, 10s)\n";

struct TFailingRun {
  const char* name;
  std::vector<std::string_view> args;
  int status;
  std::string err;
};

class EphemerisCommandFails : public ::testing::TestWithParam<TFailingRun> {};

TEST_P(EphemerisCommandFails, WritesOneErrorLineAndNothingElse) {
  const TFailingRun& row = GetParam();
  const TEphemerisRun run = RunWith(row.args);
  EXPECT_EQ(run.status, row.status);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, row.err);
}

const TFailingRun kFailingRuns[] = {
    {"NotATime", {"2026-13-01"}, 1,
     "heliopos-cli: '2026-13-01' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])\n"},
    {"ZuluWithTerrestrial", {"2026-12-15T10:30Z TT"}, 1,
     "heliopos-cli: '2026-12-15T10:30Z TT' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])\n"},
    {"OutsideTheYears", {"2300-01-01"}, 1,
     "heliopos-cli: 2300-01-01 is outside the years 1800-2200.\n"},
    {"OptionAlone", {"--from"}, 2, kUsage},
    {"TableWithoutTo", {"--from", "2026-01-01"}, 2, kUsage},
    {"TableWithoutFrom", {"--to", "2026-01-01"}, 2, kUsage},
    {"UnknownOption", {"--from", "2026-01-01", "--until", "2026-02-01"}, 2, kUsage},
    {"OptionTwice", {"--from", "2026-01-01", "--from", "2026-01-02", "--to", "2026-02-01"}, 2, kUsage},
    {"StepWithoutValue", {"--from", "2026-01-01", "--to", "2026-02-01", "--step"}, 2, kUsage},
    {"NowWithMore", {"now", "2026-01-01"}, 2, kUsage},
    {"ZeroStep", {"--from", "2026-01-01", "--to", "2026-02-01", "--step", "0d"}, 2,
     "heliopos-cli: '0d'" + std::string(kBadStep)},
    {"StepWithoutUnit", {"--from", "2026-01-01", "--to", "2026-02-01", "--step", "6"}, 2,
     "heliopos-cli: '6'" + std::string(kBadStep)},
    {"StepInWeeks", {"--from", "2026-01-01", "--to", "2026-02-01", "--step", "1w"}, 2,
     "heliopos-cli: '1w'" + std::string(kBadStep)},
    {"NegativeStep", {"--from", "2026-01-01", "--to", "2026-02-01", "--step", "-1d"}, 2,
     "heliopos-cli: '-1d'" + std::string(kBadStep)},
    {"FractionalStep", {"--from", "2026-01-01", "--to", "2026-02-01", "--step", "1.5d"}, 2,
     "heliopos-cli: '1.5d'" + std::string(kBadStep)},
    {"StepOfTenDigits", {"--from", "2026-01-01", "--to", "2026-02-01", "--step", "1000000000d"}, 2,
     "heliopos-cli: '1000000000d'" + std::string(kBadStep)},
    {"ReversedRange", {"--from", "2026-02-01", "--to", "2026-01-01"}, 2,
     "heliopos-cli: --to '2026-01-01' is before --from '2026-02-01'\n"},
    {"MixedScales", {"--from", "2026-01-01 TT", "--to", "2026-02-01"}, 2,
     "heliopos-cli: --from and --to must both be on TT or both on the clock (UTC)\n"},
    {"TooManyRows", {"--from", "1800-01-01", "--to", "2200-12-31", "--step", "1h"}, 2,
     "heliopos-cli: the range holds more than 1000000 rows at this step; take a longer step or a "
     "shorter range\n"},
    {"BadTimeInRange", {"--from", "2026-01-01", "--to", "2026-02-30"}, 1,
     "heliopos-cli: '2026-02-30' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])\n"},
    {"RangeBeyond2200", {"--from", "2200-12-01", "--to", "2201-01-01"}, 1,
     "heliopos-cli: 2201-01-01 is outside the years 1800-2200.\n"},
    // Its Julian Day rounds to 1800-01-01 0h, but the date written is in 1799.
    {"LastMomentOf1799", {"1799-12-31 23:59:59.99999"}, 1,
     "heliopos-cli: 1799-12-31 is outside the years 1800-2200.\n"},
    {"NoTime", {}, 2,
     kUsage},
    {"TimeInTwoArguments", {"2026-12-15", "10:30"}, 2,
     kUsage},
};

INSTANTIATE_TEST_SUITE_P(Rows, EphemerisCommandFails, ::testing::ValuesIn(kFailingRuns),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(EphemerisCommand, TakesEveryFormTheWindowTakes) {
  const TEphemerisRun iso = RunWith({"2023-01-31 03:39"});
  ASSERT_EQ(iso.status, 0) << iso.err;
  for (std::string_view typed : {"2023-01-31 3:39", "2023-01-31 03:39 UT", "31.1.2023 3:39", "2023-01-31T03:39Z"}) {
    const TEphemerisRun run = RunWith({typed});
    EXPECT_EQ(run.status, 0) << typed << ": " << run.err;
    EXPECT_EQ(run.out, iso.out) << typed;
    EXPECT_EQ(run.err, "") << typed;
  }
  // A date alone is the almanac's 0h: the Sun's angles of a day, no spot's place to lose.
  const TEphemerisRun dateOnly = RunWith({"31.1.2023"});
  EXPECT_EQ(dateOnly.status, 0);
  EXPECT_EQ(dateOnly.out, RunWith({"2023-01-31 00:00"}).out);
  EXPECT_EQ(dateOnly.err, "");
  const TEphemerisRun zone = RunWith({"2023-01-31 10:15 CET"});
  EXPECT_EQ(zone.status, 1);
  EXPECT_EQ(zone.err, "heliopos-cli: the time zone 'CET' is not read: give the time in UT (UTC, Z) or TT.\n");
}

TEST(EphemerisCommand, ShowsTheRotationUnderWayJustBeforeTheNextBegins) {
  // 2013 April 17 18:36 UTC: L0 about 0.02, two hours before rotation 2136 begins; a
  // rounded CR would read 2136.0000.
  const TEphemerisRun run = RunWith({"2013-04-17 18:36"});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<TLine> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].name, "L0");
  EXPECT_NEAR(ValueOf(lines[2].value, '.'), 0.02, 0.005);
  EXPECT_EQ(lines[4].name, "CR");
  EXPECT_EQ(lines[4].value, "2135.9999");
}

TEST(EphemerisCommand, TakesTheLastMomentOf2200AsTheDateIsWritten) {
  // Its Julian Day rounds to 2201-01-01 0h; the year written is 2200, which is covered.
  const TEphemerisRun run = RunWith({"2200-12-31 23:59:59.99999"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const std::vector<TLine> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].name, "P");
}

TEST(EphemerisCommand, NowShowsTheClocksTimeFirst) {
  const double before = heliopos::InstantFromPosixTime(
      static_cast<long double>(std::time(nullptr))).julianDay;
  const TEphemerisRun run = RunWith({"now"});
  const double after = heliopos::InstantFromPosixTime(
      static_cast<long double>(std::time(nullptr))).julianDay;
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<TLine> lines = SplitLines(run.out);
  ASSERT_EQ(lines.size(), 6u) << run.out;
  EXPECT_EQ(lines[0].name, "time");
  const heliopos::TInstant shown = heliopos::ParseInstant(lines[0].value);
  EXPECT_EQ(shown.scale, heliopos::TTimeScale::UTC);
  // time() cuts to the whole second below the clock while the shown time is the clock's
  // rounded to the nearest second, so it may lie up to 1.5 s after the later reading.
  EXPECT_GE(shown.julianDay, before - 1.0 / 86400.0);
  EXPECT_LE(shown.julianDay, after + 2.0 / 86400.0);
  const char* names[] = {"time", "P", "B0", "L0", "S", "CR"};
  for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].name, names[i]);
}

std::vector<std::vector<std::string>> SplitCells(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
      cells.push_back(line.substr(start, tab - start));
    }
    cells.push_back(line.substr(start));
    rows.push_back(cells);
  }
  return rows;
}

TEST(EphemerisCommand, TabulatesARangeAsTheSingleTimesGiveIt) {
  // Three-hourly across the start of rotation 2136 (2013 April 17 near 20:30 UTC): the
  // rows are the values of the single-time command for each row's time.
  const TEphemerisRun run =
      RunWith({"--from", "2013-04-17 12:00", "--to", "2013-04-18", "--step", "3h"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto rows = SplitCells(run.out);
  ASSERT_EQ(rows.size(), 6u) << run.out;
  EXPECT_EQ(rows[0], (std::vector<std::string>{"time", "P", "B0", "L0", "S", "CR"}));
  const char* times[] = {"2013-04-17 12:00", "2013-04-17 15:00", "2013-04-17 18:00",
                         "2013-04-17 21:00", "2013-04-18 00:00"};
  const char* wholeRotations[] = {"2135.", "2135.", "2135.", "2136.", "2136."};
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(times[i - 1]);
    ASSERT_EQ(rows[i].size(), 6u);
    EXPECT_EQ(rows[i][0], times[i - 1]);
    EXPECT_TRUE(rows[i][5].starts_with(wholeRotations[i - 1])) << rows[i][5];
    const std::vector<TLine> single = SplitLines(RunWith({times[i - 1]}).out);
    ASSERT_EQ(single.size(), 5u);
    for (std::size_t k = 0; k < 5; ++k) EXPECT_EQ(rows[i][k + 1], single[k].value) << single[k].name;
  }
}

TEST(EphemerisCommand, TabulatesDailyByDefaultOnTheRangesScale) {
  const TEphemerisRun run = RunWith({"--to", "2013-04-03 TT", "--from", "2013-04-01 TT"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = SplitCells(run.out);
  ASSERT_EQ(rows.size(), 4u) << run.out;
  EXPECT_EQ(rows[1][0], "2013-04-01 00:00 TT");
  EXPECT_EQ(rows[3][0], "2013-04-03 00:00 TT");
  // The Almanac's row for April 1 0h TT (see WritesTheAlmanacRowOf2013April1).
  EXPECT_EQ(rows[1][3], "221.441");
}

TEST(EphemerisCommand, WritesSecondsWhenTheStepHasThem) {
  const TEphemerisRun run =
      RunWith({"--from", "2026-12-15 10:30", "--to", "2026-12-15 10:31", "--step", "20s"});
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = SplitCells(run.out);
  ASSERT_EQ(rows.size(), 5u) << run.out;
  EXPECT_EQ(rows[1][0], "2026-12-15 10:30:00");
  EXPECT_EQ(rows[4][0], "2026-12-15 10:31:00");
}

TEST(EphemerisCommand, TabulatesWithTheLocalesSeparator) {
  heliopos::SetDecimalSeparator(',');
  const TEphemerisRun run = RunWith({"--from", "2013-04-01 TT", "--to", "2013-04-01 TT"});
  heliopos::SetDecimalSeparator('.');
  const auto rows = SplitCells(run.out);
  ASSERT_EQ(rows.size(), 2u) << run.out;
  EXPECT_EQ(rows[1][3], "221,441");
}

// Counts the complete lines in the buffer each time the stream is flushed.
class TFlushRecorder : public std::stringbuf {
public:
  std::vector<std::size_t> linesAtFlush;

protected:
  int sync() override {
    const std::string text = str();
    linesAtFlush.push_back(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    return 0;
  }
};

TEST(EphemerisCommand, WritesEachRowAsSoonAsItIsComputed) {
  TFlushRecorder recorder;
  std::ostream out(&recorder);
  std::ostringstream err;
  const std::vector<std::string_view> args{"--from", "2026-01-01", "--to", "2026-01-10"};
  ASSERT_EQ(heliopos::cli::RunEphemeris(args, out, err), 0) << err.str();
  // The header and ten rows; a flush after every row.
  ASSERT_GE(recorder.linesAtFlush.size(), 10u);
  for (std::size_t rows = 2; rows <= 11; ++rows) {
    EXPECT_NE(std::find(recorder.linesAtFlush.begin(), recorder.linesAtFlush.end(), rows),
              recorder.linesAtFlush.end())
        << "no flush with " << rows << " lines written";
  }
}

}  // namespace
