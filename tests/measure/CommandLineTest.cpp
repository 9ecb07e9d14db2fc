// heliopos-measure's command line: the parsed forms, and the built program writing a
// drawing template with no display at all.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <unistd.h>

#include "measure/qt/CommandLine.h"
#include "tests/support/WholeFiles.h"

namespace heliopos::measure {
namespace {

using TAction = TCommandLine::TAction;

struct TParseCase {
  const char* what;
  std::vector<std::string> args;
  TAction action;
  std::string file;
  double diameterMm;
  bool projection;
};

void PrintTo(const TParseCase& c, std::ostream* out) { *out << c.what; }

class ParseCommandLineTest : public ::testing::TestWithParam<TParseCase> {};

TEST_P(ParseCommandLineTest, ReadsTheForms) {
  const TParseCase& c = GetParam();
  const TCommandLine line = ParseCommandLine(c.args);
  EXPECT_EQ(line.action, c.action) << line.error;
  if (c.action != TAction::Error) {
    EXPECT_EQ(line.file, c.file);
    EXPECT_EQ(line.diameterMm, c.diameterMm);
    EXPECT_EQ(line.projection, c.projection);
  } else {
    EXPECT_FALSE(line.error.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseCommandLineTest,
    ::testing::Values(
        TParseCase{"no_arguments_open_the_window", {}, TAction::Window, "", 150, false},
        TParseCase{"a_file_is_opened", {"drawing.png"}, TAction::Window, "drawing.png", 150, false},
        TParseCase{"template_with_its_options",
                   {"--template", "2026-12-16 10:00", "--diameter", "150", "-o", "t.pdf"},
                   TAction::Template, "t.pdf", 150, false},
        TParseCase{"template_for_a_projection_screen_decimal_comma",
                   {"--projection", "--diameter", "120,5", "--template", "2026-12-16", "-o", "t.svg"},
                   TAction::Template, "t.svg", 120.5, true},
        TParseCase{"template_without_diameter", {"--template", "2026-12-16", "-o", "t.pdf"}, TAction::Error, "", 0,
                   false},
        TParseCase{"template_without_output", {"--template", "2026-12-16", "--diameter", "150"}, TAction::Error, "",
                   0, false},
        TParseCase{"diameter_not_a_number", {"--template", "2026-12-16", "--diameter", "big", "-o", "t.pdf"},
                   TAction::Error, "", 0, false},
        TParseCase{"diameter_without_template", {"--diameter", "150", "x.png"}, TAction::Error, "", 0, false},
        TParseCase{"unknown_option", {"--zoom"}, TAction::Error, "", 0, false},
        TParseCase{"two_files", {"a.png", "b.png"}, TAction::Error, "", 0, false},
        TParseCase{"help", {"--help"}, TAction::Help, "", 150, false}),
    [](const ::testing::TestParamInfo<TParseCase>& row) { return std::string(row.param.what); });

TEST(ParseCommandLineTest, TheTemplateRequestIsTheLinesOptions) {
  const TCommandLine line = ParseCommandLine(
      {"--template", "2026-12-16 10:00", "--diameter", "120", "--projection", "--step", "15", "-o", "t.svg"});
  const TTemplateRequest request = TemplateRequestFrom(line);
  EXPECT_EQ(request.time, "2026-12-16 10:00");
  EXPECT_EQ(request.discDiameterMm, 120);
  EXPECT_TRUE(request.projection);
  EXPECT_EQ(request.gridStepDegrees, 15);
}

using TBatchAction = TBatchCommand::TAction;

struct TBatchCase {
  const char* what;
  std::vector<std::string> args;
  TBatchAction action;
  std::vector<std::string> images;  // --detect
  std::string time;                 // --detect: empty for none
  double north;                     // --detect: NaN for none
  bool mirrored;
  std::string folder;               // --detect: -o
  std::string table;                // --table
};

void PrintTo(const TBatchCase& c, std::ostream* out) { *out << c.what; }

class ParseBatchCommandTest : public ::testing::TestWithParam<TBatchCase> {};

TEST_P(ParseBatchCommandTest, ReadsTheForms) {
  const TBatchCase& c = GetParam();
  const std::vector<std::string>& args = c.args;
  ASSERT_TRUE(IsBatchCommand(args));
  const TBatchCommand command = ParseBatchCommand(args);
  ASSERT_EQ(command.action, c.action) << command.error;
  if (c.action == TBatchAction::Error) {
    EXPECT_FALSE(command.error.empty());
  } else if (c.action == TBatchAction::Table) {
    EXPECT_EQ(command.table, c.table);
  } else {
    EXPECT_EQ(command.detect.images, c.images);
    EXPECT_EQ(command.detect.time.value_or(""), c.time);
    EXPECT_EQ(command.detect.north.has_value(), !std::isnan(c.north));
    if (command.detect.north) {
      EXPECT_EQ(*command.detect.north, c.north);
    }
    EXPECT_EQ(command.detect.mirrored, c.mirrored);
    EXPECT_EQ(command.detect.folder, c.folder);
  }
}

constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Forms, ParseBatchCommandTest,
    ::testing::Values(
        TBatchCase{"detect_with_every_option",
                   {"--detect", "a.png", "b.fits", "--time", "2026-12-16 10:00", "--north", "-7,5", "--mirrored", "-o",
                    "out"},
                   TBatchAction::Detect, {"a.png", "b.fits"}, "2026-12-16 10:00", -7.5, true, "out", ""},
        TBatchCase{"detect_beside_the_images", {"--detect", "a.png"}, TBatchAction::Detect, {"a.png"}, "", kNone, false,
                   "", ""},
        TBatchCase{"table", {"--table", "m.tsv"}, TBatchAction::Table, {}, "", kNone, false, "", "m.tsv"},
        TBatchCase{"table_of_two", {"--table", "a.tsv", "b.tsv"}, TBatchAction::Error, {}, "", kNone, false, "", ""},
        TBatchCase{"table_of_none", {"--table"}, TBatchAction::Error, {}, "", kNone, false, "", ""},
        TBatchCase{"detect_no_image", {"--detect", "--mirrored"}, TBatchAction::Error, {}, "", kNone, false, "", ""},
        TBatchCase{"north_not_a_number", {"--detect", "a.png", "--north", "up"}, TBatchAction::Error, {}, "", kNone,
                   false, "", ""},
        TBatchCase{"north_without_value", {"--detect", "a.png", "--north"}, TBatchAction::Error, {}, "", kNone, false,
                   "", ""},
        TBatchCase{"time_not_a_moment", {"--detect", "a.png", "--time", "noon"}, TBatchAction::Error, {}, "", kNone,
                   false, "", ""},
        // The forms the window's field takes, kept as given for the measurement.
        TBatchCase{"time_with_a_one_digit_hour", {"--detect", "a.png", "--time", "2023-01-31 3:39"},
                   TBatchAction::Detect, {"a.png"}, "2023-01-31 3:39", kNone, false, "", ""},
        TBatchCase{"time_in_ut", {"--detect", "a.png", "--time", "2023-01-31 03:39 UT"}, TBatchAction::Detect,
                   {"a.png"}, "2023-01-31 03:39 UT", kNone, false, "", ""},
        TBatchCase{"time_day_first", {"--detect", "a.png", "--time", "31.1.2023 9:15"}, TBatchAction::Detect,
                   {"a.png"}, "31.1.2023 9:15", kNone, false, "", ""},
        TBatchCase{"time_in_another_zone", {"--detect", "a.png", "--time", "31.1.2023 9:15 CET"},
                   TBatchAction::Error, {}, "", kNone, false, "", ""},
        TBatchCase{"output_without_folder", {"--detect", "a.png", "-o"}, TBatchAction::Error, {}, "", kNone, false, "",
                   ""},
        TBatchCase{"unknown_option", {"--detect", "a.png", "--zoom"}, TBatchAction::Error, {}, "", kNone, false, "",
                   ""}),
    [](const ::testing::TestParamInfo<TBatchCase>& row) { return std::string(row.param.what); });

TEST(ParseBatchCommandTest, OnlyDetectOrTableFirstIsABatchLine) {
  EXPECT_FALSE(IsBatchCommand({}));
  EXPECT_FALSE(IsBatchCommand({"a.png", "--detect"}));
  EXPECT_FALSE(IsBatchCommand({"--template", "2026-12-16", "--diameter", "150", "-o", "t.pdf"}));
}

// Runs the program with an empty environment but PATH and HOME: no DISPLAY, no platform.
// With fileBlocks, no file it writes may grow beyond that many 512-byte blocks (a disk
// that fills up), a write beyond failing with EFBIG rather than ending the program.
int RunWithoutDisplay(const std::string& arguments, std::string* errors, int fileBlocks = 0) {
  const std::string errorFile = std::filesystem::temp_directory_path() / ("heliopos-measure-err-" + std::to_string(getpid()));
  const std::string limit = fileBlocks > 0 ? "trap '' XFSZ; ulimit -f " + std::to_string(fileBlocks) + "; " : "";
  const std::string program = "env -i PATH=/usr/bin:/bin HOME=/tmp " + std::string(HELIOPOS_MEASURE_PATH) + " " + arguments;
  std::string quoted;
  for (const char ch : limit + "exec " + program) quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
  const std::string command = "sh -c '" + quoted + "' 2>" + errorFile;
  const int status = std::system(command.c_str());
  *errors = testing_support::ReadWholeFile(errorFile);
  std::filesystem::remove(errorFile);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TemplateCommandTest, WritesAPdfWithoutAnyDisplay) {
  const auto pdf = std::filesystem::temp_directory_path() / ("heliopos-template-" + std::to_string(getpid()) + ".pdf");
  std::string errors;
  EXPECT_EQ(RunWithoutDisplay("--template '2026-12-16 10:00' --diameter 150 -o " + pdf.string(), &errors), 0)
      << errors;
  std::ifstream in(pdf, std::ios::binary);
  std::string head(5, '\0');
  in.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");
  std::filesystem::remove(pdf);
}

// The one time grammar of every program: each form gives the page of the ISO text.
TEST(TemplateCommandTest, TakesEveryFormOfTheTime) {
  const auto svg = [](const std::string& time) {
    const auto file = std::filesystem::temp_directory_path() / ("heliopos-template-" + std::to_string(getpid()) + ".svg");
    std::string errors;
    EXPECT_EQ(RunWithoutDisplay("--template '" + time + "' --diameter 150 -o " + file.string(), &errors), 0)
        << time << errors;
    std::string text = testing_support::ReadWholeFile(file.string());
    std::filesystem::remove(file);
    return text;
  };
  const std::string iso = svg("2026-12-17 09:15");
  ASSERT_NE(iso.find(">2026-12-17 09:15 "), std::string::npos);
  for (const char* time : {"17.12.2026 9:15", "2026-12-17 9:15", "17. 12. 2026 9:15"}) EXPECT_EQ(svg(time), iso) << time;
  std::string errors;
  EXPECT_EQ(RunWithoutDisplay("--template '32.12.2026 9:15' --diameter 150 -o /tmp/never.svg", &errors), 1);
  EXPECT_NE(errors.find("(expected YYYY-MM-DD or DD.MM.YYYY"), std::string::npos) << errors;
}

TEST(TemplateCommandTest, ABadTimeOrCommandLineIsReportedWithAStatus) {
  std::string errors;
  EXPECT_EQ(RunWithoutDisplay("--template yesterday --diameter 150 -o /tmp/never.pdf", &errors), 1);
  EXPECT_NE(errors.find("yesterday"), std::string::npos) << errors;
  EXPECT_EQ(RunWithoutDisplay("--template 2026-12-16 -o /tmp/never.pdf", &errors), 2);
  EXPECT_NE(errors.find("Usage:"), std::string::npos) << errors;
}
// The window without a display: one line saying so and status 1, as heliopos does,
// never Qt's plugin advice and an abort; the batch forms need no display.
TEST(WindowCommandTest, WithoutADisplaySaysSoInOneLineAndExitsOne) {
  for (const char* arguments : {"", "docs/never-opened.tsv"}) {
    std::string errors;
    EXPECT_EQ(RunWithoutDisplay(arguments, &errors), 1) << arguments << ": " << errors;
    EXPECT_EQ(errors,
              "heliopos-measure: no display available (DISPLAY is not set); start it from a graphical session, "
              "or use --detect, --table or --template\n")
        << arguments;
  }
  std::string errors;
  EXPECT_EQ(RunWithoutDisplay("--version", &errors), 0) << errors;
  EXPECT_EQ(RunWithoutDisplay("--table /nonexistent/measurement.tsv", &errors), 3) << errors;
  EXPECT_EQ(errors.find("display"), std::string::npos) << errors;
}

// A template that cannot be written: a full device, and a disk that fills up half-way
// over an existing file (a file size limit of 2 KB stands in for the full disk).
struct TWriteFailureCase {
  const char* what;
  const char* output;      // the file, in the scratch folder unless absolute
  bool existingFile;       // an old file is there first
  const char* reason;      // the system's words in the message
};

void PrintTo(const TWriteFailureCase& row, std::ostream* out) { *out << row.what; }

class TemplateWriteFailureTest : public testing::TestWithParam<TWriteFailureCase> {};

TEST_P(TemplateWriteFailureTest, ExitsThreeWithTheReasonAndKeepsTheOldFile) {
  const TWriteFailureCase& row = GetParam();
  const auto folder = std::filesystem::temp_directory_path() / ("heliopos-full-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  const std::string output = row.output[0] == '/' ? std::string(row.output) : (folder / row.output).string();
  const std::string old = "the old template, whole\n";
  if (row.existingFile) std::ofstream(output, std::ios::binary) << old;
  std::string errors;
  const int status = RunWithoutDisplay(
      "--template '2026-12-16 10:00' --diameter 150 -o '" + output + "'", &errors, row.existingFile ? 4 : 0);
  EXPECT_EQ(status, 3) << errors;
  EXPECT_NE(errors.find("cannot write '" + output + "': " + row.reason), std::string::npos) << errors;
  if (row.existingFile) {
    EXPECT_EQ(testing_support::ReadWholeFile(output), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1)
        << "no temporary file is left";
  }
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Template, TemplateWriteFailureTest,
    testing::Values(TWriteFailureCase{"pdf_to_a_full_device", "/dev/full", false, "No space left on device"},
                    TWriteFailureCase{"pdf_over_a_file_on_a_full_disk", "t.pdf", true, "File too large"},
                    TWriteFailureCase{"svg_over_a_file_on_a_full_disk", "t.svg", true, "File too large"},
                    TWriteFailureCase{"svg_into_a_missing_folder", "no such folder/t.svg", false,
                                      "No such file or directory"}),
    [](const testing::TestParamInfo<TWriteFailureCase>& row) { return std::string(row.param.what); });
}  // namespace
}  // namespace heliopos::measure
