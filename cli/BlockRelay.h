#pragma once
// The read-and-write loop of the commands that read a stream: input is taken in blocks
// of what is ready (a line typed at a terminal, a pipe's buffer, a block of a file), and
// the output of each block is handed on before the next is read, so that a person typing
// sees every answer at once and memory stays bounded however long the input is.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>

#include "cli/Input.h"

namespace heliopos::cli {

// Writes output to out and empties it. Returns false when out has gone bad.
bool HandOn(std::string& output, std::ostream& out);

// Reads in until its end, giving each block to take, which appends what it answers to
// output; after each block, output is handed on. An error thrown by take leaves the
// loop with the block's output still in output, for the caller to hand on before it
// reports.
//   Returns: kExitSuccess at the end of the input (the caller finishes and hands on
//            the rest); kExitInputOutput when writing failed, or when reading failed,
//            the output so far handed on and "heliopos-cli: " and the reason on err.
int RelayBlocks(TInput& in, std::string& output, std::ostream& out, std::ostream& err,
                const std::function<void(std::string_view block)>& take);

}  // namespace heliopos::cli
