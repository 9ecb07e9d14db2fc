// The Sun's orientation from the date: Meeus, Astronomical Algorithms, 2nd ed., ch. 29,
// with the Sun's longitude and distance from the truncated VSOP87 series of appendix III
// (the high-accuracy method of ch. 25), the nutation of ch. 22 and the light-time
// definition of L0 of Urban & Kaplan (2007).
//
// Everything runs in long double (x87 80-bit); the results are rounded to double once.

#include "observing/SolarEphemeris.h"

#include <cmath>
#include <numbers>

#include "computation/Pi.h"
#include "observing/Angles.h"
#include "observing/DeltaT.h"

namespace heliopos {

namespace {

using Real = long double;

constexpr Real kDegree = kPi / 180.0L;
constexpr Real kArcsecond = kDegree / 3600.0L;

constexpr Real kJ2000 = 2451545.0L;        // 2000 January 1.5 TT
constexpr Real kDaysPerCentury = 36525.0L;

// Sidereal rotation of the Carrington frame: 360 degrees in 25.38 days, counted from
// JDE 2398220.0 (Carrington's prime meridian through the ascending node, 1854 Jan 1.5).
constexpr Real kCarringtonEpoch = 2398220.0L;
constexpr Real kCarringtonPeriodDays = 25.38L;

// Light needs 499.0047838 s (IAU 2009 astronomical unit) = 0.0057755183 d for one au.
constexpr Real kLightDaysPerAu = 0.0057755183L;

// The Sun's radius seen from 1 au, 959.63" (IAU, the Almanac's value).
constexpr Real kSemiDiameterAt1AuArcmin = 959.63L / 60.0L;

// x reduced to [0, period).
Real Reduce(Real x, Real period) {
  Real r = std::fmod(x, period);
  if (r < 0.0L) r += period;
  if (r >= period) r = 0.0L;  // a tiny negative r + period can round up to period
  return r;
}

// One term A cos(B + C tau) of a VSOP87 series: A in 1e-8 radian (longitude) or 1e-8 au
// (radius vector), B in radians, C in radians per Julian millennium.
struct TPeriodicTerm {
  double amplitude;
  double phase;
  double frequency;
};

// VSOP87D heliocentric ecliptic longitude L and radius vector R of the Earth, referred
// to the mean ecliptic and equinox of the date, truncated as in Meeus appendix III
// (about 1" in longitude over several millennia, far better over 1800-2200).
constexpr TPeriodicTerm kEarthL0[] = {
    {175347046, 0, 0}, {3341656, 4.6692568, 6283.07585}, {34894, 4.6261, 12566.1517},
    {3497, 2.7441, 5753.3849}, {3418, 2.8289, 3.5231}, {3136, 3.6277, 77713.7715},
    {2676, 4.4181, 7860.4194}, {2343, 6.1352, 3930.2097}, {1324, 0.7425, 11506.7698},
    {1273, 2.0371, 529.691}, {1199, 1.1096, 1577.3435}, {990, 5.233, 5884.927},
    {902, 2.045, 26.298}, {857, 3.508, 398.149}, {780, 1.179, 5223.694},
    {753, 2.533, 5507.553}, {505, 4.583, 18849.228}, {492, 4.205, 775.523},
    {357, 2.92, 0.067}, {317, 5.849, 11790.629}, {284, 1.899, 796.298},
    {271, 0.315, 10977.079}, {243, 0.345, 5486.778}, {206, 4.806, 2544.314},
    {205, 1.869, 5573.143}, {202, 2.458, 6069.777}, {156, 0.833, 213.299},
    {132, 3.411, 2942.463}, {126, 1.083, 20.775}, {115, 0.645, 0.98},
    {103, 0.636, 4694.003}, {102, 0.976, 15720.839}, {102, 4.267, 7.114},
    {99, 6.21, 2146.17}, {98, 0.68, 155.42}, {86, 5.98, 161000.69}, {85, 1.3, 6275.96},
    {85, 3.67, 71430.7}, {80, 1.81, 17260.15}, {79, 3.04, 12036.46}, {75, 1.76, 5088.63},
    {74, 3.5, 3154.69}, {74, 4.68, 801.82}, {70, 0.83, 9437.76}, {62, 3.98, 8827.39},
    {61, 1.82, 7084.9}, {57, 2.78, 6286.6}, {56, 4.39, 14143.5}, {56, 3.47, 6279.55},
    {52, 0.19, 12139.55}, {52, 1.33, 1748.02}, {51, 0.28, 5856.48}, {49, 0.49, 1194.45},
    {41, 5.37, 8429.24}, {41, 2.4, 19651.05}, {39, 6.17, 10447.39}, {37, 6.04, 10213.29},
    {37, 2.57, 1059.38}, {36, 1.71, 2352.87}, {36, 1.78, 6812.77}, {33, 0.59, 17789.85},
    {30, 0.44, 83996.85}, {30, 2.74, 1349.87}, {25, 3.16, 4690.48},
};
constexpr TPeriodicTerm kEarthL1[] = {
    {628331966747, 0, 0}, {206059, 2.678235, 6283.07585}, {4303, 2.6351, 12566.1517},
    {425, 1.59, 3.523}, {119, 5.796, 26.298}, {109, 2.966, 1577.344},
    {93, 2.59, 18849.23}, {72, 1.14, 529.69}, {68, 1.87, 398.15}, {67, 4.41, 5507.55},
    {59, 2.89, 5223.69}, {56, 2.17, 155.42}, {45, 0.4, 796.3}, {36, 0.47, 775.52},
    {29, 2.65, 7.11}, {21, 5.34, 0.98}, {19, 1.85, 5486.78}, {19, 4.97, 213.3},
    {17, 2.99, 6275.96}, {16, 0.03, 2544.31}, {16, 1.43, 2146.17}, {15, 1.21, 10977.08},
    {12, 2.83, 1748.02}, {12, 3.26, 5088.63}, {12, 5.27, 1194.45}, {12, 2.08, 4694},
    {11, 0.77, 553.57}, {10, 1.3, 6286.6}, {10, 4.24, 1349.87}, {9, 2.7, 242.73},
    {9, 5.64, 951.72}, {8, 5.3, 2352.87}, {6, 2.65, 9437.76}, {6, 4.67, 4690.48},
};
constexpr TPeriodicTerm kEarthL2[] = {
    {52919, 0, 0}, {8720, 1.0721, 6283.0758}, {309, 0.867, 12566.152}, {27, 0.05, 3.52},
    {16, 5.19, 26.3}, {16, 3.68, 155.42}, {10, 0.76, 18849.23}, {9, 2.06, 77713.77},
    {7, 0.83, 775.52}, {5, 4.66, 1577.34}, {4, 1.03, 7.11}, {4, 3.44, 5573.14},
    {3, 5.14, 796.3}, {3, 6.05, 5507.55}, {3, 1.19, 242.73}, {3, 6.12, 529.69},
    {3, 0.31, 398.15}, {3, 2.28, 553.57}, {2, 4.38, 5223.69}, {2, 3.75, 0.98},
};
constexpr TPeriodicTerm kEarthL3[] = {
    {289, 5.844, 6283.076}, {35, 0, 0}, {17, 5.49, 12566.15}, {3, 5.2, 155.42},
    {1, 4.72, 3.52}, {1, 5.3, 18849.23}, {1, 5.97, 242.73},
};
constexpr TPeriodicTerm kEarthL4[] = {
    {114, 3.142, 0}, {8, 4.13, 6283.08}, {1, 3.84, 12566.15},
};
constexpr TPeriodicTerm kEarthL5[] = {
    {1, 3.14, 0},
};
constexpr TPeriodicTerm kEarthR0[] = {
    {100013989, 0, 0}, {1670700, 3.0984635, 6283.07585}, {13956, 3.05525, 12566.1517},
    {3084, 5.1985, 77713.7715}, {1628, 1.1739, 5753.3849}, {1576, 2.8469, 7860.4194},
    {925, 5.453, 11506.77}, {542, 4.564, 3930.21}, {472, 3.661, 5884.927},
    {346, 0.964, 5507.553}, {329, 5.9, 5223.694}, {307, 0.299, 5573.143},
    {243, 4.273, 11790.629}, {212, 5.847, 1577.344}, {186, 5.022, 10977.079},
    {175, 3.012, 18849.228}, {110, 5.055, 5486.778}, {98, 0.89, 6069.78},
    {86, 5.69, 15720.84}, {86, 1.27, 161000.69}, {65, 0.27, 17260.15}, {63, 0.92, 529.69},
    {57, 2.01, 83996.85}, {56, 5.24, 71430.7}, {49, 3.25, 2544.31}, {47, 2.58, 775.52},
    {45, 5.54, 9437.76}, {43, 6.01, 6275.96}, {39, 5.36, 4694}, {38, 2.39, 8827.39},
    {37, 0.83, 19651.05}, {37, 4.9, 12139.55}, {36, 1.67, 12036.46}, {35, 1.84, 2942.46},
    {33, 0.24, 7084.9}, {32, 0.18, 5088.63}, {32, 1.78, 398.15}, {28, 1.21, 6286.6},
    {28, 1.9, 6279.55}, {26, 4.59, 10447.39},
};
constexpr TPeriodicTerm kEarthR1[] = {
    {103019, 1.10749, 6283.07585}, {1721, 1.0644, 12566.1517}, {702, 3.142, 0},
    {32, 1.02, 18849.23}, {31, 2.84, 5507.55}, {25, 1.32, 5223.69}, {18, 1.42, 1577.34},
    {10, 5.91, 10977.08}, {9, 1.42, 6275.96}, {9, 0.27, 5486.78},
};
constexpr TPeriodicTerm kEarthR2[] = {
    {4359, 5.7846, 6283.0758}, {124, 5.579, 12566.152}, {12, 3.14, 0},
    {9, 3.63, 77713.77}, {6, 1.87, 5573.14}, {3, 5.47, 18849.23},
};
constexpr TPeriodicTerm kEarthR3[] = {
    {145, 4.273, 6283.076}, {7, 3.92, 12566.15},
};
constexpr TPeriodicTerm kEarthR4[] = {
    {4, 2.56, 6283.08},
};

struct TSeries {
  const TPeriodicTerm* terms;
  int count;
};

template <int N>
constexpr TSeries SeriesOf(const TPeriodicTerm (&terms)[N]) {
  return TSeries{terms, N};
}

constexpr TSeries kEarthL[] = {SeriesOf(kEarthL0), SeriesOf(kEarthL1), SeriesOf(kEarthL2),
                               SeriesOf(kEarthL3), SeriesOf(kEarthL4), SeriesOf(kEarthL5)};
constexpr TSeries kEarthR[] = {SeriesOf(kEarthR0), SeriesOf(kEarthR1), SeriesOf(kEarthR2),
                               SeriesOf(kEarthR3), SeriesOf(kEarthR4)};

// sum_k tau^k sum_i A cos(B + C tau), scaled from 1e-8. The cosines are taken in double:
// the arguments stay below 4e4 radians, where double still resolves 1e-11 radians, and a
// term of at most 3.4e-2 radians needs no more; the x87 cosine would cost ten times as
// much. The sums run in long double.
template <int N>
Real EvaluateVsop(const TSeries (&series)[N], Real tau) {
  const double tauD = static_cast<double>(tau);
  Real total = 0.0L;
  for (int power = N - 1; power >= 0; --power) {
    Real sum = 0.0L;
    const TSeries& s = series[power];
    for (int i = 0; i < s.count; ++i) {
      const TPeriodicTerm& t = s.terms[i];
      sum += static_cast<Real>(t.amplitude * std::cos(t.phase + t.frequency * tauD));
    }
    total = total * tau + sum;
  }
  return total * 1e-8L;
}

// One term of the IAU 1980 nutation (Meeus table 22.A): multiples of D, M, M', F, Omega;
// longitude coefficient (A + B T) sin(argument) and obliquity coefficient (C + D T)
// cos(argument), in units of 0.0001".
struct TNutationTerm {
  signed char multiple[5];
  double sinCoefficient;
  double sinRate;
  double cosCoefficient;
  double cosRate;
};

constexpr TNutationTerm kNutationTerms[] = {
    {{ 0,  0,  0,  0,  1}, -171996, -174.2, 92025, 8.9},
    {{-2,  0,  0,  2,  2}, -13187, -1.6, 5736, -3.1},
    {{ 0,  0,  0,  2,  2}, -2274, -0.2, 977, -0.5},
    {{ 0,  0,  0,  0,  2}, 2062, 0.2, -895, 0.5},
    {{ 0,  1,  0,  0,  0}, 1426, -3.4, 54, -0.1},
    {{ 0,  0,  1,  0,  0}, 712, 0.1, -7, 0},
    {{-2,  1,  0,  2,  2}, -517, 1.2, 224, -0.6},
    {{ 0,  0,  0,  2,  1}, -386, -0.4, 200, 0},
    {{ 0,  0,  1,  2,  2}, -301, 0, 129, -0.1},
    {{-2, -1,  0,  2,  2}, 217, -0.5, -95, 0.3},
    {{-2,  0,  1,  0,  0}, -158, 0, 0, 0},
    {{-2,  0,  0,  2,  1}, 129, 0.1, -70, 0},
    {{ 0,  0, -1,  2,  2}, 123, 0, -53, 0},
    {{ 2,  0,  0,  0,  0}, 63, 0, 0, 0},
    {{ 0,  0,  1,  0,  1}, 63, 0.1, -33, 0},
    {{ 2,  0, -1,  2,  2}, -59, 0, 26, 0},
    {{ 0,  0, -1,  0,  1}, -58, -0.1, 32, 0},
    {{ 0,  0,  1,  2,  1}, -51, 0, 27, 0},
    {{-2,  0,  2,  0,  0}, 48, 0, 0, 0},
    {{ 0,  0, -2,  2,  1}, 46, 0, -24, 0},
    {{ 2,  0,  0,  2,  2}, -38, 0, 16, 0},
    {{ 0,  0,  2,  2,  2}, -31, 0, 13, 0},
    {{ 0,  0,  2,  0,  0}, 29, 0, 0, 0},
    {{-2,  0,  1,  2,  2}, 29, 0, -12, 0},
    {{ 0,  0,  0,  2,  0}, 26, 0, 0, 0},
    {{-2,  0,  0,  2,  0}, -22, 0, 0, 0},
    {{ 0,  0, -1,  2,  1}, 21, 0, -10, 0},
    {{ 0,  2,  0,  0,  0}, 17, -0.1, 0, 0},
    {{ 2,  0, -1,  0,  1}, 16, 0, -8, 0},
    {{-2,  2,  0,  2,  2}, -16, 0.1, 7, 0},
    {{ 0,  1,  0,  0,  1}, -15, 0, 9, 0},
    {{-2,  0,  1,  0,  1}, -13, 0, 7, 0},
    {{ 0, -1,  0,  0,  1}, -12, 0, 6, 0},
    {{ 0,  0,  2, -2,  0}, 11, 0, 0, 0},
    {{ 2,  0, -1,  2,  1}, -10, 0, 5, 0},
    {{ 2,  0,  1,  2,  2}, -8, 0, 3, 0},
    {{ 0,  1,  0,  2,  2}, 7, 0, -3, 0},
    {{-2,  1,  1,  0,  0}, -7, 0, 0, 0},
    {{ 0, -1,  0,  2,  2}, -7, 0, 3, 0},
    {{ 2,  0,  0,  2,  1}, -7, 0, 3, 0},
    {{ 2,  0,  1,  0,  0}, 6, 0, 0, 0},
    {{-2,  0,  2,  2,  2}, 6, 0, -3, 0},
    {{-2,  0,  1,  2,  1}, 6, 0, -3, 0},
    {{ 2,  0, -2,  0,  1}, -6, 0, 3, 0},
    {{ 2,  0,  0,  0,  1}, -6, 0, 3, 0},
    {{ 0, -1,  1,  0,  0}, 5, 0, 0, 0},
    {{-2, -1,  0,  2,  1}, -5, 0, 3, 0},
    {{-2,  0,  0,  0,  1}, -5, 0, 3, 0},
    {{ 0,  0,  2,  2,  1}, -5, 0, 3, 0},
    {{-2,  0,  2,  0,  1}, 4, 0, 0, 0},
    {{-2,  1,  0,  2,  1}, 4, 0, 0, 0},
    {{ 0,  0,  1, -2,  0}, 4, 0, 0, 0},
    {{-1,  0,  1,  0,  0}, -4, 0, 0, 0},
    {{-2,  1,  0,  0,  0}, -4, 0, 0, 0},
    {{ 1,  0,  0,  0,  0}, -4, 0, 0, 0},
    {{ 0,  0,  1,  2,  0}, 3, 0, 0, 0},
    {{ 0,  0, -2,  2,  2}, -3, 0, 0, 0},
    {{-1, -1,  1,  0,  0}, -3, 0, 0, 0},
    {{ 0,  1,  1,  0,  0}, -3, 0, 0, 0},
    {{ 0, -1,  1,  2,  2}, -3, 0, 0, 0},
    {{ 2, -1, -1,  2,  2}, -3, 0, 0, 0},
    {{ 0,  0,  3,  2,  2}, -3, 0, 0, 0},
    {{ 2, -1,  0,  2,  2}, -3, 0, 0, 0},
};

struct TNutation {
  Real longitude;  // Delta psi, radians
  Real obliquity;  // Delta epsilon, radians
};

// Polynomial in T with coefficients in degrees, reduced to radians.
Real DegreesPolynomial(Real a0, Real a1, Real a2, Real a3, Real t) {
  return (((a3 * t + a2) * t + a1) * t + a0) * kDegree;
}

// Nutation in longitude and obliquity, T in Julian centuries of TT from J2000 (Meeus
// ch. 22, all 63 terms: better than 0.001").
TNutation NutationAt(Real t) {
  const Real arguments[5] = {
      DegreesPolynomial(297.85036L, 445267.111480L, -0.0019142L, 1.0L / 189474.0L, t),   // D
      DegreesPolynomial(357.52772L, 35999.050340L, -0.0001603L, -1.0L / 300000.0L, t),   // M
      DegreesPolynomial(134.96298L, 477198.867398L, 0.0086972L, 1.0L / 56250.0L, t),     // M'
      DegreesPolynomial(93.27191L, 483202.017538L, -0.0036825L, 1.0L / 327270.0L, t),    // F
      DegreesPolynomial(125.04452L, -1934.136261L, 0.0020708L, 1.0L / 450000.0L, t),     // Omega
  };
  Real longitude = 0.0L;
  Real obliquity = 0.0L;
  for (const TNutationTerm& term : kNutationTerms) {
    Real argument = 0.0L;
    for (int k = 0; k < 5; ++k) {
      argument += static_cast<Real>(term.multiple[k]) * arguments[k];
    }
    // Reduced in long double, then the sine and cosine in double (as for the VSOP terms):
    // the largest term is 17.2", so 1e-16 relative is far below 1e-6".
    const double reduced = static_cast<double>(Reduce(argument, 2.0L * kPi));
    longitude += (static_cast<Real>(term.sinCoefficient) + static_cast<Real>(term.sinRate) * t) *
                 static_cast<Real>(std::sin(reduced));
    obliquity += (static_cast<Real>(term.cosCoefficient) + static_cast<Real>(term.cosRate) * t) *
                 static_cast<Real>(std::cos(reduced));
  }
  return TNutation{longitude * 1e-4L * kArcsecond, obliquity * 1e-4L * kArcsecond};
}

// Mean obliquity of the ecliptic (IAU 1980, Meeus 22.2), radians.
Real MeanObliquity(Real t) {
  const Real arcseconds = ((0.001813L * t - 0.00059L) * t - 46.8150L) * t + 21.448L;
  return 23.0L * kDegree + 26.0L * kDegree / 60.0L + arcseconds * kArcsecond;
}

// The quantities of Meeus ch. 29 at one TT instant, and what the Carrington longitude
// of the disc centre needs besides.
struct TGeometry {
  Real P;               // radians
  Real B0;              // radians
  Real eta;             // radians: disc centre's longitude from the node of the solar equator
  Real earthLongitude;  // radians: heliocentric longitude of the Earth, FK5, equinox of date
  Real distance;        // au
};

TGeometry GeometryAt(Real jde) {
  const Real tau = (jde - kJ2000) / (10.0L * kDaysPerCentury);  // Julian millennia
  const Real t = (jde - kJ2000) / kDaysPerCentury;               // Julian centuries

  // VSOP87 to FK5 (Meeus 32.3): -0.09033" in longitude; the 0.04" in latitude and the
  // Earth's latitude itself (under 1.2") move P, B0 and L0 by less than 0.0005 degrees.
  const Real earthLongitude = EvaluateVsop(kEarthL, tau) - 0.09033L * kArcsecond;
  const Real distance = EvaluateVsop(kEarthR, tau);

  // The Sun's apparent longitude: geometric, plus annual aberration, -20.4898" at 1 au
  // (Meeus 25.10); from the mean equinox of the date.
  const Real longitude =
      Reduce(earthLongitude + kPi - 20.4898L * kArcsecond / distance, 2.0L * kPi);

  const TNutation nutation = NutationAt(t);
  const Real trueObliquity = MeanObliquity(t) + nutation.obliquity;
  // The Sun's longitude from the true equinox, for the angle between the ecliptic's and
  // the equator's north at the Sun. The node K is counted from the mean equinox of the
  // date, so the other angles take the longitude without nutation.
  const Real trueLongitude = longitude + nutation.longitude;

  const Real inclination = 7.25L * kDegree;
  const Real node = (73.6667L + 1.3958333L * (jde - 2396758.0L) / kDaysPerCentury) * kDegree;
  const Real fromNode = longitude - node;

  // atan of a tangent: both angles lie within +-90 degrees (|x| <= 23.5, |y| <= 7.25).
  const Real x = std::atan(-std::cos(trueLongitude) * std::tan(trueObliquity));
  const Real y = std::atan(-std::cos(fromNode) * std::tan(inclination));
  const Real B0 = std::asin(std::sin(fromNode) * std::sin(inclination));
  // tan eta = tan(lambda - K) cos I, eta in the quadrant of lambda - K: atan2 keeps it.
  const Real eta = std::atan2(-std::sin(fromNode) * std::cos(inclination), -std::cos(fromNode));
  return TGeometry{x + y, B0, eta, earthLongitude, distance};
}

// L0 of Meeus ch. 29: Carrington's sidereal period of 25.38 days from his epoch, the
// rotation taken at the moment of observation. Degrees, [0, 360).
Real PlainCarringtonLongitude(Real eta, Real jde) {
  const Real theta = Reduce((jde - kCarringtonEpoch) / kCarringtonPeriodDays, 1.0L) * 360.0L;
  return Reduce(eta / kDegree - theta, 360.0L);
}

// L0 as the Astronomical Almanac has tabulated it since 2009 (Urban & Kaplan 2007): the
// Carrington system as realised by the IAU rotational elements of the Sun (reports of the
// IAU Working Group on Cartographic Coordinates and Rotational Elements, 2000 on): north
// pole at RA 286.13, Dec 63.87 (ICRF, J2000), prime meridian W = 84.176 + 14.1844000 d
// (d in days from J2000 TDB, here TT) from the node of the solar equator on the J2000
// equator; the rotation taken when the light left the Sun, one light time before the
// observation. This reproduces the Almanac's L0 for 2013 April 1 (221.44) and its start
// of rotation 2133 (2013 January 25.83 TT), where Meeus's L0 is 0.03 degrees off. The point at the disc centre is the one on the line from the
// Sun to the Earth's geometric position (aberration moves where the centre appears, not
// which point of the photosphere sent the light).
//
// Against PlainCarringtonLongitude: the rates differ by 2.8e-6 degrees a day (about
// 0.001 degrees a year), so the two part linearly: equal near 1986, this one 0.028
// degrees smaller in 2013, 0.09 larger in 1900 and 0.12 smaller in 2100.
Real AlmanacCarringtonLongitude(Real earthLongitudeOfDate, Real distance, Real jde) {
  // The Earth's direction from the Sun, from the ecliptic of the date to the ecliptic of
  // J2000 (Meeus 21.5-21.7 with the date as the starting epoch, latitude 0).
  const Real T = (jde - kJ2000) / kDaysPerCentury;
  const Real t = -T;
  const Real etaP = ((47.0029L - 0.06603L * T + 0.000598L * T * T) * t +
                     (-0.03302L + 0.000598L * T) * t * t + 0.000060L * t * t * t) * kArcsecond;
  const Real piP = 174.876384L * kDegree +
                   (3289.4789L * T + 0.60622L * T * T - (869.8089L + 0.50491L * T) * t +
                    0.03536L * t * t) * kArcsecond;
  const Real pP = ((5029.0966L + 2.22226L * T - 0.000042L * T * T) * t +
                   (1.11113L - 0.000042L * T) * t * t - 0.000006L * t * t * t) * kArcsecond;
  const Real s = std::sin(piP - earthLongitudeOfDate);
  const Real longitude = pP + piP - std::atan2(std::cos(etaP) * s, std::cos(piP - earthLongitudeOfDate));
  const Real latitude = std::asin(std::sin(etaP) * s);

  // Ecliptic J2000 -> equator J2000 (obliquity 84381.448").
  const Real obliquity = 84381.448L * kArcsecond;
  const Real ex = std::cos(latitude) * std::cos(longitude);
  const Real ey0 = std::cos(latitude) * std::sin(longitude);
  const Real ez0 = std::sin(latitude);
  const Real ey = ey0 * std::cos(obliquity) - ez0 * std::sin(obliquity);
  const Real ez = ey0 * std::sin(obliquity) + ez0 * std::cos(obliquity);

  // Longitude on the solar equator from its node on the J2000 equator (node at RA a0 + 90).
  const Real a0 = 286.13L * kDegree;
  const Real d0 = 63.87L * kDegree;
  const Real alongNode = -ex * std::sin(a0) + ey * std::cos(a0);
  const Real ninetyAhead = -std::sin(d0) * (ex * std::cos(a0) + ey * std::sin(a0)) + std::cos(d0) * ez;
  const Real fromNode = std::atan2(ninetyAhead, alongNode) / kDegree;

  const Real d = jde - kLightDaysPerAu * distance - kJ2000;
  const Real W = 84.176L + Reduce(14.1844000L * d, 360.0L);
  return Reduce(fromNode - W, 360.0L);
}

Real JulianEphemerisDay(TInstant instant) {
  if (!(instant.julianDay >= kFirstJulianDay && instant.julianDay < kEndJulianDay)) {
    throw ETimeOutOfRange(instant.julianDay);
  }
  const Real jd = static_cast<Real>(instant.julianDay);
  if (instant.scale == TTimeScale::TT) return jd;
  const Real deltaT = static_cast<Real>(DeltaTSeconds(DecimalYearFromJulianDay(instant.julianDay)));
  return jd + deltaT / 86400.0L;
}


}  // namespace

TSolarOrientation SolarOrientationAt(TInstant instant) {
  const Real jde = JulianEphemerisDay(instant);
  const TGeometry g = GeometryAt(jde);
  const Real L0 = AlmanacCarringtonLongitude(g.earthLongitude, g.distance, jde);

  // L0 falls through 360 -> 0 once per synodic rotation; the fraction of the current
  // rotation done is (360 - L0) / 360. The mean start of rotation C (Meeus ch. 29, without
  // its periodic terms, which stay under 0.2 d = 0.007 rotation) picks the whole number.
  const Real done = L0 == 0.0L ? 0.0L : (360.0L - L0) / 360.0L;
  const Real meanRotation = (jde - 2398140.2270L) / 27.2752316L;
  const Real whole = std::floor(meanRotation - done + 0.5L);  // not nearbyint: no rounding-mode dependence

  TSolarOrientation result{};
  result.P = static_cast<double>(g.P / kDegree);
  result.B0 = static_cast<double>(g.B0 / kDegree);
  result.L0 = LongitudeIn0To360(L0);
  result.semiDiameterArcmin = static_cast<double>(kSemiDiameterAt1AuArcmin / g.distance);
  result.carringtonRotation = static_cast<double>(whole + done);
  result.distanceAu = static_cast<double>(g.distance);
  result.julianEphemerisDay = static_cast<double>(jde);
  return result;
}

double PlainL0(TInstant instant) {
  const Real jde = JulianEphemerisDay(instant);
  return LongitudeIn0To360(PlainCarringtonLongitude(GeometryAt(jde).eta, jde));
}

ETimeOutOfRange::ETimeOutOfRange(double julianDay)
    : Exception(std::isfinite(julianDay) && std::fabs(julianDay) < 1e11
                    ? DateTextFromJulianDay(julianDay) + " is outside the years 1800-2200"
                    : std::string("the time is outside the years 1800-2200")) {}

}  // namespace heliopos
