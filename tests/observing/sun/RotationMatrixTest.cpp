// Rotation matrices turn the frame, the IERS way.

#include <gtest/gtest.h>

#include "computation/Pi.h"
#include "observing/sun/RotationMatrix.h"

namespace heliopos {
namespace {

// Each component is narrowed to double and must lie within 1e-18, so a component near 1 must match
// as a double to the last bit and a component near 0 must be below 1e-18.
void ExpectVector(const TVector3& v, long double x, long double y, long double z) {
  EXPECT_NEAR(static_cast<double>(v[0]), static_cast<double>(x), 1e-18);
  EXPECT_NEAR(static_cast<double>(v[1]), static_cast<double>(y), 1e-18);
  EXPECT_NEAR(static_cast<double>(v[2]), static_cast<double>(z), 1e-18);
}

TEST(RotationMatrix, TurnsTheFrameAnticlockwiseAboutEachAxis) {
  // The frame turned +90 degrees about z: the old x axis lies along the new -y.
  const long double quarter = kPi / 2.0L;
  // These are frame rotations, not vector rotations: a vector turned anticlockwise would go to +y.
  // In the same way, turning about x sends y to -z, and turning about y sends z to -x.
  ExpectVector(RotationAboutZ(quarter) * TVector3{1.0L, 0.0L, 0.0L}, 0.0L, -1.0L, 0.0L);
  ExpectVector(RotationAboutX(quarter) * TVector3{0.0L, 1.0L, 0.0L}, 0.0L, 0.0L, -1.0L);
  ExpectVector(RotationAboutY(quarter) * TVector3{0.0L, 0.0L, 1.0L}, -1.0L, 0.0L, 0.0L);
}

TEST(RotationMatrix, ProductAppliesTheRightFactorFirstAndTransposeUndoesIt) {
  const TMatrix3 m = RotationAboutX(0.3L) * RotationAboutZ(-1.1L);
  const TVector3 v{0.2L, -0.5L, 0.7L};
  // Here v is turned about z first and then about x. Matching m * v shows that the product applies
  // its right factor first.
  const TVector3 stepwise = RotationAboutX(0.3L) * (RotationAboutZ(-1.1L) * v);
  const TVector3 once = m * v;
  ExpectVector(once, stepwise[0], stepwise[1], stepwise[2]);
  // A rotation's transpose is its inverse, so this returns v.
  ExpectVector(Transposed(m) * once, v[0], v[1], v[2]);
}

TEST(Vectors, CrossFollowsTheRightHandRule) {
  ExpectVector(Cross(TVector3{1.0L, 0.0L, 0.0L}, TVector3{0.0L, 1.0L, 0.0L}), 0.0L, 0.0L, 1.0L);
  // (3, 0, 4) has length 5, so its unit vector is (0.6, 0, 0.8).
  ExpectVector(Normalised(TVector3{3.0L, 0.0L, 4.0L}), 0.6L, 0.0L, 0.8L);
  // With 90 degrees in the first angle and zero in the second, the unit vector lands on +y.
  ExpectVector(UnitVectorFromSpherical(kPi / 2.0L, 0.0L), 0.0L, 1.0L, 0.0L);
}

}  // namespace
}  // namespace heliopos
