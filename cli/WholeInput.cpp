#include "cli/WholeInput.h"

#include <memory>
#include <vector>

namespace heliopos::cli {

ETooLargeInput::ETooLargeInput(std::string_view name)
    : Exception("cannot read " + std::string(name) + ": larger than 64 MiB") {}

std::string ReadWholeInput(TInput& in, std::string_view name, std::size_t limit) {
  std::string text;
  std::vector<char> block(std::size_t{1} << 16);
  for (;;) {
    const std::size_t got = in.Read(block.data(), block.size());
    if (got == 0) break;
    if (text.size() + got > limit) throw ETooLargeInput(name);
    text.append(block.data(), got);
  }
  return text;
}

std::string ReadWholeFile(std::string_view fileName, TInput& standardInput) {
  if (fileName == "-") return ReadWholeInput(standardInput, "standard input");
  TFileInput file{std::string(fileName)};
  return ReadWholeInput(file, QuotedExcerpt(fileName));
}

}  // namespace heliopos::cli
