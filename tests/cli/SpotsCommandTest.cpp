// RunSpots on string streams and files: where the table comes from, what goes to which
// stream, and the exit status.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "computation/FormatSettings.h"
#include "observing/SpotTable.h"

namespace {

struct TRun {
  std::string out, err;
  int status;
};

TRun RunSpotsWith(std::vector<std::string_view> args, const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  const int status = heliopos::cli::RunSpots(args, in, out, err);
  return {out.str(), err.str(), status};
}

class SpotsCommandTest : public ::testing::Test {
protected:
  void SetUp() override { heliopos::SetDecimalSeparator('.'); }
  void TearDown() override { heliopos::SetDecimalSeparator('.'); }
};

const std::string kGoodTable =
    "name\tR\tVz\tQ\tP\tb0\tL0\n"
    "A\t120\t60,4\t45,7\t-18.5\t-3,2\t250,3\n";
const std::string kGoodOutput =
    "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n"
    "A\t\t9.82\t222.92\t-27.38\t-18.500\t-3.200\t250.300\t\n";

TEST_F(SpotsCommandTest, ExitStatusAndStreams) {
  struct TCase {
    const char* what;
    std::vector<std::string_view> args;
    std::string input;
    std::string out, err;
    int status;
  };
  const TCase cases[] = {
      {"every row good", {}, kGoodTable, kGoodOutput, "", 0},
      {"\"-\" is standard input", {"-"}, kGoodTable, kGoodOutput, "", 0},
      {"a bad row fails the run but keeps its place",
       {},
       kGoodTable + "B\t100\t101\t0\t0\t0\t0\n" + "A\t120\t60,4\t45,7\t-18.5\t-3,2\t250,3\n",
       kGoodOutput + "B\t\t\t\t\t\t\t\tInvalid floating point operation.\n" +
           "A\t\t9.82\t222.92\t-27.38\t-18.500\t-3.200\t250.300\t\n",
       "", 1},
      {"a bad header writes no table", {}, "R;Vz\n100;0\n", "",
       "heliopos-cli: the header has no 'Q' column.\n", 1},
      {"two files", {"a.tsv", "b.tsv"}, "", "", "usage: heliopos-cli spots [--exact] [FILE]\n", 2},
      {"an unknown option", {"--fast"}, "", "", "usage: heliopos-cli spots [--exact] [FILE]\n", 2},
      {"a file that is not there", {"/nonexistent/drawing.tsv"}, "", "",
       "heliopos-cli: cannot read '/nonexistent/drawing.tsv': No such file or directory\n", 1},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TRun run = RunSpotsWith(c.args, c.input);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

TEST_F(SpotsCommandTest, ExactFlagChoosesTheExactReduction) {
  const std::string table = "R;Vz;Q;P;b0;L0;S\n100;99.5;20;0;7.25;350;16.26\n";
  const TRun drawing = RunSpotsWith({}, table);
  const TRun exact = RunSpotsWith({"--exact"}, table);
  EXPECT_EQ(drawing.out, heliopos::ReduceSpotTable(table, heliopos::TReduction::Drawing).text);
  EXPECT_EQ(exact.out, heliopos::ReduceSpotTable(table, heliopos::TReduction::Exact).text);
  EXPECT_NE(exact.out, drawing.out);
  EXPECT_EQ(exact.status, 0);
}

TEST_F(SpotsCommandTest, ReadsTheNamedFileNotStandardInput) {
  const std::string table = "name;R;Vz;Q;P;b0;L0;S\r\nA;120;60,4;45,7;-18.5;-3,2;250,3;16\r\n";
  const std::string path = ::testing::TempDir() + "heliopos_spots_drawing.csv";
  {
    std::ofstream file(path, std::ios::binary);
    file << table;
  }
  const TRun run = RunSpotsWith({"--exact", path}, kGoodTable);
  std::remove(path.c_str());
  EXPECT_EQ(run.out, heliopos::ReduceSpotTable(table, heliopos::TReduction::Exact).text);
  EXPECT_EQ(run.out.substr(0, 5), "name;");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
