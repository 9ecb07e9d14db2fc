#pragma once
// heliopos-measure without a window:
//   heliopos-measure --detect IMAGE... [--time TIME] [--north DEG] [--mirrored] [-o FOLDER]
//       measures each image: the disc and north from its header or found on it, the
//       spots found with their areas; writes NAME.tsv and NAME.measure.json for each
//       (the window opens them) and prints, per image, a disc line and the spot rows;
//   heliopos-measure --table MEASUREMENT.tsv
//       prints the table the window shows for a saved measurement.
//
// Exit statuses as heliopos-cli has them: 0 all done; 1 some image could not be measured
// (its line says why); 2 a usage error; 3 a file that cannot be read or written.

#include <cstdio>
#include <string>
#include <vector>

namespace heliopos::measure {

// True when the first argument after the program name is --detect or --table.
bool IsBatchCommand(const std::vector<std::string>& args);

// Runs it; output to `out`, messages and progress (when `err` is a terminal) to `err`.
int RunBatchCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err);

}  // namespace heliopos::measure
