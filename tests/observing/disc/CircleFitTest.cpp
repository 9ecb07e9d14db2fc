// Circle fits on points of a known circle: exact points, noisy arcs, and outliers that
// only the robust fit withstands.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "computation/Pi.h"
#include "observing/disc/CircleFit.h"

namespace heliopos {
namespace {

constexpr double kDegree = static_cast<double>(kPi) / 180.0;
const TCircle kTrue{1023.4, 987.6, 812.3};

// Points on the true circle from startDegrees over spanDegrees, with Gaussian noise of
// sigma pixels along the radius.
std::vector<TImagePoint> Arc(int count, double startDegrees, double spanDegrees, double sigma,
                             unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, sigma);
  std::vector<TImagePoint> points;
  for (int k = 0; k < count; ++k) {
    const double a = (startDegrees + spanDegrees * k / count) * kDegree;
    const double r = kTrue.radius + (sigma > 0 ? noise(random) : 0.0);
    points.push_back({kTrue.centreX + r * std::cos(a), kTrue.centreY + r * std::sin(a)});
  }
  return points;
}

void ExpectCircleNear(const TCircle& c, double tolerance) {
  EXPECT_NEAR(c.centreX, kTrue.centreX, tolerance);
  EXPECT_NEAR(c.centreY, kTrue.centreY, tolerance);
  EXPECT_NEAR(c.radius, kTrue.radius, tolerance);
}

TEST(CircleFitTest, ExactPointsGiveTheCircleByEveryFit) {
  const std::vector<TImagePoint> three = Arc(3, 10, 200, 0, 1);
  const std::vector<TImagePoint> many = Arc(40, 0, 360, 0, 1);
  for (const auto* points : {&three, &many}) {
    SCOPED_TRACE(points->size());
    ExpectCircleNear(FitCircleAlgebraic(*points), 1e-8);
    const TCircleFit geometric = FitCircleGeometric(*points);
    ExpectCircleNear(geometric.circle, 1e-8);
    ExpectCircleNear(FitCircleRobust(*points).circle, 1e-8);
    for (double r : geometric.residuals) EXPECT_NEAR(r, 0.0, 1e-8);
  }
  // Three points leave no scatter to estimate the errors from.
  EXPECT_EQ(FitCircleGeometric(three).covariance[0][0], 0.0);
}

TEST(CircleFitTest, ResidualsAreSignedDistancesFromTheCircle) {
  std::vector<TImagePoint> points = Arc(12, 0, 360, 0, 1);
  points.push_back({kTrue.centreX + kTrue.radius + 50, kTrue.centreY});  // outside
  const TCircleFit fit = FitCircleRobust(points);
  ExpectCircleNear(fit.circle, 1e-6);
  EXPECT_NEAR(fit.residuals.back(), 50.0, 1e-6);
  EXPECT_FALSE(fit.inliers.back());
  EXPECT_TRUE(fit.inliers.front());
}

// A short arc is where the algebraic fits differ from the geometric one; the geometric fit
// should have residuals that sum (in squares) to no more than the algebraic circle's.
TEST(CircleFitTest, GeometricFitImprovesOnTheAlgebraicOnANoisyShortArc) {
  const std::vector<TImagePoint> points = Arc(60, 30, 50, 2.0, 7);
  const TCircle algebraic = FitCircleAlgebraic(points);
  const TCircleFit geometric = FitCircleGeometric(points);
  double algebraicSum = 0.0, geometricSum = 0.0;
  for (std::size_t k = 0; k < points.size(); ++k) {
    const double ra = std::hypot(points[k].x - algebraic.centreX, points[k].y - algebraic.centreY) - algebraic.radius;
    algebraicSum += ra * ra;
    geometricSum += geometric.residuals[k] * geometric.residuals[k];
  }
  EXPECT_LE(geometricSum, algebraicSum);
  EXPECT_NEAR(geometric.rms, 2.0, 0.5);
  // The true circle lies within a few sigma of the fit: the covariance is of the right size.
  EXPECT_NEAR(geometric.circle.radius, kTrue.radius, 4 * geometric.SigmaRadius());
  EXPECT_NEAR(geometric.circle.centreX, kTrue.centreX, 4 * geometric.SigmaCentreX());
  EXPECT_GT(geometric.SigmaRadius(), 0.5);  // a short arc leaves the radius loose
}

// The covariance predicts the scatter of the fitted centre over many noisy limbs.
TEST(CircleFitTest, CovarianceMatchesTheScatterOfRepeatedFits) {
  double sumSquares = 0.0, predicted = 0.0;
  const int trials = 300;
  for (int t = 0; t < trials; ++t) {
    const TCircleFit fit = FitCircleGeometric(Arc(50, 0, 360, 1.0, 100 + t));
    sumSquares += (fit.circle.centreX - kTrue.centreX) * (fit.circle.centreX - kTrue.centreX);
    predicted += fit.covariance[0][0];
  }
  // sigma^2 of the centre is 2 sigma^2 / n = 0.04 for a full circle; within 20 %.
  EXPECT_NEAR(sumSquares / trials, predicted / trials, 0.2 * predicted / trials);
  EXPECT_NEAR(predicted / trials, 2.0 / 50, 0.006);
}

struct TOutlierCase {
  const char* what;
  int count;
  double span;
  int outliers;       // points pushed off the circle
  double outlierOffset;  // pixels, + outside
  bool grouped;       // all in one stretch (a prominence, a cloud edge) or scattered
};

TEST(CircleFitTest, RobustFitIsNotPulledByOutliers) {
  const TOutlierCase cases[] = {
      {"a prominence: a stretch of points 30 px outside", 200, 360, 20, 30.0, true},
      {"a cloud edge: a quarter of the limb 60 px inside", 200, 360, 50, -60.0, true},
      {"scattered wild points", 100, 360, 15, 200.0, false},
      {"clicked limb points, one misplaced", 8, 300, 1, 25.0, false},
      {"half circle with a stretch of outliers", 120, 180, 30, 15.0, true},
  };
  for (const TOutlierCase& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TImagePoint> points = Arc(c.count, 0, c.span, 0.3, 11);
    std::vector<bool> isOutlier(points.size(), false);
    for (int k = 0; k < c.outliers; ++k) {
      const std::size_t i = c.grouped ? static_cast<std::size_t>(k + 3)
                                      : static_cast<std::size_t>((k * 37 + 5) % c.count);
      const double dx = points[i].x - kTrue.centreX, dy = points[i].y - kTrue.centreY;
      const double r = std::hypot(dx, dy);
      const double scale = (r + (k % 2 ? 1.0 : 0.7) * c.outlierOffset) / r;
      points[i] = {kTrue.centreX + dx * scale, kTrue.centreY + dy * scale};
      isOutlier[i] = true;
    }
    const TCircleFit robust = FitCircleRobust(points);
    ExpectCircleNear(robust.circle, c.count > 10 ? 0.2 : 0.6);
    for (std::size_t i = 0; i < points.size(); ++i) {
      if (isOutlier[i]) {
        EXPECT_FALSE(robust.inliers[i]) << "point " << i;
      }
    }
    // The plain geometric fit is pulled: the test would not notice a robust fit that
    // did nothing.
    const TCircle plain = FitCircleGeometric(points).circle;
    const double pull = std::hypot(plain.centreX - kTrue.centreX, plain.centreY - kTrue.centreY) +
                        std::fabs(plain.radius - kTrue.radius);
    EXPECT_GT(pull, 1.0);
  }
}

TEST(CircleFitTest, PointsThatMakeNoCircleAreRefused) {
  const std::vector<TImagePoint> two{{0, 0}, {1, 1}};
  const std::vector<TImagePoint> line{{0, 0}, {1, 1}, {2, 2}, {5, 5}, {9, 9}};
  const std::vector<TImagePoint> notFinite{{0, 0}, {1, NAN}, {2, 0}};
  EXPECT_THROW(FitCircleAlgebraic(two), ECircleFitError);
  EXPECT_THROW(FitCircleGeometric(line), ECircleFitError);
  EXPECT_THROW(FitCircleRobust(line), ECircleFitError);
  EXPECT_THROW(FitCircleGeometric(notFinite), ECircleFitError);
  try {
    FitCircleGeometric(line);
  } catch (const ECircleFitError& e) {
    EXPECT_EQ(e.Message(), "the points lie on a straight line");
  }
}

}  // namespace
}  // namespace heliopos
