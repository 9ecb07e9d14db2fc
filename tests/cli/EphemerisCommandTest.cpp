// RunEphemeris on string streams: the name<TAB>value lines of heliopos-cli ephemeris TIME,
// its error line and exit status.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "computation/FormatSettings.h"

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

struct TFailingRun {
  const char* name;
  std::vector<std::string_view> args;
  int status;
  const char* err;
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
     "heliopos-cli: '2026-13-01' is not a valid time (expected YYYY-MM-DD[ HH:MM[:SS]][Z| TT])\n"},
    {"ZuluWithTerrestrial", {"2026-12-15T10:30Z TT"}, 1,
     "heliopos-cli: '2026-12-15T10:30Z TT' is not a valid time (expected YYYY-MM-DD[ HH:MM[:SS]][Z| TT])\n"},
    {"OutsideTheYears", {"2300-01-01"}, 1,
     "heliopos-cli: 2300-01-01 is outside the years 1800-2200.\n"},
    {"NoTime", {}, 2,
     "usage: heliopos-cli ephemeris TIME  (e.g. \"2026-12-15 10:30\", \"2026-12-15T10:30:00Z\", "
     "\"2013-04-01 00:00 TT\")\n"},
    {"TimeInTwoArguments", {"2026-12-15", "10:30"}, 2,
     "usage: heliopos-cli ephemeris TIME  (e.g. \"2026-12-15 10:30\", \"2026-12-15T10:30:00Z\", "
     "\"2013-04-01 00:00 TT\")\n"},
};

INSTANTIATE_TEST_SUITE_P(Rows, EphemerisCommandFails, ::testing::ValuesIn(kFailingRuns),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
