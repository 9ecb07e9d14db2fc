#pragma once
// The commands of heliopos-cli. Each returns the process exit status and writes only to
// the streams it is given, so tests can run them without a process.

#include <iosfwd>
#include <span>
#include <string_view>

namespace heliopos::cli {

// heliopos-cli R L0 b0 P Vz Q: one spot from six field texts. Writes b<TAB>l and returns 0,
// or writes the error message with its full stop to err and returns 1.
int RunCompute(std::span<const std::string_view> fieldTexts, std::ostream& out, std::ostream& err);

// heliopos-cli with no arguments: one spot per line of six tab-separated field texts, a
// trailing carriage return dropped. Writes exactly one line per input line, in order:
// b<TAB>l, or "error: " and the message. Returns 1 when any line failed, else 0.
int RunBatch(std::istream& in, std::ostream& out);

// heliopos-cli ephemeris TIME: P, B0, L0, semi-diameter and Carrington rotation.
int RunEphemeris(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

// heliopos-cli spots [--exact] [FILE]: a whole drawing, one row per spot.
int RunSpots(std::span<const std::string_view> args, std::istream& in, std::ostream& out,
             std::ostream& err);

}  // namespace heliopos::cli
