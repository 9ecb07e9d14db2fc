#include "observing/disc/CircleFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "observing/ProcessorMath.h"

namespace heliopos {

namespace {

using TMatrix3 = std::array<std::array<long double, 3>, 3>;
using TVector3 = std::array<long double, 3>;

void CheckPoints(std::span<const TImagePoint> points) {
  if (points.size() < 3) throw ECircleFitError("a circle needs at least three points");
  for (const TImagePoint& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
      throw ECircleFitError("the points are not finite");
    }
  }
}

// Solves a x = y by Gaussian elimination with partial pivoting; nothing when a is
// singular to working precision.
std::optional<TVector3> Solve3(TMatrix3 a, TVector3 y) {
  for (std::size_t col = 0; col < 3; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < 3; ++row) {
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    if (!(std::fabs(a[pivot][col]) > 0.0L)) return std::nullopt;
    std::swap(a[col], a[pivot]);
    std::swap(y[col], y[pivot]);
    for (std::size_t row = col + 1; row < 3; ++row) {
      const long double f = a[row][col] / a[col][col];
      for (std::size_t k = col; k < 3; ++k) a[row][k] -= f * a[col][k];
      y[row] -= f * y[col];
    }
  }
  TVector3 x{};
  for (std::size_t row = 3; row-- > 0;) {
    long double s = y[row];
    for (std::size_t k = row + 1; k < 3; ++k) s -= a[row][k] * x[k];
    x[row] = s / a[row][row];
  }
  return x;
}

long double Residual(const TCircle& c, const TImagePoint& p) {
  return processor_math::Hypot(static_cast<long double>(p.x) - c.centreX,
                    static_cast<long double>(p.y) - c.centreY) -
         c.radius;
}

// The circle through three points, when they are not on one line.
std::optional<TCircle> CircleThrough(const TImagePoint& a, const TImagePoint& b,
                                     const TImagePoint& c) {
  const long double bx = static_cast<long double>(b.x) - a.x, by = static_cast<long double>(b.y) - a.y;
  const long double cx = static_cast<long double>(c.x) - a.x, cy = static_cast<long double>(c.y) - a.y;
  const long double d = 2.0L * (bx * cy - by * cx);
  const long double scale = (bx * bx + by * by) * (cx * cx + cy * cy);
  if (!(std::fabs(d) * std::fabs(d) > 1e-24L * scale)) return std::nullopt;
  const long double b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
  const long double ux = (cy * b2 - by * c2) / d;
  const long double uy = (bx * c2 - cx * b2) / d;
  return TCircle{static_cast<double>(a.x + ux), static_cast<double>(a.y + uy),
                 static_cast<double>(processor_math::Hypot(ux, uy))};
}

// Weighted geometric fit by Levenberg-Marquardt: minimises sum w_i r_i^2, r_i the
// distance of point i from the circle. Returns the circle and (J^T W J)^-1.
struct TLeastSquares {
  TCircle circle;
  TMatrix3 inverseNormal{};
};

TLeastSquares LevenbergMarquardt(std::span<const TImagePoint> points,
                                 std::span<const double> weights, TCircle start) {
  const auto cost = [&](const TCircle& c) {
    long double s = 0.0L;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const long double r = Residual(c, points[i]);
      s += weights[i] * r * r;
    }
    return s;
  };
  // The normal matrix J^T W J and gradient J^T W r at c; the derivatives of r_i by
  // (a, b, R) are -(x - a)/d, -(y - b)/d, -1.
  const auto normal = [&](const TCircle& c, TMatrix3& jtj, TVector3& jtr) {
    jtj = {};
    jtr = {};
    for (std::size_t i = 0; i < points.size(); ++i) {
      const long double dx = static_cast<long double>(points[i].x) - c.centreX;
      const long double dy = static_cast<long double>(points[i].y) - c.centreY;
      const long double d = processor_math::Hypot(dx, dy);
      // A point at the centre has no direction; it pulls on the radius only.
      const TVector3 j = d > 0.0L ? TVector3{-dx / d, -dy / d, -1.0L} : TVector3{0.0L, 0.0L, -1.0L};
      const long double r = d - c.radius;
      for (std::size_t m = 0; m < 3; ++m) {
        jtr[m] += weights[i] * j[m] * r;
        for (std::size_t n = 0; n < 3; ++n) jtj[m][n] += weights[i] * j[m] * j[n];
      }
    }
  };

