// Delta T from the polynomial expressions of F. Espenak and J. Meeus, "Five Millennium
// Canon of Solar Eclipses: -1999 to +3000" (NASA/TP-2006-214141), as published on the
// NASA eclipse website, "Polynomial expressions for Delta T". The segments used here
// cover 1800-2200; they fit the tabulated observed values to about 0.1 s up to 2005,
// and beyond that are an extrapolation (uncertain by seconds to a minute by 2200).

#include "observing/sun/DeltaT.h"

namespace heliopos {

namespace {

// c[0] + c[1] t + c[2] t^2 + ... by Horner's rule.
template <int N>
double Polynomial(const double (&c)[N], double t) {
  double value = c[N - 1];
  for (int i = N - 2; i >= 0; --i) value = value * t + c[i];
  return value;
}

}  // namespace

double DeltaTSeconds(double y) {
  if (y < 1860.0) {
    const double c[] = {13.72,      -0.332447,   0.0068612,    0.0041116,
                        -0.00037436, 0.0000121272, -0.0000001699, 0.000000000875};
    return Polynomial(c, y - 1800.0);
  }
  if (y < 1900.0) {
    const double c[] = {7.62, 0.5737, -0.251754, 0.01680668, -0.0004473624, 1.0 / 233174.0};
    return Polynomial(c, y - 1860.0);
  }
  if (y < 1920.0) {
    const double c[] = {-2.79, 1.494119, -0.0598939, 0.0061966, -0.000197};
    return Polynomial(c, y - 1900.0);
  }
  if (y < 1941.0) {
    const double c[] = {21.20, 0.84493, -0.076100, 0.0020936};
    return Polynomial(c, y - 1920.0);
  }
  if (y < 1961.0) {
    const double c[] = {29.07, 0.407, -1.0 / 233.0, 1.0 / 2547.0};
    return Polynomial(c, y - 1950.0);
  }
  if (y < 1986.0) {
    const double c[] = {45.45, 1.067, -1.0 / 260.0, -1.0 / 718.0};
    return Polynomial(c, y - 1975.0);
  }
  if (y < 2005.0) {
    const double c[] = {63.86, 0.3345, -0.060374, 0.0017275, 0.000651814, 0.00002373599};
    return Polynomial(c, y - 2000.0);
  }
  if (y < 2050.0) {
    const double c[] = {62.92, 0.32217, 0.005589};
    return Polynomial(c, y - 2000.0);
  }
  // From 2050 on, the long-term parabola -20 + 32 u^2 (u in centuries from 1820), with a
  // linear term that joins it to the 2005-2050 segment and vanishes at 2150.
  const double u = (y - 1820.0) / 100.0;
  const double parabola = -20.0 + 32.0 * u * u;
  if (y < 2150.0) return parabola - 0.5628 * (2150.0 - y);
  return parabola;
}

double DecimalYearFromJulianDay(double julianDay) {
  return 2000.0 + (julianDay - 2451544.5) / 365.2425;
}

}  // namespace heliopos
