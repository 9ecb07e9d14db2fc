// heliopos-measure's command line: the parsed forms, and the built program writing a
// drawing template with no display at all.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "measure/CommandLine.h"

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

// Runs the program with an empty environment but PATH and HOME: no DISPLAY, no platform.
int RunWithoutDisplay(const std::string& arguments, std::string* errors) {
  const std::string errorFile = std::filesystem::temp_directory_path() / ("heliopos-measure-err-" + std::to_string(getpid()));
  const std::string command = "env -i PATH=/usr/bin:/bin HOME=/tmp " + std::string(HELIOPOS_MEASURE_PATH) + " " +
                              arguments + " 2>" + errorFile;
  const int status = std::system(command.c_str());
  std::ifstream in(errorFile);
  errors->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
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

TEST(TemplateCommandTest, ABadTimeOrCommandLineIsReportedWithAStatus) {
  std::string errors;
  EXPECT_EQ(RunWithoutDisplay("--template yesterday --diameter 150 -o /tmp/never.pdf", &errors), 1);
  EXPECT_NE(errors.find("yesterday"), std::string::npos) << errors;
  EXPECT_EQ(RunWithoutDisplay("--template 2026-12-16 -o /tmp/never.pdf", &errors), 2);
  EXPECT_NE(errors.find("usage:"), std::string::npos) << errors;
}
}  // namespace
}  // namespace heliopos::measure
