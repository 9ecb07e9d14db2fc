#pragma once
// The Sun's orientation seen from the centre of the Earth at a given time, for the
// reduction of a drawing: P, B0, L0, the apparent semi-diameter and the Carrington
// rotation number.

#include <string_view>

namespace heliopos {

enum class TTimeScale { UT, TT };

// A moment as a Julian date on a time scale (UT as given by the observer, or TT as
// almanacs tabulate).
struct TInstant {
  double julianDay;
  TTimeScale scale;
};

struct TSolarOrientation {
  double P;                   // position angle of the rotation axis, degrees
  double B0;                  // heliographic latitude of the disc centre, degrees
  double L0;                  // Carrington longitude of the disc centre, degrees, 0..360
  double semiDiameterArcmin;  // apparent semi-diameter of the Sun, arc minutes
  double carringtonRotation;  // fractional Carrington rotation number
};

// Orientation at the instant; a UT instant is taken to TT with Delta T. Raises an error
// of the system (under heliopos::Exception) for an instant outside 1800-2200.
TSolarOrientation SolarOrientationAt(TInstant instant);

// Reads "2026-12-15T10:30:00Z", "2026-12-15 10:30", "2026-12-15" (0h UT), each optionally
// followed by " TT". Raises an error of the system for any other text.
TInstant ParseInstant(std::string_view text);

}  // namespace heliopos
