#pragma once
// Running the day's commands of heliopos-cli on string streams, and the data files their
// tests read.

#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/Commands.h"

namespace heliopos::cli::testing_support {

using TCommand = int (*)(std::span<const std::string_view>, TInput&, std::ostream&,
                         std::ostream&);

struct TRun {
  std::string out, err;
  int status;
};

inline TRun RunWith(TCommand command, std::vector<std::string_view> args,
                    const std::string& input = "") {
  std::istringstream in(input);
  TStreamInput source(in);
  std::ostringstream out, err;
  const int status = command(args, source, out, err);
  return {out.str(), err.str(), status};
}

inline std::string DataPath(const std::string& name) {
  return std::string(HELIOPOS_TEST_DATA_DIR) + '/' + name;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Spots at the disc centre with P, b0 and L0 given: each spot is where its row says.
// 12251 of 20150101SRS.txt lies at S13, CMD -5, l 46.85 at 2015-01-01 0h.
inline const std::string kDay =
    "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\tclass\n"
    "2015-01-01 06:00\t100\t0\t0\t0\t-13\t47.5\t1\t4\tDai\n"
    "2015-01-01 06:00\t100\t0\t0\t0\t-14\t45.5\t1\t2\t\n"
    "2015-01-01 06:00\t100\t0\t0\t0\t30\t200\t2\t1\tHsx\n";

}  // namespace heliopos::cli::testing_support
