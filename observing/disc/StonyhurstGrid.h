#pragma once
// The heliographic grid over the disc for a moment: parallels and meridians of the
// Stonyhurst system (longitude counted from the central meridian), on the front
// hemisphere only, as polylines in units of the disc radius that a view or a printed
// template maps to its own coordinates (SkyToImage).

#include <string>
#include <vector>

#include "computation/Errors.h"
#include "observing/disc/DiscImageMapping.h"
#include "observing/disc/DiscProjection.h"
#include "observing/reduction/SpotReduction.h"

namespace heliopos {

// A grid that cannot be drawn. Messages:
//   "the grid step must be 5, 10, 15 or 30 degrees"
//   "the numbers of the grid are not finite"
class EGridError : public Exception {
public:
  explicit EGridError(const std::string& message) : Exception(message) {}
};

struct TGridRequest {
  double P = 0.0;   // position angle of the rotation axis, degrees, east of north
  double B0 = 0.0;  // heliographic latitude of the disc centre, degrees
  double L0 = 0.0;  // Carrington longitude of the disc centre, degrees (labels only)
  int stepDegrees = 10;         // 5, 10, 15 or 30
  TReduction projection = TReduction::Drawing;  // orthographic, or the exact view
  double semiDiameterArcmin = 16.0;             // S, for the exact view only
  bool carringtonLabels = false;                // anchors for the meridians' l
};

enum class TGridLineKind { Parallel, Meridian };

// One visible stretch of a grid line: a parallel (constant b) or a meridian (constant
// CMD), split where it passes behind the limb; the ends on the limb are found by
// bisection, so a line meets the disc edge exactly.
struct TGridLine {
  TGridLineKind kind;
  double degrees;       // b of a parallel, CMD of a meridian (+ west)
  bool emphasised;      // the equator and the central meridian
  std::vector<TSkyPoint> points;  // at least two, about 1 degree apart along the line
};

// Where a Carrington longitude label goes: the meridian's point at the equator, or
// where it is hidden, its visible point nearest to the equator.
struct TLongitudeLabel {
  double carringtonLongitude;  // degrees, [0, 360)
  double cmd;                  // degrees, (-180, 180]
  TSkyPoint anchor;
};

struct TStonyhurstGrid {
  std::vector<TGridLine> lines;
  TProjectedPoint northPole;  // the Sun's north pole (b = +90); plain view: visible when B0 >= 0
  TProjectedPoint southPole;
  std::vector<TLongitudeLabel> labels;  // empty unless asked for
};

// Grid for the request.
//
// Given:   request  orientation, step and projection (see TGridRequest)
// Returned: the visible stretches of every parallel b = k step (|b| < 90) and every
//          meridian CMD = k step (-180 < CMD <= 180); the poles; the label anchors.
// Raises:  EGridError for a step other than 5, 10, 15 or 30 or a non-finite number;
//          EExactReductionError for an S outside (0, 5400) in the exact view.
// Notes:
// 1. Meridians run from b = -90 to +90. With B0 = 0 in the plain view the meridians
//    CMD = -90 and +90 lie on the limb and are drawn along it, the east and west halves.
// 2. Points are sky components with the radius 1: north = rho cos Q, east = rho sin Q.
TStonyhurstGrid StonyhurstGrid(const TGridRequest& request);

}  // namespace heliopos
