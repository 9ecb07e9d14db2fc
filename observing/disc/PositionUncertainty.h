#pragma once
// Error bars of a measured spot: sigma of b and l from the uncertainty of the click and
// of the fitted disc, by linear propagation through the whole reduction.

#include "observing/disc/CircleFit.h"
#include "observing/disc/DiscImageMapping.h"
#include "observing/reduction/SpotReduction.h"

namespace heliopos {

// What the measurement of one spot is uncertain by. The click and the disc are
// independent; the click is isotropic.
struct TMeasurementUncertainty {
  double clickSigma = 1.0;           // one-sigma click error, pixels, per axis
  TCircleCovariance disc{};          // covariance of centreX, centreY, radius, px^2
  double northAngleSigma = 0.0;      // one-sigma error of the north angle, degrees
};

struct TPositionUncertainty {
  double sigmaB;  // degrees
  double sigmaL;  // degrees (of l and of CMD alike: L0 is taken as exact)
};

// One-sigma errors of b and l of the spot clicked at point.
//
// Given:   disc   the disc on the image; point  the click, pixels
//          P, B0 degrees; reduction and S (arc minutes, exact view only)
//          errors the uncertainties above
// Returned: sigma b and sigma l, degrees, from J C J^T, with J the derivatives of
//          (b, CMD) by (x, y, centreX, centreY, radius, northAngle) and C their
//          covariance.
// Raises:  EExactReductionError or the window's arithmetic errors when the point or a
//          point a derivative step away is off the disc.
// Notes:
// 1. The derivatives are central differences of the reduction with a step of 1e-3 of
//    the disc radius in pixels (1e-3 degrees for the angle): the errors are far larger
//    than the curvature over that step except within a few steps of the limb.
// 2. Near the limb and near the poles sigma l grows without bound, as it should: one
//    pixel there moves the longitude by degrees.
TPositionUncertainty SpotUncertainty(const TDiscOnImage& disc, TImagePoint point, double P,
                                     double B0, TReduction reduction,
                                     double semiDiameterArcmin,
                                     const TMeasurementUncertainty& errors);

// The click uncertainty of a scanned drawing: a length on the paper (0.5 mm is the
// usual pencil mark) in pixels of its scan.
// Given:   discRadiusPixels, the fitted radius; discDiameterMm, the drawn disc's
//          diameter on paper; paperSigmaMm, millimetres (default 0.5)
// Returned: paperSigmaMm * 2 radius / diameter, pixels.
double DrawingClickSigma(double discRadiusPixels, double discDiameterMm,
                         double paperSigmaMm = 0.5);

}  // namespace heliopos
