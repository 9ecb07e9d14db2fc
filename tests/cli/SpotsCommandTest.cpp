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
#include "observing/tables/SpotTable.h"
#include "tests/support/WholeFiles.h"

namespace {

// The system's reason for refusing to open a directory as a file: the C runtime of
// Windows answers EACCES where POSIX systems answer EISDIR.
// A newline is no character of a Windows file name (EINVAL); on POSIX systems it is,
// and the file is simply not there.
#ifdef _WIN32
constexpr const char* kOpeningADirectory = "Permission denied";
constexpr const char* kOpeningANameWithANewline = "Invalid argument";
#else
constexpr const char* kOpeningADirectory = "Is a directory";
constexpr const char* kOpeningANameWithANewline = "No such file or directory";
#endif

struct TRun {
  std::string out, err;
  int status;
};

TRun RunSpotsWith(std::vector<std::string_view> args, const std::string& input) {
  std::istringstream in(input);
  heliopos::cli::TStreamInput source(in);
  std::ostringstream out, err;
  const int status = heliopos::cli::RunSpots(args, source, out, err);
  return {out.str(), err.str(), status};
}

class SpotsCommandTest : public ::testing::Test {
protected:
  void SetUp() override { heliopos::SetDecimalSeparator('.'); }
  void TearDown() override { heliopos::SetDecimalSeparator('.'); }
};

const char* const kUsage = "usage: heliopos-cli spots [--exact] [--] [FILE]\n";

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
       kGoodOutput + "B\t\t\t\t\t\t\t\tthe spot lies outside the disc (Vz > R)\n" +
           "A\t\t9.82\t222.92\t-27.38\t-18.500\t-3.200\t250.300\t\n",
       "", 1},
      // Once "INF" in the area column and exit 0.
      {"an area beyond the doubles is its row's error",
       {},
       "name\tR\tVz\tQ\tP\tb0\tL0\tA\nS\t100\t0\t0\t0\t0\t0\t1e308\nT\t100\t0\t0\t0\t0\t0\t6.28318531\n",
       "name\ttime\tb\tl\tCMD\tarea\tarea_msd\tP\tB0\tL0\terror\n"
       "S\t\t\t\t\t\t\t\t\t\tA: the area corrects to more than the whole hemisphere's 1000000 MSH.\n"
       "T\t\t0.00\t0.00\t0.00\t100\t200\t0.000\t0.000\t0.000\t\n",
       "", 1},
      {"a bad header writes no table", {}, "R;Vz\n100;0\n", "",
       "heliopos-cli: the header has no 'Q' column.\n", 1},
      {"two files", {"a.tsv", "b.tsv"}, "", "", kUsage, 2},
      {"an unknown option", {"--fast"}, "", "", kUsage, 2},
      {"an option after the end of options is a file name", {"--", "--exact"}, "", "",
       "heliopos-cli: cannot read '--exact': No such file or directory\n", 3},
      {"\"-\" after \"--\" is still standard input", {"--", "-"}, kGoodTable,
       kGoodOutput, "", 0},
      {"a file that is not there", {"/nonexistent/drawing.tsv"}, "", "",
       "heliopos-cli: cannot read '/nonexistent/drawing.tsv': No such file or directory\n", 3},
      {"a name with a newline stays on one line", {"/nonexistent/two\nlines.tsv"}, "", "",
       std::string("heliopos-cli: cannot read '/nonexistent/two\\nlines.tsv': ") +
           kOpeningANameWithANewline + "\n",
       3},
      {"a directory is unreadable", {"/"}, "", "",
       std::string("heliopos-cli: cannot read '/': ") + kOpeningADirectory + "\n", 3},
      {"help on standard output", {"-h"}, "",
       std::string(kUsage) + "Reduces the table in FILE, or on standard input; "
                             "heliopos-cli --help describes its columns.\n",
       "", 0},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TRun run = RunSpotsWith(c.args, c.input);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.status, c.status);
  }
}

// A table typed at a terminal, a line per read: each row is answered before the next line
// is read, and nothing waits for the end of the table.
class LineAtATimeInput : public heliopos::cli::TInput {
public:
  LineAtATimeInput(std::vector<std::string> lines, const std::ostringstream& out)
      : lines_(std::move(lines)), out_(out) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    outputAtEachRead.push_back(out_.str());
    if (next_ == lines_.size()) return 0;
    const std::string& line = lines_[next_++];
    EXPECT_LE(line.size(), size);
    line.copy(buffer, line.size());
    return line.size();
  }
  std::vector<std::string> outputAtEachRead;

private:
  std::vector<std::string> lines_;
  const std::ostringstream& out_;
  std::size_t next_ = 0;
};

TEST_F(SpotsCommandTest, RowsAreWrittenAsTheirLinesArrive) {
  std::ostringstream out, err;
  LineAtATimeInput typed({"name\tR\tVz\tQ\tP\tb0\tL0\n", "A\t120\t60,4\t45,7\t-18.5\t-3,2\t250,3\n",
                          "B\t100\t101\t0\t0\t0\t0\n"},
                         out);
  const int status = heliopos::cli::RunSpots({}, typed, out, err);
  const std::string header = "name\ttime\tb\tl\tCMD\tP\tB0\tL0\terror\n";
  const std::string rowA = "A\t\t9.82\t222.92\t-27.38\t-18.500\t-3.200\t250.300\t\n";
  const std::string rowB = "B\t\t\t\t\t\t\t\tthe spot lies outside the disc (Vz > R)\n";
  const std::vector<std::string> expected = {"", header, header + rowA, header + rowA + rowB};
  EXPECT_EQ(typed.outputAtEachRead, expected);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(err.str(), "");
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
  ASSERT_TRUE(heliopos::testing_support::WriteWholeFile(path, table));
  const TRun run = RunSpotsWith({"--exact", path}, kGoodTable);
  std::remove(path.c_str());
#ifdef _WIN32
  // Read in text mode there (OpenFile.h), the file's CRLF arrives as LF; standard output's
  // text mode writes each line end as CRLF again.
  const std::string asRead = "name;R;Vz;Q;P;b0;L0;S\nA;120;60,4;45,7;-18.5;-3,2;250,3;16\n";
#else
  const std::string& asRead = table;
#endif
  EXPECT_EQ(run.out, heliopos::ReduceSpotTable(asRead, heliopos::TReduction::Exact).text);
  EXPECT_EQ(run.out.substr(0, 5), "name;");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.status, 0);
}

}  // namespace
