// Placeholder until the spots table lands; replaced by the real command.
#include "cli/Commands.h"
#include <ostream>
namespace heliopos::cli {
int RunSpots(std::span<const std::string_view>, std::istream&, std::ostream&, std::ostream& err) {
  err << "heliopos-cli: spots is not built yet\n";
  return 2;
}
}  // namespace heliopos::cli
