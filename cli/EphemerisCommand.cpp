// heliopos-cli ephemeris TIME: the Sun's orientation at TIME, for filling in P, b0 and L0.
//
// Output, one "name<TAB>value" line each, in this order, numbers with the decimal
// separator of the numeric locale:
//   P   position angle of the rotation axis, degrees, three decimals
//   B0  heliographic latitude of the disc centre, degrees, three decimals
//   L0  Carrington longitude of the disc centre, degrees 0-360, three decimals
//   S   apparent semi-diameter of the Sun, arc minutes, three decimals
//   CR  Carrington rotation, four decimals: the whole part is the rotation number
// A bad TIME (not a time, outside 1800-2200) is one "heliopos-cli: " line on standard
// error and exit status 1; a missing or extra argument is a usage line and status 2.

#include <exception>
#include <ostream>
#include <string>

#include "cli/Commands.h"
#include "computation/Errors.h"
#include "observing/FixedText.h"
#include "observing/SolarEphemeris.h"

namespace heliopos::cli {

int RunEphemeris(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.size() != 1) {
    err << "usage: heliopos-cli ephemeris TIME  (e.g. \"2026-12-15 10:30\", "
           "\"2026-12-15T10:30:00Z\", \"2013-04-01 00:00 TT\")\n";
    return 2;
  }
  TSolarOrientation sun{};
  try {
    sun = SolarOrientationAt(ParseInstant(args[0]));
  } catch (const Exception& e) {
    err << "heliopos-cli: " << WithFullStop(e.Message()) << '\n';
    return 1;
  }
  std::string text;
  text += "P\t" + NumberToFixedText(sun.P, 3) + '\n';
  text += "B0\t" + NumberToFixedText(sun.B0, 3) + '\n';
  text += "L0\t" + LongitudeToFixedText(sun.L0, 3) + '\n';
  text += "S\t" + NumberToFixedText(sun.semiDiameterArcmin, 3) + '\n';
  text += "CR\t" + NumberToFixedText(sun.carringtonRotation, 4) + '\n';
  out << text;
  return 0;
}

}  // namespace heliopos::cli
