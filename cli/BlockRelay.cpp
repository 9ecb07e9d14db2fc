#include "cli/BlockRelay.h"

#include <cstddef>
#include <ostream>
#include <vector>

#include "cli/Commands.h"

namespace heliopos::cli {

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 16;

}  // namespace

bool HandOn(std::string& output, std::ostream& out) {
  out.write(output.data(), static_cast<std::streamsize>(output.size()));
  out.flush();
  output.clear();
  return static_cast<bool>(out);
}

int RelayBlocks(TInput& in, std::string& output, std::ostream& out, std::ostream& err,
                const std::function<void(std::string_view block)>& take) {
  std::vector<char> block(kBlockSize);
  try {
    for (;;) {
      const std::size_t got = in.Read(block.data(), block.size());
      if (got == 0) return kExitSuccess;
      take(std::string_view(block.data(), got));
      if (!HandOn(output, out)) return kExitInputOutput;
    }
  } catch (const EInputError& error) {
    HandOn(output, out);
    err << "heliopos-cli: " << error.Message() << '\n';
    return kExitInputOutput;
  }
}

}  // namespace heliopos::cli
