#pragma once
// The whole of a file or of standard input, for the commands that need every row
// before they write one (groups, counts, reports).

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/Input.h"

namespace heliopos::cli {

// The largest input these commands hold: a year of an observer's tables is well under
// a megabyte.
inline constexpr std::size_t kMaxWholeInputBytes = std::size_t{64} << 20;

// A file too large to hold.
class ETooLargeInput : public Exception {
public:
  explicit ETooLargeInput(std::string_view name);
};

// Reads the input to its end. Raises EInputError, ETooLargeInput.
std::string ReadWholeInput(TInput& in, std::string_view name,
                           std::size_t limit = kMaxWholeInputBytes);

// Reads the named file, or standard input for "-". Raises EInputError, ETooLargeInput.
std::string ReadWholeFile(std::string_view fileName, TInput& standardInput);

}  // namespace heliopos::cli
