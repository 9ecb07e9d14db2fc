// heliopos-cli groups, count, srs, report and butterfly on string streams and files.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "computation/FormatSettings.h"

namespace {

using heliopos::cli::kExitInputOutput;
using heliopos::cli::kExitSomeFailed;
using heliopos::cli::kExitSuccess;
using heliopos::cli::kExitUsage;

using TCommand = int (*)(std::span<const std::string_view>, heliopos::cli::TInput&,
                         std::ostream&, std::ostream&);

struct TRun {
  std::string out, err;
  int status;
};

TRun RunWith(TCommand command, std::vector<std::string_view> args, const std::string& input = "") {
  std::istringstream in(input);
  heliopos::cli::TStreamInput source(in);
  std::ostringstream out, err;
  const int status = command(args, source, out, err);
  return {out.str(), err.str(), status};
}

std::string DataPath(const std::string& name) { return std::string(HELIOPOS_TEST_DATA_DIR) + '/' + name; }

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class DayCommandsTest : public ::testing::Test {
protected:
  void SetUp() override { heliopos::SetDecimalSeparator('.'); }
  void TearDown() override { heliopos::SetDecimalSeparator('.'); }
};

// Spots at the disc centre with P, b0 and L0 given: each spot is where its row says.
// 12251 of 20150101SRS.txt lies at S13, CMD -5, l 46.85 at 2015-01-01 0h.
const std::string kDay =
    "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\tclass\n"
    "2015-01-01 06:00\t100\t0\t0\t0\t-13\t47.5\t1\t4\tDai\n"
    "2015-01-01 06:00\t100\t0\t0\t0\t-14\t45.5\t1\t2\t\n"
    "2015-01-01 06:00\t100\t0\t0\t0\t30\t200\t2\t1\tHsx\n";

TEST_F(DayCommandsTest, GroupsWithTheirClassesChecksAndNoaaNumbers) {
  const std::string srs = DataPath("srs/20150101SRS.txt");
  const TRun matched = RunWith(heliopos::cli::RunGroups, {"--srs", srs, "-"}, kDay);
  EXPECT_EQ(matched.status, kExitSuccess) << matched.err;
  EXPECT_EQ(matched.out,
            "time\tgroup\tn\tb\tl\tCMD\tLL\tarea\tclass\tcheck\tnoaa\n"
            "2015-01-01 06:00\t1\t6\t-13.50\t46.50\t0.00\t2.0\t\tDai\t\t12251\n"
            "2015-01-01 06:00\t2\t1\t30.00\t200.00\t0.00\t0.0\t\tHsx\tno NOAA region within "
            "5.0 deg\t\n");
  const TRun plain = RunWith(heliopos::cli::RunGroups, {}, kDay);
  EXPECT_EQ(plain.out,
            "time\tgroup\tn\tb\tl\tCMD\tLL\tarea\tclass\tcheck\tnoaa\n"
            "2015-01-01 06:00\t1\t6\t-13.50\t46.50\t0.00\t2.0\t\tDai\t\t\n"
            "2015-01-01 06:00\t2\t1\t30.00\t200.00\t0.00\t0.0\t\tHsx\t\t\n");
}

TEST_F(DayCommandsTest, TheCsvReportCarriesTheNoaaNumbers) {
  const TRun run = RunWith(heliopos::cli::RunReport,
                           {"--format", "csv", "--srs", DataPath("srs/20150101SRS.txt"), "-"}, kDay);
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  EXPECT_EQ(run.out,
            "date,time,group,n,b,l,CMD,LL,area,class,check,noaa,g,f,R,gN,fN,RN,gS,fS,RS\n"
            "2015-01-01,06:00,1,6,-13.50,46.50,0.00,2.0,,Dai,,12251,2,7,27,1,1,11,1,6,16\n"
            "2015-01-01,06:00,2,1,30.00,200.00,0.00,0.0,,Hsx,,,2,7,27,1,1,11,1,6,16\n");
}

TEST_F(DayCommandsTest, CountWithTheObserversFactor) {
  const TRun run = RunWith(heliopos::cli::RunCount, {"--k", "0,6"}, kDay);
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  EXPECT_EQ(run.out,
            "time\tg\tf\tR\tgN\tfN\tRN\tgS\tfS\tRS\tkR\n"
            "2015-01-01 06:00\t2\t7\t27\t1\t1\t11\t1\t6\t16\t16.2\n");
}

struct TFailureCase {
  const char* what;
  TCommand command;
  std::vector<std::string_view> args;
  std::string input;
  int status;
  const char* err;  // the start of the message
};

TEST_F(DayCommandsTest, UsageInputAndRowFailures) {
  const TFailureCase cases[] = {
      {"groups: unknown option", heliopos::cli::RunGroups, {"--fast"}, kDay, kExitUsage,
       "usage: heliopos-cli groups"},
      {"count: --k not a number", heliopos::cli::RunCount, {"--k", "x"}, kDay, kExitUsage,
       "heliopos-cli: --k: 'x' is not a valid"},
      {"count: a missing file", heliopos::cli::RunCount, {"no-such-day.tsv"}, "",
       kExitInputOutput, "heliopos-cli: cannot read 'no-such-day.tsv': No such file"},
      {"count: a table without time", heliopos::cli::RunCount, {}, "R\tVz\tQ\tP\tb0\tL0\n",
       kExitSomeFailed, "heliopos-cli: standard input: the header has no 'time' column"},
      {"count: a bad row is named and left out", heliopos::cli::RunCount, {},
       kDay + "2015-01-01 06:00\t100\t200\t0\t0\t0\t0\t3\t1\t\n", kExitSomeFailed,
       "heliopos-cli: standard input: line 5: the spot lies outside the disc (Vz > R)\n"},
      {"groups: a missing region file", heliopos::cli::RunGroups, {"--srs", "none.txt"}, kDay,
       kExitInputOutput, "heliopos-cli: 'none.txt': cannot read"},
      {"srs: no file", heliopos::cli::RunSrs, {}, "", kExitUsage, "usage: heliopos-cli srs"},
      {"srs: an unknown part", heliopos::cli::RunSrs, {"--part", "III", "-"}, "", kExitUsage,
       "usage: heliopos-cli srs"},
      {"srs: not a region summary", heliopos::cli::RunSrs, {"-"}, "hello\n", kExitSomeFailed,
       "heliopos-cli: standard input: no issue date"},
      {"report: no format", heliopos::cli::RunReport, {}, kDay, kExitUsage,
       "usage: heliopos-cli report"},
      {"report: an unknown format", heliopos::cli::RunReport, {"--format", "sidc"}, kDay,
       kExitUsage, "usage: heliopos-cli report"},
      {"report: a bad month", heliopos::cli::RunReport, {"--format", "csv", "--month", "2015-13"},
       kDay, kExitUsage, "heliopos-cli: --month '2015-13' is not a month"},
      {"report: the AAVSO file without its observer", heliopos::cli::RunReport,
       {"--format", "aavso"}, kDay, kExitUsage,
       "heliopos-cli: the aavso report names its observer on every line: give --observer CODE.\n"},
      {"report: an observer code with a space", heliopos::cli::RunReport,
       {"--format", "aavso", "--observer", "A B"}, kDay, kExitUsage,
       "heliopos-cli: --observer 'A B' must be a code"},
      {"report: two months without --month", heliopos::cli::RunReport, {"--format", "baa"},
       kDay + "2015-02-01 06:00\t100\t0\t0\t0\t1\t1\t9\t1\t\n", kExitUsage,
       "heliopos-cli: the measurements span 2 months: choose one with --month YYYY-MM."},
      {"butterfly: no output file", heliopos::cli::RunButterfly, {}, kDay, kExitUsage,
       "usage: heliopos-cli butterfly"},
  };
  for (const TFailureCase& c : cases) {
    const TRun run = RunWith(c.command, c.args, c.input);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_TRUE(run.err.starts_with(c.err)) << c.what << ": " << run.err;
  }
}

TEST_F(DayCommandsTest, SrsWritesEachPartOfTheRealFiles) {
  const std::string first = DataPath("srs/20150101SRS.txt");
  const std::string june = DataPath("srs/20100621SRS.txt");
  const TRun spots = RunWith(heliopos::cli::RunSrs, {first, june});
  EXPECT_EQ(spots.status, kExitSuccess) << spots.err;
  std::istringstream lines(spots.out);
  std::vector<std::string> rows;
  for (std::string line; std::getline(lines, line);) rows.push_back(line);
  ASSERT_EQ(rows.size(), 8u);  // the header, six regions of the first file, one of the second
  EXPECT_EQ(rows[0], "number\ttime\tb\tl\tCMD\tLo\tarea\tZ\tLL\tNN\tmagtype");
  EXPECT_EQ(rows[5], "12253\t2015-01-01 00:00\t-6\t3.85\t-48\t4\t270\tEac\t11\t14\tBeta-Gamma");
  // The corrected copy of 21 June 2010: its Lo of 305 disagrees with N27W05 by 3.5 deg,
  // which the l beside it shows.
  EXPECT_EQ(rows[7], "11082\t2010-06-21 00:00\t27\t301.47\t5\t305\t30\tDso\t7\t3\tBeta");
  const TRun returns = RunWith(heliopos::cli::RunSrs, {"--part", "II", june});
  EXPECT_EQ(returns.out.substr(returns.out.find('\n') + 1),
            "11076\t2010-06-21 00:00\t-19\t\t\t196\t\t\t\t\t\n");
}

TEST_F(DayCommandsTest, ReportInEachFormatAndItsPicture) {
  const std::string month = DataPath("reports/month-2026-12.tsv");
  for (const char* format : {"aavso", "baa", "ceslopol", "csv"}) {
    const TRun run = RunWith(heliopos::cli::RunReport,
                             {"--format", format, "--observer", "HUZR", "--k", "0.6", "--month",
                              "2026-12", month});
    EXPECT_EQ(run.status, kExitSuccess) << format << ": " << run.err;
    EXPECT_EQ(run.out, ReadFile(DataPath(std::string("reports/expected-") + format + ".txt")))
        << format;
  }
  const std::string plot = testing::TempDir() + "day-commands-plot.svg";
  std::remove(plot.c_str());
  const TRun run = RunWith(heliopos::cli::RunReport,
                           {"--format", "baa", "--month", "2026-12", "--plot", plot, month});
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  const std::string svg = ReadFile(plot);
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg.substr(0, 40);
  EXPECT_NE(svg.find("Daily relative number R, 2026-12"), std::string::npos);
  std::remove(plot.c_str());

  const TRun unwritable = RunWith(heliopos::cli::RunReport,
                                  {"--format", "csv", "--month", "2026-12", "--plot",
                                   "no-such-directory/plot.svg", month});
  EXPECT_EQ(unwritable.status, kExitInputOutput);
  EXPECT_TRUE(unwritable.err.starts_with("heliopos-cli: cannot write 'no-such-directory/plot.svg'"))
      << unwritable.err;
  EXPECT_EQ(unwritable.out, "");

#ifndef _WIN32
  // A full device: the failure is reported, and the device is written, not replaced.
  const TRun full = RunWith(heliopos::cli::RunReport, {"--format", "csv", "--month", "2026-12",
                                                       "--plot", "/dev/full", month});
  EXPECT_EQ(full.status, kExitInputOutput);
  EXPECT_EQ(full.err, "heliopos-cli: cannot write '/dev/full': No space left on device\n");
#endif
}

TEST_F(DayCommandsTest, ButterflyFromSeveralFiles) {
  const std::string diagram = testing::TempDir() + "day-commands-butterfly.svg";
  std::remove(diagram.c_str());
  const TRun run = RunWith(heliopos::cli::RunButterfly,
                           {DataPath("reports/month-2026-12.tsv"), "-", "-o", diagram}, kDay);
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  const std::string svg = ReadFile(diagram);
  std::size_t dots = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) {
    ++dots;
  }
  // Groups: 1 in November, 2 + 1 on 1 December (two observations), 5 on the 12th, and 2
  // from standard input.
  EXPECT_EQ(dots, 11u);
  std::remove(diagram.c_str());
}

}  // namespace
