// RunCompute and RunBatch on string streams: what heliopos-cli writes, where, and its exit
// status, for one spot and for streams of spots.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <sstream>
#include <streambuf>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/Commands.h"
#include "computation/FormatSettings.h"
#include "tests/support/ComputationTestSupport.h"

namespace {

// Each test states its separator; none leaks into the next.
class SeparatorTest : public ::testing::Test {
protected:
  void TearDown() override { heliopos::SetDecimalSeparator('.'); }
};

// ---------------------------------------------------------------------------------------
// One spot from six arguments.

struct TComputeCase {
  const char* name;
  std::array<std::string_view, 6> fields;  // R L0 b0 P Vz Q
  char separator;
  std::string_view expectedOut;
  std::string_view expectedErr;
  int expectedStatus;
};

// A failing row is named in the report rather than dumped as bytes.
void PrintTo(const TComputeCase& row, std::ostream* os) { *os << row.name; }

const std::string_view kLongMalformed = "0123456789012345678901234567890123456789x1234";

const TComputeCase kComputeCases[] = {
    {"worked example, point separator",
     {"120", "250,3", "-3,2", "-18.5", "60,4", "45,7"}, '.', "9.82\t222.92\n", "", 0},
    {"worked example, comma separator",
     {"120", "250,3", "-3,2", "-18.5", "60,4", "45,7"}, ',', "9,82\t222,92\n", "", 0},
    {"spot at the disc centre gives the centre's coordinates",
     {"100", "200", "5", "0", "0", "0"}, '.', "5.00\t200.00\n", "", 0},
    {"longitude is not reduced to 0..360",
     {"100", "350", "0", "0", "50", "270"}, '.', "0.00\t380.00\n", "", 0},
    {"spot beyond the limb is an invalid operation",
     {"100", "0", "0", "0", "101", "0"}, '.', "", "Invalid floating point operation.\n", 1},
    {"all fields empty is an invalid operation",
     {"", "", "", "", "", ""}, '.', "", "Invalid floating point operation.\n", 1},
    {"spot on the limb divides by zero",
     {"100", "0", "0", "0", "100", "0"}, '.', "", "Floating point division by zero.\n", 1},
    {"zero radius with a spot off centre divides by zero",
     {"0", "0", "0", "0", "5", "0"}, '.', "", "Floating point division by zero.\n", 1},
    {"field beyond the double range overflows",
     {"1e400", "0", "0", "0", "0", "0"}, '.', "", "Floating point overflow.\n", 1},
    {"decimal exponent of 5120 overflows rather than giving infinity",
     {"100", "1e5120", "0", "0", "0", "0"}, '.', "", "Floating point overflow.\n", 1},
    {"trailing space is not a valid number",
     {"12.5 ", "0", "0", "0", "0", "0"}, '.', "", "'12.5 ' is not a valid number.\n", 1},
    {"malformed last field is reported as typed",
     {"100", "0", "0", "0", "0", "1,5,3"}, '.', "", "'1,5,3' is not a valid number.\n", 1},
    {"long malformed text is cut to 40 characters",
     {"100", "0", "0", "0", "0", kLongMalformed}, '.', "",
     "'0123456789012345678901234567890123456789...' is not a valid number.\n", 1},
    {"fields are read in order R first, so R's overflow wins over Q's bad text",
     {"1e400", "0", "0", "0", "0", "abc"}, '.', "", "Floating point overflow.\n", 1},
    {"fields are read in order, so b0's bad text wins over an impossible Vz",
     {"100", "0", "-x", "0", "500", "0"}, '.', "", "'-x' is not a valid number.\n", 1},
};

class RunComputeTest : public SeparatorTest,
                       public ::testing::WithParamInterface<TComputeCase> {};

TEST_P(RunComputeTest, WritesResultsOrTheErrorWithItsStatus) {
  const TComputeCase& c = GetParam();
  heliopos::SetDecimalSeparator(c.separator);
  std::ostringstream out;
  std::ostringstream err;

  const int status = heliopos::cli::RunCompute(c.fields, out, err);

  EXPECT_EQ(out.str(), c.expectedOut);
  EXPECT_EQ(err.str(), c.expectedErr);
  EXPECT_EQ(status, c.expectedStatus);
}

std::string CaseName(const char* name) {
  std::string id;
  for (const char* p = name; *p != '\0'; ++p) {
    const char ch = *p;
    const bool alnum = (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
    if (alnum) {
      id += ch;
    } else if (!id.empty() && id.back() != '_') {
      id += '_';
    }
  }
  while (!id.empty() && id.back() == '_') id.pop_back();
  return id;
}

INSTANTIATE_TEST_SUITE_P(Spots, RunComputeTest, ::testing::ValuesIn(kComputeCases),
                         [](const auto& row) { return CaseName(row.param.name); });

// ---------------------------------------------------------------------------------------
// A stream of spots, one per line.

struct TBatchCase {
  const char* name;
  std::string_view input;
  char separator;
  std::string_view expectedOut;
  int expectedStatus;
};

// A failing row is named in the report rather than dumped as bytes.
void PrintTo(const TBatchCase& row, std::ostream* os) { *os << row.name; }

using namespace std::string_view_literals;

const TBatchCase kBatchCases[] = {
    {"empty input writes nothing and succeeds", "", '.', "", 0},
    {"lines with and without a final newline",
     "120\t250,3\t-3,2\t-18.5\t60,4\t45,7\n100\t200\t5\t0\t0\t0",
     '.', "9.82\t222.92\n5.00\t200.00\n", 0},
    {"a bad line among good ones keeps the order and fails the run",
     "120\t250,3\t-3,2\t-18.5\t60,4\t45,7\n"
     "100\t0\t0\t0\t101\t0\n"
     "100\t200\t5\t0\t0\t0\n"
     "12.5 \t0\t0\t0\t0\t0\n"
     "100\t350\t0\t0\t50\t270\n",
     '.',
     "9.82\t222.92\n"
     "error: Invalid floating point operation.\n"
     "5.00\t200.00\n"
     "error: '12.5 ' is not a valid number.\n"
     "0.00\t380.00\n",
     1},
    {"too few fields", "100\t0\t0\t0\n", '.',
     "error: expected 6 tab-separated fields, got 4.\n", 1},
    {"too many fields", "100\t0\t0\t0\t0\t0\t0\n", '.',
     "error: expected 6 tab-separated fields, got 7.\n", 1},
    {"blank lines are skipped as the tables skip them",
     "100\t200\t5\t0\t0\t0\n\n  \r\n\t\t\t\t\t\n100\t200\t5\t0\t0\t0\n\n", '.',
     "5.00\t200.00\n5.00\t200.00\n", 0},
    {"six fields with one of them given are a spot with empty fields, not a wrong count",
     "0\t\t\t\t\t\n", '.', "error: Invalid floating point operation.\n", 1},
    {"spaces and commas are not field separators", "100 200 5 0 0 0\n", '.',
     "error: expected 6 tab-separated fields, got 1.\n", 1},
    {"carriage returns of CRLF lines are dropped",
     "120\t250,3\t-3,2\t-18.5\t60,4\t45,7\r\n100\t200\t5\t0\t0\t0\r\n", '.',
     "9.82\t222.92\n5.00\t200.00\n", 0},
    {"carriage return on a last line without newline is dropped",
     "100\t200\t5\t0\t0\t0\r", '.', "5.00\t200.00\n", 0},
    {"comma separator in the results",
     "120\t250,3\t-3,2\t-18.5\t60,4\t45,7\n", ',', "9,82\t222,92\n", 0},
    {"a NUL byte in a field is quoted whole and the message keeps its full stop",
     "1\0" "2\t0\t0\t0\t0\t0\n"sv, '.', "error: '1\0" "2' is not a valid number.\n"sv, 1},
};

class RunBatchTest : public SeparatorTest, public ::testing::WithParamInterface<TBatchCase> {};

TEST_P(RunBatchTest, WritesOneLinePerInputLine) {
  const TBatchCase& c = GetParam();
  heliopos::SetDecimalSeparator(c.separator);
  std::istringstream in{std::string(c.input)};
  heliopos::cli::TStreamInput input(in);
  std::ostringstream out;
  std::ostringstream err;

  const int status = heliopos::cli::RunBatch(input, out, err);

  EXPECT_EQ(out.str(), c.expectedOut);
  EXPECT_EQ(err.str(), "");
  EXPECT_EQ(status, c.expectedStatus);
}

INSTANTIATE_TEST_SUITE_P(Streams, RunBatchTest, ::testing::ValuesIn(kBatchCases),
                         [](const auto& row) { return CaseName(row.param.name); });

// A line of 1 MiB is still a line; one byte more is one error line, and the reading goes
// on after the line's end, whether that end is a newline or the end of the input. Leading
// spaces are part of a valid number, so they pad a good line to any length.
TEST_F(SeparatorTest, LinesLongerThanOneMebibyteAreOneErrorLineEach) {
  heliopos::SetDecimalSeparator('.');
  const std::string spot = "100\t200\t5\t0\t0\t0";
  const std::size_t mebibyte = std::size_t{1} << 20;
  const std::string longest = std::string(mebibyte - spot.size(), ' ') + spot;
  const std::string tooLong = " " + longest;
  struct TCase {
    const char* what;
    std::string input;
    std::string expectedOut;
  };
  const TCase cases[] = {
      {"exactly 1 MiB", longest + "\n" + spot + "\n", "5.00\t200.00\n5.00\t200.00\n"},
      {"exactly 1 MiB before a CRLF", longest + "\r\n", "5.00\t200.00\n"},
      {"one byte more, then a good line", tooLong + "\n" + spot + "\n",
       "error: the line is longer than 1 MiB.\n5.00\t200.00\n"},
      {"one byte more at the end of the input", spot + "\n" + tooLong,
       "5.00\t200.00\nerror: the line is longer than 1 MiB.\n"},
      {"several megabytes without a line end", std::string(5 * mebibyte, 'x'),
       "error: the line is longer than 1 MiB.\n"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::istringstream in(c.input);
    heliopos::cli::TStreamInput source(in);
    std::ostringstream out;
    std::ostringstream err;
    const int status = heliopos::cli::RunBatch(source, out, err);
    EXPECT_EQ(out.str(), c.expectedOut);
    EXPECT_EQ(status, c.expectedOut.find("error") == std::string::npos ? 0 : 1);
  }
}

// Reading that fails part-way: what was answered stays written, the reason goes to
// standard error, and the status is 3.
class FailingInput : public heliopos::cli::TInput {
public:
  explicit FailingInput(std::string first) : first_(std::move(first)) {}
  std::size_t Read(char* buffer, std::size_t size) override {
    if (!first_.empty()) {
      const std::size_t n = std::min(size, first_.size());
      first_.copy(buffer, n);
      first_.erase(0, n);
      return n;
    }
    throw heliopos::cli::EInputError("standard input", EIO);
  }

private:
  std::string first_;
};

TEST_F(SeparatorTest, AReadErrorIsStatusThreeAfterTheLinesAlreadyRead) {
  heliopos::SetDecimalSeparator('.');
  FailingInput input("100\t200\t5\t0\t0\t0\n100\t200");
  std::ostringstream out;
  std::ostringstream err;

  const int status = heliopos::cli::RunBatch(input, out, err);

  EXPECT_EQ(status, 3);
  EXPECT_EQ(out.str(), "5.00\t200.00\n");
  EXPECT_EQ(err.str(), "heliopos-cli: cannot read standard input: Input/output error\n");
}

// Output that can no longer be written (a full disk): the command stops reading at once
// instead of computing the rest of the input for nobody.
class CountingInput : public heliopos::cli::TInput {
public:
  std::size_t Read(char* buffer, std::size_t size) override {
    ++reads;
    const std::string_view line = "100\t200\t5\t0\t0\t0\n";
    if (reads > 1000 || size < line.size()) return 0;
    line.copy(buffer, line.size());
    return line.size();
  }
  int reads = 0;
};

class RefusingOutput : public std::streambuf {
protected:
  int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST_F(SeparatorTest, AFailedWriteStopsTheReading) {
  CountingInput input;
  RefusingOutput refusing;
  std::ostream out(&refusing);
  std::ostringstream err;

  const int status = heliopos::cli::RunBatch(input, out, err);

  EXPECT_EQ(status, 3);
  EXPECT_EQ(input.reads, 1);
}

// The input is read in large blocks: lines of every length straddle the block boundaries,
// CRLF pairs among them split between two blocks, and the output is handed on in pieces.
// Every line must still come out whole and in its place.
TEST_F(SeparatorTest, LongStreamKeepsEveryLineAcrossBlockBoundaries) {
  heliopos::SetDecimalSeparator('.');
  std::string input;
  std::string expected;
  constexpr int kLines = 60000;
  for (int i = 0; i < kLines; ++i) {
    // Leading spaces are part of a valid number, so the padding varies the line length
    // without changing the result.
    const std::string padding(static_cast<std::size_t>(i % 53), ' ');
    const char* const ending = i % 3 == 0 ? "\r\n" : "\n";
    if (i % 7 == 3) {
      input += padding + "100\t0\t0\t0\t101\t0" + ending;
      expected += "error: Invalid floating point operation.\n";
    } else if (i % 11 == 5) {
      input += padding + "100\t200\t5\t0" + ending;
      expected += "error: expected 6 tab-separated fields, got 4.\n";
    } else {
      input += padding + "120\t250,3\t-3,2\t-18.5\t" + padding + "60,4\t45,7" + ending;
      expected += "9.82\t222.92\n";
    }
  }
  std::istringstream in(input);
  heliopos::cli::TStreamInput source(in);
  std::ostringstream out;
  std::ostringstream err;

  const int status = heliopos::cli::RunBatch(source, out, err);

  EXPECT_EQ(status, 1);
  // Compared line by line first, so a failure names the first wrong line instead of
  // printing megabytes.
  std::istringstream gotLines(out.str());
  std::istringstream expectedLines(expected);
  std::string got;
  std::string want;
  for (int line = 1; std::getline(expectedLines, want); ++line) {
    ASSERT_TRUE(std::getline(gotLines, got)) << "output ends before line " << line;
    ASSERT_EQ(got, want) << "at line " << line;
  }
  EXPECT_FALSE(std::getline(gotLines, got)) << "extra output line: " << got;
  EXPECT_EQ(out.str().size(), expected.size());
}


// Input typed at a terminal: each read delivers one line, and nothing more is ready until
// the user has seen the answer. Records what had been written when each read was asked.
class LineAtATimeInput : public std::streambuf {
public:
  LineAtATimeInput(std::vector<std::string> lines, const std::ostringstream& out)
      : lines_(std::move(lines)), out_(out) {}
  const std::vector<std::string>& OutputAtEachRead() const { return outputAtEachRead_; }

protected:
  int_type underflow() override {
    outputAtEachRead_.push_back(out_.str());
    if (next_ == lines_.size()) return traits_type::eof();
    current_ = lines_[next_++];
    setg(current_.data(), current_.data(), current_.data() + current_.size());
    return traits_type::to_int_type(current_[0]);
  }

private:
  std::vector<std::string> lines_;
  const std::ostringstream& out_;
  std::size_t next_ = 0;
  std::string current_;
  std::vector<std::string> outputAtEachRead_;
};

TEST_F(SeparatorTest, AnswersEachTypedLineBeforeReadingTheNext) {
  heliopos::SetDecimalSeparator('.');
  std::ostringstream out;
  // The third line arrives in two pieces: its answer waits for its end.
  LineAtATimeInput typed({"120\t250,3\t-3,2\t-18.5\t60,4\t45,7\n", "100\t0\t0\t0\t101\t0\n",
                          "100\t200\t5", "\t0\t0\t0\n"},
                         out);
  std::istream in(&typed);
  heliopos::cli::TStreamInput source(in);
  std::ostringstream err;

  const int status = heliopos::cli::RunBatch(source, out, err);

  EXPECT_EQ(status, 1);
  const std::vector<std::string> expected = {
      "",
      "9.82\t222.92\n",
      "9.82\t222.92\nerror: Invalid floating point operation.\n",
      "9.82\t222.92\nerror: Invalid floating point operation.\n",
      "9.82\t222.92\nerror: Invalid floating point operation.\n5.00\t200.00\n",
  };
  EXPECT_EQ(typed.OutputAtEachRead(), expected);
}

}  // namespace
