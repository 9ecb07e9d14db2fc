// The command line's dispatch and exit codes, once for both platforms: each form reaches
// its part, and each failure ends with its status and its words on standard error.

#include <gtest/gtest.h>

#include "files/SafeFile.h"
#include "measure/batch/ProgramRun.h"

namespace heliopos::measure {
namespace {

struct TRun {
  std::string output, error, reached;
  int status = -1;
};

TRun Dispatched(std::vector<std::string> args, bool outputWorks = true, int templateFails = 0) {
  TRun run;
  TProgramParts parts;
  parts.writeOutput = [&](std::string_view text) {
    if (outputWorks) run.output += text;
    return outputWorks;
  };
  parts.outputProblem = [] { return std::string("No space left on device"); };
  parts.writeError = [&](std::string_view text) { run.error += text; };
  parts.runBatch = [&](const TBatchCommand&) {
    run.reached = "batch";
    return 0;
  };
  parts.writeTemplate = [&](const TCommandLine& line) {
    run.reached = "template " + line.file;
    if (templateFails == 1) throw EFileError("cannot write 'page.pdf': disk full");
    if (templateFails == 2) throw Exception("the step must be 5, 10, 15 or 30");
  };
  parts.runWindow = [&](const TCommandLine& line) {
    run.reached = "window " + line.file;
    return 7;  // the window's own status, passed on
  };
  run.status = RunProgram(args, parts);
  return run;
}

TEST(ProgramRun, EachFormReachesItsPartWithItsStatus) {
  const struct {
    const char* name;
    TRun run;
    int status;
    const char* reached;
    const char* output;  // a part of standard output
    const char* error;   // a part of standard error
  } cases[] = {
      {"No arguments: the window", Dispatched({}), 7, "window ", "", ""},
      {"A file: the window with it", Dispatched({"sun.fits"}), 7, "window sun.fits", "", ""},
      {"Help", Dispatched({"--help"}), kExitDone, "", "Usage: heliopos-measure", ""},
      {"Version", Dispatched({"--version"}), kExitDone, "", "heliopos-measure ", ""},
      {"Help into a full disk", Dispatched({"--help"}, false), kExitCannotWrite, "", "",
       "cannot write to standard output: No space left on device"},
      {"An unknown option", Dispatched({"--frobnicate"}), kExitUsage, "", "", "heliopos-measure: "},
      {"Detect: the batch", Dispatched({"--detect", "sun.fits"}), 0, "batch", "", ""},
      {"A template", Dispatched({"--template", "2026-12-16 10:00", "--diameter", "150", "-o", "page.pdf"}), kExitDone, "template page.pdf", "", ""},
      {"A template that cannot be written", Dispatched({"--template", "2026-12-16 10:00", "--diameter", "150", "-o", "page.pdf"}, true, 1), kExitCannotWrite,
       "template page.pdf", "", "disk full."},
      {"A template that cannot be made as asked", Dispatched({"--template", "2026-12-16 10:00", "--diameter", "150", "-o", "page.pdf"}, true, 2), kExitFailed,
       "template page.pdf", "", "or 30."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.run.status, c.status) << c.name << ": " << c.run.error;
    EXPECT_EQ(c.run.reached, c.reached) << c.name;
    EXPECT_NE(c.run.output.find(c.output), std::string::npos) << c.name << ": " << c.run.output;
    EXPECT_NE(c.run.error.find(c.error), std::string::npos) << c.name << ": " << c.run.error;
    if (*c.error == '\0') {
      EXPECT_EQ(c.run.error, "") << c.name;
    }
  }
}

}  // namespace
}  // namespace heliopos::measure
