// heliopos-cli groups and count on string streams and files.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "computation/FormatSettings.h"
#include "tests/cli/DayCommandTestSupport.h"

namespace {

using heliopos::cli::kExitInputOutput;
using heliopos::cli::kExitSomeFailed;
using heliopos::cli::kExitSuccess;
using heliopos::cli::kExitUsage;
using namespace heliopos::cli::testing_support;

using DayCommandsTest = DayCommandTest;

TEST_F(DayCommandsTest, GroupsWithTheirClassesChecksAndNoaaNumbers) {
  const std::string srs = DataPath("srs/20150101SRS.txt");
  const TRun matched = RunWith(heliopos::cli::RunGroups, {"--srs", srs, "-"}, kDay);
  EXPECT_EQ(matched.status, kExitSuccess) << matched.err;
  EXPECT_EQ(matched.out,
            "time\tgroup\tn\tb\tl\tCMD\tLL\tarea\tarea_msd\tclass\tcheck\tnoaa\n"
            "2015-01-01 06:00\t1\t6\t-13.50\t46.50\t0.00\t2.0\t\t\tDai\t\t12251\n"
            "2015-01-01 06:00\t2\t1\t30.00\t200.00\t0.00\t0.0\t\t\tHsx\tno NOAA region within "
            "5.0 deg\t\n");
  const TRun plain = RunWith(heliopos::cli::RunGroups, {}, kDay);
  EXPECT_EQ(plain.out,
            "time\tgroup\tn\tb\tl\tCMD\tLL\tarea\tarea_msd\tclass\tcheck\tnoaa\n"
            "2015-01-01 06:00\t1\t6\t-13.50\t46.50\t0.00\t2.0\t\t\tDai\t\t\n"
            "2015-01-01 06:00\t2\t1\t30.00\t200.00\t0.00\t0.0\t\t\tHsx\t\t\n");
}

TEST_F(DayCommandsTest, CountWithTheObserversFactor) {
  const TRun run = RunWith(heliopos::cli::RunCount, {"--k", "0,6"}, kDay);
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  EXPECT_EQ(run.out,
            "time\tg\tf\tR\tgN\tfN\tRN\tgS\tfS\tRS\tkR\n"
            "2015-01-01 06:00\t2\t7\t27\t1\t1\t11\t1\t6\t16\t16.2\n");
}

TEST_F(DayCommandsTest, ARowWithAnAreaBeyondTheDoublesCostsOnlyItself) {
  // Once "'INF' is not a valid number", exit 3 and no output: the good rows lost, the bad
  // one not named.
  const std::string day = "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\tA\n"
                          "2015-01-01 06:00\t100\t0\t0\t0\t-13\t47.5\t1\t4\t6.28318531\n"
                          "2015-01-01 06:00\t100\t0\t0\t0\t30\t200\t2\t1\t1e308\n";
  const std::string diagram = ::testing::TempDir() + "/area-beyond-butterfly.svg";
  struct TCase {
    const char* what;
    TCommand command;
    std::vector<std::string_view> args;
    const char* kept;  // in the output of the good row
  };
  const TCase cases[] = {
      {"groups", heliopos::cli::RunGroups, {}, "2015-01-01 06:00\t1\t4\t-13.00\t47.50"},
      {"count", heliopos::cli::RunCount, {}, "2015-01-01 06:00\t1\t4\t14\t"},
      {"report", heliopos::cli::RunReport, {"--format", "csv"}, "2015-01-01"},
      {"butterfly", heliopos::cli::RunButterfly, {"-o", diagram}, ""},
  };
  for (const TCase& c : cases) {
    const TRun run = RunWith(c.command, c.args, day);
    EXPECT_EQ(run.status, kExitSomeFailed) << c.what << ": " << run.err;
    EXPECT_EQ(run.err, "heliopos-cli: standard input: line 3: A: the area corrects to more than the whole hemisphere's 1000000 MSH.\n")
        << c.what;
    EXPECT_NE(run.out.find(c.kept), std::string::npos) << c.what << ": " << run.out;
  }
  EXPECT_NE(ReadFile(diagram).find("<svg"), std::string::npos);
  std::remove(diagram.c_str());
}

TEST_F(DayCommandsTest, UsageInputAndRowFailures) {
  const TFailureCase cases[] = {
      {"groups: unknown option", heliopos::cli::RunGroups, {"--fast"}, kDay, kExitUsage,
       "usage: heliopos-cli groups"},
      {"count: --k not a number", heliopos::cli::RunCount, {"--k", "x"}, kDay, kExitUsage,
       "heliopos-cli: --k: 'x' is not a valid"},
      // Once INF in the kR column.
      {"count: --k 1e308", heliopos::cli::RunCount, {"--k", "1e308"}, kDay, kExitUsage,
       "heliopos-cli: --k: 1e+308 is not a personal reduction factor, which is more than 0 and at most 10.\n"},
      {"count: a missing file", heliopos::cli::RunCount, {"no-such-day.tsv"}, "",
       kExitInputOutput, "heliopos-cli: cannot read 'no-such-day.tsv': No such file"},
      {"count: a table without time", heliopos::cli::RunCount, {}, "R\tVz\tQ\tP\tb0\tL0\n",
       kExitSomeFailed, "heliopos-cli: standard input: the header has no 'time' column"},
      {"count: a bad row is named and left out", heliopos::cli::RunCount, {},
       kDay + "2015-01-01 06:00\t100\t200\t0\t0\t0\t0\t3\t1\t\n", kExitSomeFailed,
       "heliopos-cli: standard input: line 5: the spot lies outside the disc (Vz > R)\n"},
      {"groups: a missing region file", heliopos::cli::RunGroups, {"--srs", "none.txt"}, kDay,
       kExitInputOutput, "heliopos-cli: 'none.txt': cannot read"},
  };
  for (const TFailureCase& c : cases) {
    const TRun run = RunWith(c.command, c.args, c.input);
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.err;
    EXPECT_TRUE(run.err.starts_with(c.err)) << c.what << ": " << run.err;
  }
}

}  // namespace
