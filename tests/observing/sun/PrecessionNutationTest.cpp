// Precession and nutation against published values and the properties of a rotation.

#include <gtest/gtest.h>

#include <cmath>

#include "computation/Pi.h"
#include "observing/sun/PrecessionNutation.h"

namespace heliopos {
namespace {

constexpr long double kArcsecond = kPi / 180.0L / 3600.0L;

TEST(NutationAt, GivesMeeusExample22a) {
  // Meeus, Astronomical Algorithms, example 22.a, 1987 April 10 0h TD (JDE 2446895.5):
  // Delta psi = -3.788", Delta epsilon = +9.443".
  const TNutation n = NutationAt((2446895.5L - 2451545.0L) / 36525.0L);
  EXPECT_NEAR(static_cast<double>(n.longitude / kArcsecond), -3.788, 0.0005);
  EXPECT_NEAR(static_cast<double>(n.obliquity / kArcsecond), 9.443, 0.0005);
}

TEST(MeanObliquity, IsTheIau2006ValueAtJ2000) {
  EXPECT_NEAR(static_cast<double>(MeanObliquity(0.0L) / kArcsecond), 84381.406, 1e-9);
  // 46.83" a century smaller, the ecliptic's tilt slowly lessening.
  EXPECT_NEAR(static_cast<double>((MeanObliquity(0.0L) - MeanObliquity(1.0L)) / kArcsecond), 46.834949, 1e-6);
}

TEST(PrecessionMatrix, IsTheIdentityAtJ2000AndARotationElsewhere) {
  const TMatrix3 atJ2000 = PrecessionMatrix(0.0L);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(static_cast<double>(atJ2000[i][j]), i == j ? 1.0 : 0.0, 1e-15);
  }
  const TMatrix3 m = PrecessionMatrix(-2.0L);
  const TMatrix3 product = m * Transposed(m);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_NEAR(static_cast<double>(product[i][j]), i == j ? 1.0 : 0.0, 1e-17);
  }
}

TEST(PrecessionMatrix, MovesTheJ2000EquinoxByTheAnnualRates) {
  // Seen from the equator and equinox of 2100, the J2000 equinox stands at the
  // precession in right ascension m = zeta_A + z_A = 4613.59" and in declination
  // n = theta_A = 2003.72" a century, to first order in the small angles (the second order
  // is about 0.1" here). A wrong sign, axis or order of the three turns is off by degrees.
  const TVector3 ofDate = PrecessionMatrix(1.0L) * TVector3{1.0L, 0.0L, 0.0L};
  EXPECT_NEAR(static_cast<double>(std::atan2(ofDate[1], ofDate[0]) / kArcsecond), 4613.59, 0.2);
  EXPECT_NEAR(static_cast<double>(std::asin(ofDate[2]) / kArcsecond), 2003.72, 0.2);
}

TEST(NutationMatrix, MovesThePoleByTheNutationAngles) {
  // The true pole seen on the mean equator: Delta epsilon towards the solstice (-y),
  // Delta psi sin epsilon towards the equinox (x).
  const long double t = (2446895.5L - 2451545.0L) / 36525.0L;
  const TNutation n = NutationAt(t);
  const TVector3 truePoleInMean = Transposed(NutationMatrix(t)) * TVector3{0.0L, 0.0L, 1.0L};
  const long double expected = std::hypot(n.longitude * std::sin(MeanObliquity(t)), n.obliquity);
  EXPECT_NEAR(static_cast<double>(std::acos(truePoleInMean[2]) / kArcsecond),
              static_cast<double>(expected / kArcsecond), 1e-4);
}

}  // namespace
}  // namespace heliopos