  TCircle c = start;
  long double currentCost = cost(c);
  long double lambda = 1e-3L;
  for (int iteration = 0; iteration < 200; ++iteration) {
    TMatrix3 jtj;
    TVector3 jtr;
    normal(c, jtj, jtr);
    bool improved = false;
    while (lambda < 1e12L) {
      TMatrix3 damped = jtj;
      for (std::size_t m = 0; m < 3; ++m) damped[m][m] *= 1.0L + lambda;
      const std::optional<TVector3> step = Solve3(damped, {-jtr[0], -jtr[1], -jtr[2]});
      if (!step) {
        lambda *= 10.0L;
        continue;
      }
      const TCircle trial{static_cast<double>(c.centreX + (*step)[0]),
                          static_cast<double>(c.centreY + (*step)[1]),
                          static_cast<double>(c.radius + (*step)[2])};
      const long double trialCost = cost(trial);
      if (trialCost <= currentCost) {
        const bool moved = trial.centreX != c.centreX || trial.centreY != c.centreY ||
                           trial.radius != c.radius;
        const bool converged = !moved || currentCost - trialCost <= 1e-18L * currentCost;
        c = trial;
        currentCost = trialCost;
        lambda = std::max(lambda / 10.0L, 1e-12L);
        improved = !converged;
        break;
      }
      lambda *= 10.0L;
    }
    if (!improved) break;
  }

  TLeastSquares result{c, {}};
  TMatrix3 jtj;
  TVector3 jtr;
  normal(c, jtj, jtr);
  for (std::size_t col = 0; col < 3; ++col) {
    TVector3 unit{};
    unit[col] = 1.0L;
    const std::optional<TVector3> column = Solve3(jtj, unit);
    if (!column) throw ECircleFitError("the points lie on a straight line");
    for (std::size_t row = 0; row < 3; ++row) result.inverseNormal[row][col] = (*column)[row];
  }
  return result;
}

TCircleFit FitFromLeastSquares(std::span<const TImagePoint> points, const std::vector<bool>& inliers,
                               const TLeastSquares& ls) {
  TCircleFit fit;
  fit.circle = ls.circle;
  fit.inliers = inliers;
  long double sumSquares = 0.0L;
  std::size_t used = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const long double r = Residual(ls.circle, points[i]);
    fit.residuals.push_back(static_cast<double>(r));
    if (inliers[i]) {
      sumSquares += r * r;
      ++used;
    }
  }
  fit.rms = static_cast<double>(std::sqrt(sumSquares / static_cast<long double>(used)));
  if (used > 3) {
    const long double variance = sumSquares / static_cast<long double>(used - 3);
    for (std::size_t m = 0; m < 3; ++m) {
      for (std::size_t n = 0; n < 3; ++n) {
        fit.covariance[m][n] = static_cast<double>(variance * ls.inverseNormal[m][n]);
      }
    }
  }
  return fit;
}

// splitmix64: a fixed, portable sequence, so the robust fit gives the same circle on
// every machine and every run.
struct TSplitMix {
  std::uint64_t state = 0x9E3779B97F4A7C15ull;
  std::uint64_t Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
};

long double MedianOf(std::vector<long double>& values) {
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  return values[middle];
}

}  // namespace

double TCircleFit::SigmaCentreX() const { return std::sqrt(covariance[0][0]); }
double TCircleFit::SigmaCentreY() const { return std::sqrt(covariance[1][1]); }
double TCircleFit::SigmaRadius() const { return std::sqrt(covariance[2][2]); }

