#pragma once
// Circles through points clicked or found on the limb of the disc: an algebraic fit
// (Taubin), the geometric least-squares fit started from it (Levenberg-Marquardt), and
// a robust fit that a few outliers (a prominence, a cloud edge) do not pull.
//
// Reference: N. Chernov, Circular and Linear Regression (CRC 2010), ch. 5 (Taubin's fit
// by Newton's method on its characteristic polynomial) and ch. 4 (geometric fit).

#include <array>
#include <span>
#include <string>
#include <vector>

#include "computation/Errors.h"
#include "observing/disc/DiscImageMapping.h"

namespace heliopos {

// Points that do not define a circle. Messages:
//   "a circle needs at least three points"
//   "the points lie on a straight line"
//   "the points are not finite"
class ECircleFitError : public Exception {
public:
  explicit ECircleFitError(const std::string& message) : Exception(message) {}
};

struct TCircle {
  double centreX;  // pixels
  double centreY;
  double radius;   // pixels, > 0
};

// Covariance of (centreX, centreY, radius), pixels squared.
using TCircleCovariance = std::array<std::array<double, 3>, 3>;

struct TCircleFit {
  TCircle circle;
  std::vector<double> residuals;  // per point: distance from the centre - radius, pixels,
                                  // + outside the circle
  std::vector<bool> inliers;      // per point: used by the fit (all true but robust)
  double rms = 0.0;               // root mean square residual of the inliers, pixels
  // From the scatter of the inliers about the circle, sigma^2 (J^T J)^-1 with
  // sigma^2 = sum r^2 / (n - 3); all zero for exactly three points (no scatter to
  // estimate from).
  TCircleCovariance covariance{};
  double SigmaCentreX() const;
  double SigmaCentreY() const;
  double SigmaRadius() const;
};

// Algebraic circle fit (Taubin): nearly unbiased, closed form, the start of the others.
// Given: points, pixels, at least three, not all on one line.
// Returned: the circle. Raises ECircleFitError.
TCircle FitCircleAlgebraic(std::span<const TImagePoint> points);

// Geometric least squares: minimises the sum of squared distances from the circle,
// Levenberg-Marquardt from the algebraic fit.
// Given: points as above. Returned: circle, residuals, covariance (all inliers).
// Raises ECircleFitError.
// Notes: 1. Three points give the circle through them, residuals 0.
TCircleFit FitCircleGeometric(std::span<const TImagePoint> points);

// Robust fit: least median of squares over triples of points (all triples for a few
// points, a fixed pseudo-random set otherwise, so the result is reproducible), then
// Tukey-biweight iteratively reweighted geometric fits. Points beyond 3.5 robust
// standard deviations are marked as outliers.
// Given: points, at least three (with fewer than five no outlier can be told apart and
//        this is the geometric fit).
// Returned: circle, residuals of every point, the inlier flags, covariance from the
//        inliers. Raises ECircleFitError.
// Notes: 1. Withstands up to nearly half the points being outliers.
TCircleFit FitCircleRobust(std::span<const TImagePoint> points);

}  // namespace heliopos
