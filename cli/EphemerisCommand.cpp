// Placeholder until the ephemeris lands; replaced by the real command.
#include "cli/Commands.h"
#include <ostream>
namespace heliopos::cli {
int RunEphemeris(std::span<const std::string_view>, std::ostream&, std::ostream& err) {
  err << "heliopos-cli: ephemeris is not built yet\n";
  return 2;
}
}  // namespace heliopos::cli