// Numerical notes: the points are first moved to their centroid, which keeps the moments
// small; the root of the characteristic polynomial nearest 0 is found by Newton's method
// from 0, which converges monotonically for this polynomial (Chernov 2010, ch. 5).
TCircle FitCircleAlgebraic(std::span<const TImagePoint> points) {
  CheckPoints(points);
  const long double n = static_cast<long double>(points.size());
  long double meanX = 0.0L, meanY = 0.0L;
  for (const TImagePoint& p : points) {
    meanX += p.x;
    meanY += p.y;
  }
  meanX /= n;
  meanY /= n;
  long double Mxx = 0, Myy = 0, Mxy = 0, Mxz = 0, Myz = 0, Mzz = 0;
  for (const TImagePoint& p : points) {
    const long double x = p.x - meanX, y = p.y - meanY, z = x * x + y * y;
    Mxx += x * x;
    Myy += y * y;
    Mxy += x * y;
    Mxz += x * z;
    Myz += y * z;
    Mzz += z * z;
  }
  Mxx /= n, Myy /= n, Mxy /= n, Mxz /= n, Myz /= n, Mzz /= n;
  const long double Mz = Mxx + Myy;
  const long double covXY = Mxx * Myy - Mxy * Mxy;
  const long double varZ = Mzz - Mz * Mz;
  const long double A3 = 4.0L * Mz;
  const long double A2 = -3.0L * Mz * Mz - Mzz;
  const long double A1 = varZ * Mz + 4.0L * covXY * Mz - Mxz * Mxz - Myz * Myz;
  const long double A0 = Mxz * (Mxz * Myy - Myz * Mxy) + Myz * (Myz * Mxx - Mxz * Mxy) - varZ * covXY;
  long double x = 0.0L, y = A0;
  for (int iteration = 0; iteration < 99; ++iteration) {
    const long double dy = A1 + x * (2.0L * A2 + 3.0L * A3 * x);
    const long double xNew = x - y / dy;
    if (xNew == x || !std::isfinite(xNew)) break;
    const long double yNew = A0 + xNew * (A1 + xNew * (A2 + xNew * A3));
    if (std::fabs(yNew) >= std::fabs(y)) break;
    x = xNew;
    y = yNew;
  }
  const long double det = x * x - x * Mz + covXY;
  // Collinear points make det vanish against the spread of the points squared.
  if (!(std::fabs(det) > 1e-20L * Mz * Mz) || !std::isfinite(det)) {
    throw ECircleFitError("the points lie on a straight line");
  }
  const long double cx = (Mxz * (Myy - x) - Myz * Mxy) / det / 2.0L;
  const long double cy = (Myz * (Mxx - x) - Mxz * Mxy) / det / 2.0L;
  const long double radius = std::sqrt(cx * cx + cy * cy + Mz);
  if (!std::isfinite(radius) || !(radius > 0.0L)) throw ECircleFitError("the points lie on a straight line");
  return {static_cast<double>(cx + meanX), static_cast<double>(cy + meanY),
          static_cast<double>(radius)};
}

TCircleFit FitCircleGeometric(std::span<const TImagePoint> points) {
  const TCircle start = FitCircleAlgebraic(points);
  const std::vector<double> weights(points.size(), 1.0);
  return FitFromLeastSquares(points, std::vector<bool>(points.size(), true),
                             LevenbergMarquardt(points, weights, start));
}

