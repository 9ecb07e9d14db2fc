// heliopos-cli spots [--exact] [--] [FILE]: a whole drawing, one output row per spot,
// each written as soon as its line has been read.

#include <memory>
#include <ostream>
#include <string>

#include "cli/BlockRelay.h"
#include "cli/Commands.h"
#include "cli/Usage.h"
#include "computation/Errors.h"
#include "observing/tables/SpotTable.h"

namespace heliopos::cli {

int RunSpots(std::span<const std::string_view> args, TInput& standardInput, std::ostream& out,
             std::ostream& err) {
  TReduction reduction = TReduction::Drawing;
  std::string_view fileName;
  bool haveFile = false;
  bool optionsEnded = false;
  for (std::string_view arg : args) {
    if (!optionsEnded && arg == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && arg == "--exact") {
      reduction = TReduction::Exact;
    } else if (!optionsEnded && (arg == "-h" || arg == "--help") && args.size() == 1) {
      out << UsageLine(kSpotsSynopsis)
          << "Reduces the table in FILE, or on standard input; heliopos-cli --help "
             "describes its columns.\n";
      out.flush();
      return out ? kExitSuccess : kExitInputOutput;
    } else if (!haveFile && (optionsEnded || arg == "-" || !arg.starts_with("-"))) {
      fileName = arg;
      haveFile = true;
    } else {
      err << UsageLine(kSpotsSynopsis);
      return kExitUsage;
    }
  }

  std::unique_ptr<TFileInput> file;
  TInput* in = &standardInput;
  try {
    if (haveFile && fileName != "-") {
      file = std::make_unique<TFileInput>(std::string(fileName));
      in = file.get();
    }
  } catch (const EInputError& error) {
    err << "heliopos-cli: " << error.Message() << '\n';
    return kExitInputOutput;
  }
  if (in->IsTerminal()) {
    err << "heliopos-cli: reading a spot table: a header line naming the columns, then "
           "one spot per line; Ctrl+D ends\n";
    err.flush();
  }

  TSpotTableStream table(reduction);
  // A person typing waits for each row's answer, and a spreadsheet's table would hold
  // rows until one shows its decimal mark.
  if (in->IsTerminal()) table.AnswerEachRowAtOnce();
  std::string output;
  try {
    const int status = RelayBlocks(*in, output, out, err, [&](std::string_view block) {
      table.Feed(block, output);
    });
    if (status != kExitSuccess) return status;
    table.Finish(output);
  } catch (const ESpotTableError& error) {
    HandOn(output, out);
    err << "heliopos-cli: " << WithFullStop(error.Message()) << '\n';
    return kExitSomeFailed;
  }
  if (!HandOn(output, out)) return kExitInputOutput;
  return table.FailedRows() == 0 ? kExitSuccess : kExitSomeFailed;
}

}  // namespace heliopos::cli
