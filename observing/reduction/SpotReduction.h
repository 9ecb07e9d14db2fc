#pragma once
// One drawn spot reduced to its heliographic position, by the window's reduction or the
// exact one, with the longitude reduced to the ranges the tables and the measuring
// program show. The geometry of the disc on an image and the spot tables both build on it.

namespace heliopos {

enum class TReduction {
  Drawing,  // the window's: rho = arcsin(Vz / R), the Sun seen from infinitely far
  Exact,    // rho corrected for the Sun's apparent semi-diameter; longitude by atan2
};

// One spot reduced: the numbers of an output row.
struct TSpotPosition {
  double b;    // heliographic latitude, degrees
  double l;    // Carrington longitude, degrees, [0, 360)
  double CMD;  // central meridian distance l - L0, degrees, (-180, 180]
};

// The window's reduction with the longitude reduced: b exactly as
// HeliographicCoordinates(R, L0, b0, P, Vz, Q) gives it, l its longitude reduced to
// [0, 360), CMD its l - L0 reduced to (-180, 180]. Raises what HeliographicCoordinates
// raises.
TSpotPosition ReduceDrawnSpot(double R, double L0, double b0, double P, double Vz,
                              double Q);

// The exact reduction (ExactReduction.h) with the same reductions of l and CMD.
// Raises EExactReductionError.
TSpotPosition ReduceDrawnSpotExact(double R, double L0, double b0, double P, double Vz,
                                   double Q, double semiDiameterArcmin);

}  // namespace heliopos
