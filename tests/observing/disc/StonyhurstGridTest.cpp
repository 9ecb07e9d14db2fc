// The grid over the disc: every point on the front hemisphere, on the line it belongs to,
// cut exactly at the limb.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "computation/Pi.h"
#include "observing/Angles.h"
#include "observing/disc/DiscProjection.h"
#include "observing/reduction/ExactReduction.h"
#include "observing/disc/StonyhurstGrid.h"

namespace heliopos {
namespace {

struct TGridCase {
  const char* what;
  double P, B0;
  int step;
  TReduction projection;
};

const TGridCase kGrids[] = {
    {"no tilt, ten degrees", 0.0, 0.0, 10, TReduction::Drawing},
    {"March: south pole hidden, P negative", -26.2, -7.2, 15, TReduction::Drawing},
    {"September: north pole tilted to us", 24.0, 7.25, 5, TReduction::Drawing},
    {"thirty degrees", 10.0, 3.0, 30, TReduction::Drawing},
    {"exact view", 15.0, 5.0, 10, TReduction::Exact},
};

constexpr long double kDegree = kPi / 180.0L;

// The plain orthographic view taken back from the disc to the sphere, in vector form
// (the window's reduction would fail at the pole and the limb, where grid lines end).
TSpotPosition PlainInverse(TDiscPoint disc, double P, double B0) {
  const long double sinRho = disc.rho, cosRho = std::sqrt(std::fmax(0.0L, 1.0L - sinRho * sinRho));
  const long double pq = (static_cast<long double>(P) - disc.Q) * kDegree;
  const long double b0 = B0 * kDegree;
  const long double z = std::sin(b0) * cosRho + std::cos(b0) * sinRho * std::cos(pq);
  const long double x = std::cos(b0) * cosRho - std::sin(b0) * sinRho * std::cos(pq);
  const long double y = sinRho * std::sin(pq);
  const double cmd = static_cast<double>(std::atan2(y, x) / kDegree);
  return {static_cast<double>(std::atan2(z, std::hypot(x, y)) / kDegree), cmd, cmd};
}

class StonyhurstGridTest : public testing::TestWithParam<TGridCase> {};

// Each point of each line, reduced back, lies on its parallel or meridian, and on the
// visible side; the ends of a cut line lie on the limb.
TEST_P(StonyhurstGridTest, PointsLieOnTheirLinesAndStretchesEndOnTheLimb) {
  const TGridCase& g = GetParam();
  const double S = 16.0;
  TGridRequest request;
  request.P = g.P;
  request.B0 = g.B0;
  request.stepDegrees = g.step;
  request.projection = g.projection;
  request.semiDiameterArcmin = S;
  const TStonyhurstGrid grid = StonyhurstGrid(request);
  int parallels = 0, meridians = 0, emphasised = 0;
  for (const TGridLine& line : grid.lines) {
    SCOPED_TRACE(std::string(line.kind == TGridLineKind::Parallel ? "parallel " : "meridian ") +
                 std::to_string(line.degrees));
    ASSERT_GE(line.points.size(), 2u);
    (line.kind == TGridLineKind::Parallel ? parallels : meridians)++;
    emphasised += line.emphasised;
    EXPECT_EQ(line.emphasised, line.degrees == 0.0);
    EXPECT_EQ(std::fmod(line.degrees, g.step), 0.0);
    for (std::size_t k = 0; k < line.points.size(); ++k) {
      const TDiscPoint disc = SkyToDisc(line.points[k]);
      ASSERT_LE(disc.rho, 1.0 + 1e-12);
      // The point reduces back onto its line. On the limb of the plain view a rounding
      // of rho by 1e-16 moves cos rho by 1e-8: the inverse is ill-conditioned there.
      const double tolerance = disc.rho > 1.0 - 1e-6 ? 1e-5 : 1e-9;
      const TSpotPosition back =
          g.projection == TReduction::Exact
              ? DiscToHeliographic(disc, g.P, g.B0, 0.0, TReduction::Exact, S)
              : PlainInverse(disc, g.P, g.B0);
      if (line.kind == TGridLineKind::Parallel) {
        EXPECT_NEAR(back.b, line.degrees, tolerance);
      } else if (std::fabs(back.b) < 89.9) {
        EXPECT_NEAR(AngleInMinus180To180(static_cast<long double>(back.CMD) - line.degrees), 0.0, 100 * tolerance);
      }
    }
    // A stretch that does not close on itself is cut at the limb at both ends, except a
    // meridian that ends at a visible pole.
    const TSkyPoint first = line.points.front(), last = line.points.back();
    const bool closed = first.north == last.north && first.east == last.east;
    if (!closed) {
      for (const TSkyPoint& end : {first, last}) {
        const TDiscPoint disc = SkyToDisc(end);
        const bool atPole =
            (grid.northPole.visible && std::hypot(end.north - DiscToSky(grid.northPole.disc).north,
                                                  end.east - DiscToSky(grid.northPole.disc).east) < 1e-9) ||
            (grid.southPole.visible && std::hypot(end.north - DiscToSky(grid.southPole.disc).north,
                                                  end.east - DiscToSky(grid.southPole.disc).east) < 1e-9);
        if (!atPole) {
          EXPECT_NEAR(disc.rho, 1.0, 1e-9);
        }
      }
    }
  }
  EXPECT_GT(parallels, 0);
  EXPECT_GT(meridians, 0);
  EXPECT_GE(emphasised, 2);  // the equator and the central meridian
}

INSTANTIATE_TEST_SUITE_P(Moments, StonyhurstGridTest, testing::ValuesIn(kGrids),
                         [](const testing::TestParamInfo<TGridCase>& param) {
                           std::string name;
                           for (const char* c = param.param.what; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

TEST(StonyhurstGridShapeTest, EveryParallelAndFrontMeridianIsDrawnOnceWithoutTilt) {
  TGridRequest request;
  request.stepDegrees = 30;
  const TStonyhurstGrid grid = StonyhurstGrid(request);
  // B0 = 0: parallels -60, -30, 0, 30, 60, each a half circle in front; meridians
  // -90 ... 90 in front (the two on the limb drawn along it); 120, 150, 180 hidden.
  int parallels = 0, meridians = 0;
  for (const TGridLine& line : grid.lines) {
    (line.kind == TGridLineKind::Parallel ? parallels : meridians)++;
    if (line.kind == TGridLineKind::Meridian) {
      EXPECT_LE(std::fabs(line.degrees), 90.0);
    }
  }
  EXPECT_EQ(parallels, 5);
  EXPECT_EQ(meridians, 7);
  EXPECT_TRUE(grid.northPole.visible);
  EXPECT_TRUE(grid.southPole.visible);
  EXPECT_NEAR(grid.northPole.disc.rho, 1.0, 1e-15);
}

TEST(StonyhurstGridShapeTest, TiltedPoleShowsWholeParallelsAndHidesTheOtherPole) {
  TGridRequest request;
  request.P = 20.0;
  request.B0 = 7.0;
  request.stepDegrees = 5;
  const TStonyhurstGrid grid = StonyhurstGrid(request);
  EXPECT_TRUE(grid.northPole.visible);
  EXPECT_FALSE(grid.southPole.visible);
  EXPECT_NEAR(grid.northPole.disc.Q, 20.0, 1e-12);
  EXPECT_NEAR(grid.northPole.disc.rho, static_cast<double>(std::cos(7.0L * kDegree)), 1e-12);
  // The parallel at 85 degrees lies wholly in front: one closed stretch.
  int found = 0;
  for (const TGridLine& line : grid.lines) {
    if (line.kind == TGridLineKind::Parallel && line.degrees == 85.0) {
      ++found;
      EXPECT_EQ(line.points.front().north, line.points.back().north);
      EXPECT_EQ(line.points.front().east, line.points.back().east);
    }
  }
  EXPECT_EQ(found, 1);
}

TEST(StonyhurstGridShapeTest, CarringtonLabelsSitOnTheEquatorOfFrontMeridians) {
  TGridRequest request;
  request.L0 = 355.0;
  request.stepDegrees = 30;
  request.carringtonLabels = true;
  const TStonyhurstGrid grid = StonyhurstGrid(request);
  ASSERT_EQ(grid.labels.size(), 7u);  // CMD -90 ... 90; the far side has no label
  for (const TLongitudeLabel& label : grid.labels) {
    EXPECT_EQ(label.carringtonLongitude, LongitudeIn0To360(355.0L + label.cmd));
    const TSpotPosition back = PlainInverse(SkyToDisc(label.anchor), 0, 0);
    EXPECT_NEAR(back.b, 0.0, 1e-9);
  }
  EXPECT_EQ(grid.labels[4].carringtonLongitude, 25.0);  // CMD 30 across the seam
}

TEST(StonyhurstGridShapeTest, BadRequestsAreRefused) {
  TGridRequest request;
  request.stepDegrees = 20;
  EXPECT_THROW(StonyhurstGrid(request), EGridError);
  request.stepDegrees = 10;
  request.B0 = NAN;
  EXPECT_THROW(StonyhurstGrid(request), EGridError);
  request.B0 = 0;
  request.projection = TReduction::Exact;
  request.semiDiameterArcmin = -1;
  EXPECT_THROW(StonyhurstGrid(request), EExactReductionError);
}

}  // namespace
}  // namespace heliopos