// Numerical notes: the scale is the median absolute residual times 1.4826 (the normal
// distribution's), with the small-sample factor 1 + 5/(n - 3) of Rousseeuw & Leroy
// (1987) for the least-median fit; Tukey's biweight with c = 4.685 scales gives 95 %
// efficiency on normal errors. The scale never drops below 1e-9 of the radius, so
// points exactly on a circle do not turn every rounding into an outlier.
TCircleFit FitCircleRobust(std::span<const TImagePoint> points) {
  CheckPoints(points);
  const std::size_t n = points.size();
  if (n < 5) return FitCircleGeometric(points);

  // 1. Least median of squares over triples.
  std::optional<TCircle> best;
  long double bestMedian = std::numeric_limits<long double>::infinity();
  std::vector<long double> squares(n);
  const auto consider = [&](std::size_t i, std::size_t j, std::size_t k) {
    const std::optional<TCircle> c = CircleThrough(points[i], points[j], points[k]);
    if (!c) return;
    // The median is below the best one only when more than half the squares are: a
    // count tells, and the selection is made only for a circle that wins.
    // The count stops as soon as the points left cannot carry it past half.
    std::size_t below = 0;
    for (std::size_t m = 0; m < n; ++m) {
      const long double r = Residual(*c, points[m]);
      squares[m] = r * r;
      below += squares[m] < bestMedian ? 1 : 0;
      if (below + (n - 1 - m) <= n / 2) return;
    }
    const long double median = MedianOf(squares);
    if (median < bestMedian) {
      bestMedian = median;
      best = c;
    }
  };
  if (n <= 30) {
    for (std::size_t i = 0; i < n; ++i)
      for (std::size_t j = i + 1; j < n; ++j)
        for (std::size_t k = j + 1; k < n; ++k) consider(i, j, k);
  } else {
    TSplitMix random;
    for (int trial = 0; trial < 800; ++trial) {
      const std::size_t i = random.Below(n), j = random.Below(n), k = random.Below(n);
      if (i != j && j != k && i != k) consider(i, j, k);
    }
  }
  if (!best) throw ECircleFitError("the points lie on a straight line");

  // 2. Tukey biweight, iteratively reweighted from the least-median circle.
  TCircle circle = *best;
  const long double floorScale = 1e-9L * circle.radius;
  long double scale = std::max(
      1.4826L * (1.0L + 5.0L / static_cast<long double>(n - 3)) * std::sqrt(bestMedian), floorScale);
  std::vector<double> weights(n);
  std::vector<long double> absolute(n);
  for (int iteration = 0; iteration < 30; ++iteration) {
    const long double c = 4.685L * scale;
    std::size_t used = 0;
    for (std::size_t m = 0; m < n; ++m) {
      const long double u = Residual(circle, points[m]) / c;
      weights[m] = std::fabs(u) < 1.0L ? static_cast<double>((1.0L - u * u) * (1.0L - u * u)) : 0.0;
      if (weights[m] > 0.0) ++used;
    }
    if (used < 3) break;
    const TCircle previous = circle;
    try {
      circle = LevenbergMarquardt(points, weights, circle).circle;
    } catch (const ECircleFitError&) {
      circle = previous;
      break;
    }
    for (std::size_t m = 0; m < n; ++m) absolute[m] = std::fabs(Residual(circle, points[m]));
    scale = std::max(1.4826L * MedianOf(absolute), floorScale);
    if (std::fabs(circle.centreX - previous.centreX) + std::fabs(circle.centreY - previous.centreY) +
            std::fabs(circle.radius - previous.radius) <= 1e-12 * circle.radius) {
      break;
    }
  }

  // 3. The inliers within 3.5 scales, fitted once more with equal weights for the
  //    residual scatter and the covariance.
  std::vector<bool> inliers(n);
  std::vector<TImagePoint> kept;
  for (std::size_t m = 0; m < n; ++m) {
    inliers[m] = std::fabs(Residual(circle, points[m])) <= 3.5L * scale;
    if (inliers[m]) kept.push_back(points[m]);
  }
  if (kept.size() < 3) throw ECircleFitError("the points lie on a straight line");
  std::vector<double> equal(n);
  for (std::size_t m = 0; m < n; ++m) equal[m] = inliers[m] ? 1.0 : 0.0;
  return FitFromLeastSquares(points, inliers, LevenbergMarquardt(points, equal, circle));
}

}  // namespace heliopos
