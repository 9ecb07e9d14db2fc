// heliopos-cli over the compute command: one spot from the arguments, or a whole stream of
// spots from standard input, one per line.

#include <array>
#include <charconv>
#include <cstddef>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"
#include "computation/ComputeCommand.h"
#include "computation/Errors.h"

namespace heliopos::cli {

namespace {

constexpr std::size_t kFieldCount = 6;

// Input is taken in pieces of up to this size, and the output is handed on whenever it
// grows past it, so memory stays bounded however long the input is.
constexpr std::size_t kBlockSize = std::size_t{1} << 16;

// Appends the result line, or the error line, for one input line (without its newline).
// Returns false when the line failed.
bool AppendLineResult(std::string_view line, std::string& output) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

  // Fields are what the tabs separate; an empty line has none.
  std::array<std::string_view, kFieldCount> fields{};
  std::size_t fieldCount = 0;
  if (!line.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t tab = line.find('\t', start);
      const std::size_t end = tab == std::string_view::npos ? line.size() : tab;
      if (fieldCount < kFieldCount) fields[fieldCount] = line.substr(start, end - start);
      ++fieldCount;
      if (tab == std::string_view::npos) break;
      start = tab + 1;
    }
  }

  if (fieldCount != kFieldCount) {
    std::array<char, 24> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), fieldCount);
    std::string message = "expected 6 tab-separated fields, got ";
    message.append(digits.data(), written.ptr);
    output += "error: ";
    output += WithFullStop(message);
    output += '\n';
    return false;
  }

  try {
    const TResultTexts result =
        ComputeFromFields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
    output += result.textB;
    output += '\t';
    output += result.textL;
    output += '\n';
    return true;
  } catch (const Exception& error) {
    output += "error: ";
    output += WithFullStop(error.Message());
    output += '\n';
    return false;
  }
}

}  // namespace

int RunCompute(std::span<const std::string_view> fieldTexts, std::ostream& out, std::ostream& err) {
  if (fieldTexts.size() != kFieldCount) {
    err << "heliopos-cli: expected the six fields R L0 b0 P Vz Q\n";
    return 2;
  }
  try {
    const TResultTexts result = ComputeFromFields(fieldTexts[0], fieldTexts[1], fieldTexts[2],
                                                  fieldTexts[3], fieldTexts[4], fieldTexts[5]);
    out << result.textB << '\t' << result.textL << '\n';
    return 0;
  } catch (const Exception& error) {
    err << WithFullStop(error.Message()) << '\n';
    return 1;
  }
}

int RunBatch(std::istream& in, std::ostream& out) {
  std::vector<char> block(kBlockSize);
  std::string output;
  output.reserve(2 * kBlockSize);
  // The start of a line whose end lies in a later block.
  std::string partialLine;
  bool anyFailed = false;

  // peek waits for input; readsome then takes whatever the stream has buffered, up to a
  // block: a file or a pipe arrives a stream buffer at a time, a terminal a line at a time.
  while (in.peek() != std::istream::traits_type::eof()) {
    const std::streamsize got = in.readsome(block.data(), static_cast<std::streamsize>(block.size()));
    if (got <= 0) break;
    std::string_view data(block.data(), static_cast<std::size_t>(got));

    std::size_t newline = data.find('\n');
    if (!partialLine.empty() && newline != std::string_view::npos) {
      partialLine.append(data.substr(0, newline));
      anyFailed |= !AppendLineResult(partialLine, output);
      partialLine.clear();
      data.remove_prefix(newline + 1);
      newline = data.find('\n');
    }
    while (newline != std::string_view::npos) {
      anyFailed |= !AppendLineResult(data.substr(0, newline), output);
      data.remove_prefix(newline + 1);
      newline = data.find('\n');
    }
    partialLine.append(data);

    // Results are handed on when the buffer is full, and whenever the input has nothing
    // more ready, so that someone typing spots sees each answer before typing the next.
    if (output.size() >= kBlockSize || in.rdbuf()->in_avail() <= 0) {
      out.write(output.data(), static_cast<std::streamsize>(output.size()));
      out.flush();
      output.clear();
    }
  }
  // A last line without a newline is still a line; an empty one after the final newline is
  // not.
  if (!partialLine.empty()) anyFailed |= !AppendLineResult(partialLine, output);

  out.write(output.data(), static_cast<std::streamsize>(output.size()));
  out.flush();
  return anyFailed ? 1 : 0;
}

}  // namespace heliopos::cli
