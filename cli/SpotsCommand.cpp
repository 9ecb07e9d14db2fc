// heliopos-cli spots [--exact] [--] [FILE]: a whole drawing, one output row per spot,
// each written as soon as its line has been read.

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "computation/Errors.h"
#include "observing/tables/SpotTable.h"

namespace heliopos::cli {

namespace {

constexpr std::string_view kUsage = "usage: heliopos-cli spots [--exact] [--] [FILE]\n";

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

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
      out << kUsage
          << "Reduces the table in FILE, or on standard input; heliopos-cli --help "
             "describes its columns.\n";
      out.flush();
      return out ? kExitSuccess : kExitInputOutput;
    } else if (!haveFile && (optionsEnded || arg == "-" || !arg.starts_with("-"))) {
      fileName = arg;
      haveFile = true;
    } else {
      err << kUsage;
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
  std::vector<char> block(kBlockSize);
  std::string output;
  auto handOn = [&] {
    out.write(output.data(), static_cast<std::streamsize>(output.size()));
    out.flush();
    output.clear();
    return static_cast<bool>(out);
  };
  try {
    for (;;) {
      // Each read returns what is ready (a typed line at a terminal), and the rows it
      // completes are written before the next read.
      const std::size_t got = in->Read(block.data(), block.size());
      if (got == 0) break;
      table.Feed(std::string_view(block.data(), got), output);
      if (!handOn()) return kExitInputOutput;
    }
    table.Finish(output);
  } catch (const ESpotTableError& error) {
    handOn();
    err << "heliopos-cli: " << WithFullStop(error.Message()) << '\n';
    return kExitSomeFailed;
  } catch (const EInputError& error) {
    handOn();
    err << "heliopos-cli: " << error.Message() << '\n';
    return kExitInputOutput;
  }
  if (!handOn()) return kExitInputOutput;
  return table.FailedRows() == 0 ? kExitSuccess : kExitSomeFailed;
}

}  // namespace heliopos::cli
