// heliopos-cli spots [--exact] [FILE]: a whole drawing, one output row per spot.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <ostream>
#include <string>

#include "cli/Commands.h"
#include "computation/Errors.h"
#include "observing/SpotTable.h"

namespace heliopos::cli {

namespace {

constexpr std::string_view kUsage = "usage: heliopos-cli spots [--exact] [FILE]\n";

// The whole stream, read in large blocks: a drawing is small, and a long table of many
// drawings is still read at the speed of the disc.
std::string ReadAll(std::istream& in) {
  std::string text;
  char block[1 << 16];
  while (in.read(block, sizeof block) || in.gcount() > 0) {
    text.append(block, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}

}  // namespace

int RunSpots(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
             std::ostream& err) {
  TReduction reduction = TReduction::Drawing;
  std::string_view fileName;
  bool haveFile = false;
  for (std::string_view arg : args) {
    if (arg == "--exact") {
      reduction = TReduction::Exact;
    } else if (!haveFile && (arg == "-" || !arg.starts_with("-"))) {
      fileName = arg;
      haveFile = true;
    } else {
      err << kUsage;
      return 2;
    }
  }

  std::string table;
  if (haveFile && fileName != "-") {
    std::ifstream file{std::string(fileName), std::ios::binary};
    if (!file) {
      err << "heliopos-cli: cannot read '" << fileName << "': " << std::strerror(errno) << '\n';
      return 1;
    }
    table = ReadAll(file);
    if (file.bad()) {
      err << "heliopos-cli: cannot read '" << fileName << "': " << std::strerror(errno) << '\n';
      return 1;
    }
  } else {
    table = ReadAll(in);
  }

  try {
    const TSpotTableResult result = ReduceSpotTable(table, reduction);
    out.write(result.text.data(), static_cast<std::streamsize>(result.text.size()));
    out.flush();
    return result.failedRows == 0 ? 0 : 1;
  } catch (const ESpotTableError& error) {
    err << "heliopos-cli: " << WithFullStop(error.Message()) << '\n';
    return 1;
  }
}

}  // namespace heliopos::cli
