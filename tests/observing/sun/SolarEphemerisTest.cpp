// The Sun's orientation from the date, against published ephemerides and against an
// independent construction of the same geometry by spherical trigonometry.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>

#include "computation/Pi.h"
#include "observing/sun/EarthOrbit.h"
#include "observing/sun/PrecessionNutation.h"
#include "observing/sun/SolarEphemeris.h"

namespace heliopos {
namespace {

// ---------------------------------------------------------------------------------------
// Published rows, each value rounded to 0.01 degrees: the ephemeris must round to it,
// so it may differ from it by half the last digit.

constexpr double kHalfLastDigit = 0.005;

struct TPublishedRow {
  const char* name;
  TInstant instant;
  double P;
  double B0;
  double L0;
  bool plainL0;  // the source predates the Almanac's 2009 L0: compare with PlainL0
};

const TPublishedRow kPublishedRows[] = {
    // J. Meeus, Astronomical Algorithms, 2nd ed., example 29.a: 1992 October 13, 0h UT,
    // which he takes as JDE 2448908.50068.
    {"Meeus29a_1992Oct13", {2448908.50068, TTimeScale::TT}, 26.27, 5.99, 238.63, true},
    // The Astronomical Almanac for the year 2013, Sun, physical ephemeris, April 1 0h TT.
    {"Almanac2013Apr01_0hTT", {2456383.5, TTimeScale::TT}, -26.15, -6.54, 221.44, false},
};

class PublishedOrientation : public ::testing::TestWithParam<TPublishedRow> {};

TEST_P(PublishedOrientation, RoundsToThePublishedHundredth) {
  const TPublishedRow& row = GetParam();
  const TSolarOrientation sun = SolarOrientationAt(row.instant);
  EXPECT_NEAR(sun.P, row.P, kHalfLastDigit);
  EXPECT_NEAR(sun.B0, row.B0, kHalfLastDigit);
  const double L0 = row.plainL0 ? PlainL0(row.instant) : sun.L0;
  EXPECT_NEAR(L0, row.L0, kHalfLastDigit);
}

INSTANTIATE_TEST_SUITE_P(Rows, PublishedOrientation, ::testing::ValuesIn(kPublishedRows),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SolarOrientationAt, GivesTheDistanceOfMeeusExample25b) {
  // Meeus example 25.b (1992 October 13.0 TD): R = 0.99760775 au from the full VSOP87;
  // the truncated series is good to a few 1e-7 au, 0.0001' in the semi-diameter.
  const TSolarOrientation sun = SolarOrientationAt(TInstant{2448908.5, TTimeScale::TT});
  EXPECT_NEAR(sun.distanceAu, 0.99760775, 5e-7);
  EXPECT_NEAR(sun.semiDiameterArcmin, 959.63 / 60.0 / 0.99760775, 0.0001);
}

TEST(SolarOrientationAt, TakesUtcToTerrestrialTimeWithTheLeapSeconds) {
  // 1992 October 13 0h UTC: TAI - UTC = 27 s since 1992 July 1, TT - UTC = 59.184 s.
  const TSolarOrientation sun = SolarOrientationAt(TInstant{2448908.5, TTimeScale::UTC});
  EXPECT_NEAR((sun.julianEphemerisDay - 2448908.5) * 86400.0, 59.184, 1e-4);
}

TEST(SolarOrientationAt, PutsTheStartOfRotation2133WhereTheAlmanacDoes) {
  // The Astronomical Almanac 2013: Carrington rotation 2133 began 2013 January 25.83 TT.
  // The date is given to 0.01 d, 0.0004 rotation.
  const double start = JulianDayFromDate(2013, 1, 25) + 0.83;
  const TSolarOrientation sun = SolarOrientationAt(TInstant{start, TTimeScale::TT});
  EXPECT_NEAR(sun.carringtonRotation, 2133.0, 0.0004);
  EXPECT_EQ(std::floor(SolarOrientationAt(TInstant{start - 0.05, TTimeScale::TT}).carringtonRotation),
            2132.0);
  EXPECT_EQ(std::floor(SolarOrientationAt(TInstant{start + 0.05, TTimeScale::TT}).carringtonRotation),
            2133.0);
}

TEST(SolarOrientationAt, CountsRotationsSteadilyAcrossRotationStarts) {
  // Over about six rotations, six-hourly: the rotation number grows by 0.25 d of a
  // synodic rotation (27.1-27.4 d, with the Earth's varying speed) at every step, never
  // jumps a whole rotation where L0 falls through 0, and its fraction is the part of
  // 360 degrees L0 has run down.
  double previous = SolarOrientationAt(TInstant{JulianDayFromDate(2026, 1, 1), TTimeScale::UTC})
                        .carringtonRotation;
  for (int step = 1; step <= 4 * 165; ++step) {
    const TInstant instant{JulianDayFromDate(2026, 1, 1) + 0.25 * step, TTimeScale::UTC};
    const TSolarOrientation sun = SolarOrientationAt(instant);
    SCOPED_TRACE(DateTextFromJulianDay(instant.julianDay) + " step " + std::to_string(step));
    const double growth = sun.carringtonRotation - previous;
    EXPECT_GT(growth, 0.25 / 27.5);
    EXPECT_LT(growth, 0.25 / 27.0);
    EXPECT_GE(sun.L0, 0.0);
    EXPECT_LT(sun.L0, 360.0);
    const double fraction = sun.carringtonRotation - std::floor(sun.carringtonRotation);
    EXPECT_NEAR(std::remainder(fraction - (360.0 - sun.L0) / 360.0, 1.0), 0.0, 1e-9);
    previous = sun.carringtonRotation;
  }
}

// ---------------------------------------------------------------------------------------
// An independent construction: the same physical model (the IAU pole and prime meridian,
// the Earth from VSOP87, light time and aberration), reduced by the classical spherical
// formulas of Meeus instead of rotation matrices, with the IAU 1976 precession (Lieske)
// and the IAU 1980 obliquity instead of IAU 2006, and nutation applied to the pole's
// right ascension and declination to first order. The two differ by the precession
// models (under 0.5" over 1800-2200) and the first-order nutation (under 0.01"): a wrong
// axis, sign, frame or matrix order would show up as tenths of a degree.

struct TReference {
  double P;
  double B0;
  double L0;
};

using Real = long double;
constexpr Real kDeg = kPi / 180.0L;
constexpr Real kArcsec = kDeg / 3600.0L;

Real Turn360(Real x) {
  Real r = std::fmod(x, 360.0L);
  return r < 0.0L ? r + 360.0L : r;
}

TReference ReferenceOrientation(Real jde) {
  const TEarthHeliocentric earth = EarthHeliocentricOfDate(jde);
  const Real T = (jde - 2451545.0L) / 36525.0L;
  const TNutation nutation = NutationAt(T);
  const Real eps0 = (84381.448L + ((0.001813L * T - 0.00059L) * T - 46.8150L) * T) * kArcsec;
  const Real eps = eps0 + nutation.obliquity;

  // The Sun's apparent place of date (Meeus 25.9, 25.10; 13.3, 13.4).
  const Real lambda = earth.longitude + kPi - 20.4898L * kArcsec / earth.distance + nutation.longitude;
  const Real beta = -earth.latitude;
  const Real alpha = std::atan2(std::sin(lambda) * std::cos(eps) - std::tan(beta) * std::sin(eps),
                                std::cos(lambda));
  const Real delta =
      std::asin(std::sin(beta) * std::cos(eps) + std::cos(beta) * std::sin(eps) * std::sin(lambda));

  // The pole, J2000 to the mean equator of date (Meeus 21.2-21.4, Lieske 1977) ...
  const Real a0 = 286.13L * kDeg;
  const Real d0 = 63.87L * kDeg;
  const Real zeta = ((0.017998L * T + 0.30188L) * T + 2306.2181L) * T * kArcsec;
  const Real z = ((0.018203L * T + 1.09468L) * T + 2306.2181L) * T * kArcsec;
  const Real theta = ((-0.041833L * T - 0.42665L) * T + 2004.3109L) * T * kArcsec;
  const Real A = std::cos(d0) * std::sin(a0 + zeta);
  const Real B = std::cos(theta) * std::cos(d0) * std::cos(a0 + zeta) - std::sin(theta) * std::sin(d0);
  const Real C = std::sin(theta) * std::cos(d0) * std::cos(a0 + zeta) + std::cos(theta) * std::sin(d0);
  const Real alphaMean = std::atan2(A, B) + z;
  const Real deltaMean = std::asin(C);
  // ... and to the true equator (Meeus 23.1).
  const Real alphaPole =
      alphaMean + (std::cos(eps) + std::sin(eps) * std::sin(alphaMean) * std::tan(deltaMean)) * nutation.longitude -
      std::cos(alphaMean) * std::tan(deltaMean) * nutation.obliquity;
  const Real deltaPole = deltaMean + std::sin(eps) * std::cos(alphaMean) * nutation.longitude +
                         std::sin(alphaMean) * nutation.obliquity;

  // P: the position angle of the pole seen at the Sun.
  const Real P = std::atan2(std::cos(deltaPole) * std::sin(alphaPole - alpha),
                            std::sin(deltaPole) * std::cos(delta) -
                                std::cos(deltaPole) * std::sin(delta) * std::cos(alphaPole - alpha));

  // B0: the pole on the ecliptic of date (Meeus 13.1, 13.2), against the Earth's
  // heliocentric direction.
  const Real lambdaPole = std::atan2(std::sin(alphaMean) * std::cos(eps0) + std::tan(deltaMean) * std::sin(eps0),
                                     std::cos(alphaMean));
  const Real betaPole = std::asin(std::sin(deltaMean) * std::cos(eps0) -
                                  std::cos(deltaMean) * std::sin(eps0) * std::sin(alphaMean));
  const Real B0 = std::asin(std::sin(betaPole) * std::sin(earth.latitude) +
                            std::cos(betaPole) * std::cos(earth.latitude) * std::cos(earth.longitude - lambdaPole));

  // L0: the Earth's direction from the Sun taken from the ecliptic of date to the ecliptic
  // of J2000 (Meeus 21.5-21.7 with the date as the starting epoch), then to the J2000
  // equator, its longitude on the solar equator from the node, less the prime meridian
  // one light time before.
  const Real t = -T;
  const Real etaP = ((47.0029L - 0.06603L * T + 0.000598L * T * T) * t +
                     (-0.03302L + 0.000598L * T) * t * t + 0.000060L * t * t * t) * kArcsec;
  const Real piP = 174.876384L * kDeg +
                   (3289.4789L * T + 0.60622L * T * T - (869.8089L + 0.50491L * T) * t + 0.03536L * t * t) * kArcsec;
  const Real pP = ((5029.0966L + 2.22226L * T - 0.000042L * T * T) * t +
                   (1.11113L - 0.000042L * T) * t * t - 0.000006L * t * t * t) * kArcsec;
  const Real s = std::sin(piP - earth.longitude);
  const Real lon = pP + piP - std::atan2(std::cos(etaP) * s, std::cos(piP - earth.longitude));
  const Real lat = std::asin(std::sin(etaP) * s);  // the Earth's own latitude left out: under 1.2"
  const Real obliquity = 84381.448L * kArcsec;
  const Real ex = std::cos(lat) * std::cos(lon);
  const Real ey0 = std::cos(lat) * std::sin(lon);
  const Real ez0 = std::sin(lat);
  const Real ey = ey0 * std::cos(obliquity) - ez0 * std::sin(obliquity);
  const Real ez = ey0 * std::sin(obliquity) + ez0 * std::cos(obliquity);
  const Real alongNode = -ex * std::sin(a0) + ey * std::cos(a0);
  const Real ninetyAhead = -std::sin(d0) * (ex * std::cos(a0) + ey * std::sin(a0)) + std::cos(d0) * ez;
  const Real fromNode = std::atan2(ninetyAhead, alongNode) / kDeg;
  const Real d = jde - 0.0057755183L * earth.distance - 2451545.0L;
  const Real W = 84.176L + 14.1844L * d;

  return TReference{static_cast<double>(P / kDeg), static_cast<double>(B0 / kDeg),
                    static_cast<double>(Turn360(fromNode - W))};
}

TEST(SolarOrientationAt, AgreesWithTheSphericalConstructionFrom1800To2200) {
  // Every 23 days over the whole span, on TT. Tolerance 0.001 degrees (3.6"), against
  // model differences under 0.0002 degrees.
  double largest[3] = {0.0, 0.0, 0.0};
  for (double jd = kFirstJulianDay; jd < kEndJulianDay; jd += 23.0) {
    const TSolarOrientation sun = SolarOrientationAt(TInstant{jd, TTimeScale::TT});
    const TReference reference = ReferenceOrientation(jd);
    SCOPED_TRACE(DateTextFromJulianDay(jd));
    const double differences[3] = {sun.P - reference.P, sun.B0 - reference.B0,
                                   std::remainder(sun.L0 - reference.L0, 360.0)};
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(differences[i], 0.0, 0.001) << "P B0 L0"[2 * i];
      largest[i] = std::fmax(largest[i], std::fabs(differences[i]));
    }
  }
  RecordProperty("largest_P_difference_degrees", std::to_string(largest[0]));
  RecordProperty("largest_B0_difference_degrees", std::to_string(largest[1]));
  RecordProperty("largest_L0_difference_degrees", std::to_string(largest[2]));
}

TEST(SolarOrientationAt, StaysWithinThePhysicalRangesFrom1800To2200) {
  // Every 11 days over the whole span: |P| within the two tilts' combined swing (the
  // ecliptic's 23.44 and the solar equator's 7.25 to it give at most 26.65), |B0| within
  // the solar equator's inclination to the ecliptic of date (7.25 at J2000, changing by
  // about 0.01 a century), L0 in [0, 360), the distance between perihelion and aphelion
  // (0.983-1.017 au).
  for (double jd = kFirstJulianDay; jd < kEndJulianDay; jd += 11.0) {
    const TInstant instant{jd, TTimeScale::UT};
    const TSolarOrientation sun = SolarOrientationAt(instant);
    SCOPED_TRACE(DateTextFromJulianDay(jd));
    EXPECT_LE(std::fabs(sun.P), 26.65);
    EXPECT_LE(std::fabs(sun.B0), 7.28);
    EXPECT_GE(sun.L0, 0.0);
    EXPECT_LT(sun.L0, 360.0);
    EXPECT_GT(sun.distanceAu, 0.983);
    EXPECT_LT(sun.distanceAu, 1.017);
    // The Almanac's prime meridian turns 14.1844000 degrees a day, Carrington's
    // 360/25.38 = 14.1843972: the two L0 part linearly, from equal near 1986.
    const double apart = std::remainder(sun.L0 - PlainL0(instant), 360.0);
    const double expectedApart = -(14.1844 - 360.0 / 25.38) * (jd - JulianDayFromDate(1986, 1, 1));
    EXPECT_NEAR(apart, expectedApart, 0.01);
  }
}

struct TRangeRow {
  const char* name;
  TInstant instant;
  const char* message;
};

class OrientationOutOfRange : public ::testing::TestWithParam<TRangeRow> {};

TEST_P(OrientationOutOfRange, RaisesWithTheDate) {
  const TRangeRow& row = GetParam();
  try {
    SolarOrientationAt(row.instant);
    FAIL() << "no error";
  } catch (const ETimeOutOfRange& e) {
    EXPECT_EQ(std::string(e.what()), row.message);
  }
  EXPECT_THROW(PlainL0(row.instant), Exception);
}

const TRangeRow kRangeRows[] = {
    {"FirstInstantAfter2200", {kEndJulianDay, TTimeScale::TT}, "2201-01-01 is outside the years 1800-2200"},
    {"FirstUtcInstantAfter2200", {kEndJulianDay, TTimeScale::UTC}, "2201-01-01 is outside the years 1800-2200"},
    {"LastInstantBefore1800", {kFirstJulianDay - 1e-6, TTimeScale::UT}, "1799-12-31 is outside the years 1800-2200"},
    {"YearZero", {1721059.5, TTimeScale::UT}, "0000-01-01 is outside the years 1800-2200"},
    {"NotANumber", {std::nan(""), TTimeScale::UT}, "the time is outside the years 1800-2200"},
    {"Infinity", {INFINITY, TTimeScale::TT}, "the time is outside the years 1800-2200"},
};

INSTANTIATE_TEST_SUITE_P(Rows, OrientationOutOfRange, ::testing::ValuesIn(kRangeRows),
                         [](const auto& p) { return std::string(p.param.name); });
}  // namespace
}  // namespace heliopos
