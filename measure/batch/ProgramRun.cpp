#include "measure/batch/ProgramRun.h"

#include "errors/Errors.h"
#include "files/SafeFile.h"

namespace heliopos::measure {

namespace {

// The help or the version, told as lost when standard output cannot take it: 3 and the
// reason, never 0.
int WriteOutput(const TProgramParts& parts, std::string_view text) {
  if (parts.writeOutput(text)) return kExitDone;
  parts.writeError("heliopos-measure: cannot write to standard output: " + parts.outputProblem() + "\n");
  return kExitCannotWrite;
}

}  // namespace

int RunProgram(const std::vector<std::string>& args, const TProgramParts& parts) {
  if (IsBatchCommand(args)) return parts.runBatch(ParseBatchCommand(args));
  const TCommandLine line = ParseCommandLine(args);
  switch (line.action) {
    case TCommandLine::TAction::Help: return WriteOutput(parts, kCommandLineUsage);
    case TCommandLine::TAction::Version: return WriteOutput(parts, "heliopos-measure " HELIOPOS_VERSION "\n");
    case TCommandLine::TAction::Error:
      parts.writeError("heliopos-measure: " + line.error + "\n" + kCommandLineUsage);
      return kExitUsage;
    case TCommandLine::TAction::Template:
      try {
        parts.writeTemplate(line);
      } catch (const EFileError& error) {
        parts.writeError("heliopos-measure: " + WithFullStop(error.Message()) + "\n");
        return kExitCannotWrite;
      } catch (const Exception& error) {
        parts.writeError("heliopos-measure: " + WithFullStop(error.Message()) + "\n");
        return kExitFailed;
      }
      return kExitDone;
    case TCommandLine::TAction::Window: break;
  }
  return parts.runWindow(line);
}

}  // namespace heliopos::measure
