#pragma once
// A point of the solar sphere onto the disc (heliographic latitude and longitude to r/R
// and position angle), and the disc back to the sphere: the plain orthographic view of
// the window's reduction and the exact view from the Sun's true distance.

#include "observing/disc/DiscImageMapping.h"
#include "observing/reduction/SpotReduction.h"

namespace heliopos {

// A projected point: where it falls on the disc, and whether it is on the hemisphere
// turned to the observer (a point behind the limb still gets the rho and Q of its
// direction, which the grid uses to find where a line leaves the disc).
struct TProjectedPoint {
  TDiscPoint disc;
  bool visible;
};

// Heliographic point -> disc, the Sun seen from infinitely far (orthographic).
//
// Given:   b    heliographic latitude, degrees, + north
//          cmd  central meridian distance l - L0, degrees, + west (towards larger l)
//          P    position angle of the rotation axis's north end, degrees, east of north
//          B0   heliographic latitude of the disc centre, degrees
// Returned: rho = r/R = sin of the angle at the Sun's centre between the point and the
//          disc centre (<= 1); Q, degrees east of north, [0, 360); visible when the
//          point's angle from the disc centre is at most 90 degrees.
// Notes:
// 1. The inverse of HeliographicCoordinates (the window's reduction): with R = 1,
//    Vz = rho it gives back b and L0 + cmd for every visible point off the limb.
// 2. A point behind the limb keeps its sky direction: rho is its distance from the line
//    of sight through the centre (so the grid can bisect to the limb), visible false.
TProjectedPoint ProjectToDisc(double b, double cmd, double P, double B0);

// Heliographic point -> disc, the Sun at its true distance (apparent semi-diameter S).
//
// Given:   b, cmd, P, B0 as ProjectToDisc; semiDiameterArcmin, S, arc minutes, (0, 5400)
// Returned: rho = (angle seen from the observer between the point and the disc centre)
//          / S, so the limb is rho = 1; Q as above; visible when the line of sight
//          reaches the point before any other part of the sphere (cos of the angle at
//          the Sun's centre >= sin S).
// Notes:
// 1. The inverse of ExactHeliographicCoordinates for visible points.
// 2. Raises EExactReductionError for an S outside (0, 5400) or non-finite numbers.
TProjectedPoint ProjectToDiscExact(double b, double cmd, double P, double B0,
                                   double semiDiameterArcmin);

// Disc point -> heliographic position by the chosen reduction: the window's
// (ReduceDrawnSpot with R = 1, Vz = rho) or the exact one (ReduceDrawnSpotExact).
//
// Given:   point  rho (0..1) and Q, degrees; P, B0, L0 degrees; S arc minutes (exact only)
// Returned: b; l in [0, 360); CMD in (-180, 180] (TSpotPosition of SpotReduction.h).
// Raises:  what ReduceDrawnSpot / ReduceDrawnSpotExact raise (on and beyond the limb:
//          EZeroDivide / EInvalidOp for the window's; EExactReductionError beyond it).
TSpotPosition DiscToHeliographic(TDiscPoint point, double P, double B0, double L0,
                                 TReduction reduction, double semiDiameterArcmin);

// Image point -> heliographic position: Vz and Q in pixels from PolarPositionOnImage,
// then ReduceDrawnSpot(radius, L0, B0, P, Vz, Q) or its exact twin, exactly the numbers
// heliopos-cli spots gives for a table row with R = radius and that Vz and Q.
// Raises as DiscToHeliographic.
TSpotPosition ImageToHeliographic(const TDiscOnImage& disc, TImagePoint point, double P,
                                  double B0, double L0, TReduction reduction,
                                  double semiDiameterArcmin);

}  // namespace heliopos
