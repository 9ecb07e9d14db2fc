#pragma once
// The program's command line, run the same way on both platforms: the batch forms
// (--detect, --table), --help and --version, a template, or the window. Each platform
// lends its parts (its console, its image reader, its template writer, its window); the
// exit status is decided here:
//   0  done;   1  it could not be done (an image, a template that cannot be written
//   as asked);   2  the command line is wrong (with the usage);   3  the output cannot
//   be written (a full disk, a closed standard output).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "measure/CommandLineOptions.h"
#include "measure/batch/BatchMode.h"

namespace heliopos::measure {

inline constexpr int kExitDone = 0, kExitFailed = 1, kExitUsage = 2, kExitCannotWrite = 3;

struct TProgramParts {
  // Standard output; false when it cannot take the text, with why.
  std::function<bool(std::string_view text)> writeOutput;
  std::function<std::string()> outputProblem;
  std::function<void(std::string_view text)> writeError;
  // The batch forms: the image reader and the output, lent for the run.
  std::function<int(const TBatchCommand& command)> runBatch;
  // Writes the template; raises EFileError when the file cannot be written, another
  // Exception when it cannot be made as asked.
  std::function<void(const TCommandLine& line)> writeTemplate;
  // Shows the window with line.file opened in it; its exit status.
  std::function<int(const TCommandLine& line)> runWindow;
};

int RunProgram(const std::vector<std::string>& args, const TProgramParts& parts);

}  // namespace heliopos::measure
