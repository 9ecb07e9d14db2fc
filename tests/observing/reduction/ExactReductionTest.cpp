// The exact reduction against an independent construction of the same geometry.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "computation/HeliographicReduction.h"
#include "computation/Pi.h"
#include "observing/reduction/ExactReduction.h"
#include "observing/tables/SpotTable.h"

namespace heliopos {
namespace {

// ---------------------------------------------------------------------------------------
// The exact reduction against the geometry built from vectors

struct TVector {
  long double x, y, z;
};
TVector operator+(TVector a, TVector b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
TVector operator*(long double k, TVector a) { return {k * a.x, k * a.y, k * a.z}; }
long double Dot(TVector a, TVector b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
TVector Cross(TVector a, TVector b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
TVector Normalised(TVector a) { return (1.0L / std::sqrt(Dot(a, a))) * a; }
constexpr long double kDegree = kPi / 180.0L;

// Rodrigues: v turned by angle (radians) about the unit axis, counter-clockwise seen
// from the axis's tip.
TVector Turned(TVector v, TVector axis, long double angle) {
  return std::cos(angle) * v + std::sin(angle) * Cross(axis, v) +
         (Dot(axis, v) * (1.0L - std::cos(angle))) * axis;
}

struct TSphericalPoint {
  long double b, cmd;  // degrees
};

// Heliographic frame: z the rotation axis, x the central meridian on the equator, y
// towards larger (western) longitude. The observer stands 1/sin S solar radii away
// towards the disc centre, looks at the Sun's centre, sees the solar north at position
// angle P and the spot at (Vz/R) S from the centre at position angle Q (both east of
// celestial north, east being to the left of north as seen on the sky), and the line of
// sight meets the sphere at the spot.
TSphericalPoint SpotSeenFromDistance(long double R, long double b0, long double P,
                                     long double Vz, long double Q, long double sArcmin) {
  const TVector axis{0, 0, 1};
  const TVector towardsObserver = Turned({1, 0, 0}, {0, -1, 0}, b0 * kDegree);
  // The rotation axis projected on the sky.
  const TVector solarNorth =
      Normalised(axis + (-Dot(axis, towardsObserver)) * towardsObserver);
  const TVector celestialNorth = Turned(solarNorth, towardsObserver, -P * kDegree);
  const TVector celestialEast = Cross(towardsObserver, celestialNorth);
  const TVector onSky = std::cos(Q * kDegree) * celestialNorth +
                        std::sin(Q * kDegree) * celestialEast;

  const long double S = sArcmin / 60.0L * kDegree;
  const long double seen = Vz / R * S;
  const TVector observer = (1.0L / std::sin(S)) * towardsObserver;
  const TVector sight = std::cos(seen) * (-1.0L * towardsObserver) + std::sin(seen) * onSky;
  // |observer + t sight| = 1, the nearer root.
  const long double half = Dot(observer, sight);
  long double discriminant = half * half - (Dot(observer, observer) - 1.0L);
  if (discriminant < 0) discriminant = 0;  // the limb, within rounding
  const long double t = -half - std::sqrt(discriminant);
  const TVector spot = observer + t * sight;
  return {std::atan2(spot.z, std::hypot(spot.x, spot.y)) / kDegree,
          std::atan2(spot.y, spot.x) / kDegree};
}

struct TExactCase {
  const char* what;
  double R, b0, P, Vz, Q, S;
  double tolerance;  // degrees; larger at the limb, where the sight line grazes the sphere
};

TEST(ExactReductionTest, AgreesWithTheLineOfSightMeetingTheSphere) {
  const TExactCase cases[] = {
      {"disc centre", 100, 5, 10, 0, 0, 16, 1e-12},
      {"worked example", 120, -3.2, -18.5, 60.4, 45.7, 16.05, 1e-12},
      {"mid-disc, P beyond a turn", 80, 1.5, 386.27, 40, 200, 15.9, 1e-12},
      {"east, another unit", 7.5, -6.54, -26.15, 6.0, 100, 16.02, 1e-12},
      {"near the west limb", 100, 0, 0, 99.9, 270, 15.76, 1e-9},
      {"near the limb, south-east", 100, -7.25, 26.3, 99.99, 135, 16.26, 1e-9},
      {"on the limb", 100, 3, -10, 100, 60, 16, 1e-6},
      {"beyond the north pole, more than 90 from the central meridian", 100, 7.25, 0, 99.5,
       20, 16.26, 1e-9},
      {"beyond the south pole, more than 90 from the central meridian", 100, -7.1, 5, 99.8,
       170, 15.8, 1e-9},
      {"over the pole, nearly 180 from the central meridian", 100, 7.25, -15, 99.7, 344.9,
       16, 1e-9},
  };
  for (const TExactCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TExactPosition exact = ExactHeliographicCoordinates(c.R, c.b0, c.P, c.Vz, c.Q, c.S);
    const TSphericalPoint seen = SpotSeenFromDistance(c.R, c.b0, c.P, c.Vz, c.Q, c.S);
    EXPECT_NEAR(exact.b, static_cast<double>(seen.b), c.tolerance);
    EXPECT_NEAR(static_cast<double>(std::remainder(exact.centralMeridianDistance - seen.cmd, 360.0L)),
                0.0, c.tolerance);
    EXPECT_GT(exact.centralMeridianDistance, -180.0);
    EXPECT_LE(exact.centralMeridianDistance, 180.0);
  }
}

TEST(ExactReductionTest, FarMeridianRowsReallyLieBeyond90Degrees) {
  // Guards the table above: those rows are only worth having while they test the
  // quadrant the window's arcsine cannot reach.
  EXPECT_GT(std::fabs(ExactHeliographicCoordinates(100, 7.25, 0, 99.5, 20, 16.26)
                          .centralMeridianDistance),
            90.0);
  EXPECT_GT(std::fabs(ExactHeliographicCoordinates(100, -7.1, 5, 99.8, 170, 15.8)
                          .centralMeridianDistance),
            90.0);
  EXPECT_GT(std::fabs(ExactHeliographicCoordinates(100, 7.25, -15, 99.7, 344.9, 16)
                          .centralMeridianDistance),
            170.0);
}

TEST(ExactReductionTest, TheLimbLiesSBehindTheWindowsLimb) {
  // With b0 = 0 and P = 0, a spot drawn on the east or west limb sits on the equator at
  // 90 - S from the central meridian, where the window's reduction would put 90.
  struct TCase {
    const char* what;
    double Q, S, cmd;
  };
  const TCase cases[] = {
      {"west limb, Sun at perihelion", 270, 16.3, 90 - 16.3 / 60},
      {"east limb, Sun at aphelion", 90, 15.7, -(90 - 15.7 / 60)},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TExactPosition limb = ExactHeliographicCoordinates(100, 0, 0, 100, c.Q, c.S);
    EXPECT_NEAR(limb.b, 0.0, 1e-12);
    EXPECT_NEAR(limb.centralMeridianDistance, c.cmd, 1e-9);
  }
}

TEST(ExactReductionTest, ASunFarAwayGivesTheWindowsReduction) {
  // As S goes to 0 the correction vanishes: inside 90 deg of the central meridian the
  // exact reduction must agree with the window's arcsines, sign conventions included.
  struct TCase {
    const char* what;
    double R, b0, P, Vz, Q;
  };
  const TCase cases[] = {
      {"worked example", 120, -3.2, -18.5, 60.4, 45.7},
      {"east", 100, 0, 0, 50, 90},
      {"west, south, tilted", 100, -6.5, 20, 80, 200},
      {"north-west, tilted towards us", 100, 7, -25, 30, 330},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const THeliographicPosition window = HeliographicCoordinates(c.R, 0, c.b0, c.P, c.Vz, c.Q);
    const TExactPosition exact = ExactHeliographicCoordinates(c.R, c.b0, c.P, c.Vz, c.Q, 1e-6);
    EXPECT_NEAR(exact.b, window.b, 1e-7);
    EXPECT_NEAR(exact.centralMeridianDistance, window.l, 1e-7);
  }
}

TEST(ExactReductionTest, SpotsItCannotPlaceAreErrors) {
  struct TCase {
    const char* what;
    double R, Vz, S;
    const char* message;
  };
  const TCase cases[] = {
      {"off the disc", 100, 100.0001, 16, "Vz is larger than R: the spot lies outside the drawn disc"},
      {"no disc", 0, 0, 16, "R is 0: the drawn disc has no radius"},
      {"no semi-diameter", 100, 50, 0, "S must lie between 0 and 5400 arc minutes"},
      {"a semi-diameter of 90 degrees", 100, 50, 5400, "S must lie between 0 and 5400 arc minutes"},
      {"not finite", 100, 50, INFINITY, "the numbers of the spot are not finite"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      ExactHeliographicCoordinates(c.R, 0, 0, c.Vz, 0, c.S);
      ADD_FAILURE() << "no error";
    } catch (const EExactReductionError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}
}  // namespace
}  // namespace heliopos
