// The Sun's hour angle, altitude and parallactic angle at a site, from the apparent place
// of the ephemeris and the sidereal time.
//
// Numerical notes: the ephemeris part runs in long double like SolarEphemeris.cpp; the
// angles come from atan2, never from acos, so that none loses precision near 0 or 180.

#include "observing/site/SunAtSite.h"

#include <algorithm>
#include <cmath>

#include "computation/Pi.h"
#include "observing/Angles.h"
#include "observing/ProcessorMath.h"
#include "observing/sun/DeltaT.h"
#include "observing/sun/EarthOrbit.h"
#include "observing/sun/PrecessionNutation.h"
#include "observing/sun/RotationMatrix.h"
#include "observing/sun/TimeScales.h"

namespace heliopos {

namespace {

using Real = long double;

constexpr Real kDegree = kPi / 180.0L;
constexpr Real kArcsecond = kDegree / 3600.0L;
constexpr Real kJ2000 = 2451545.0L;
constexpr Real kDaysPerCentury = 36525.0L;
constexpr Real kLightDaysPerAu = 0.0057755183L;

// The Sun's apparent direction on the true equator and equinox of date (as
// SolarEphemeris.cpp forms it for P), and its distance in au.
struct TApparentSun {
  TVector3 direction;
  Real distance;
};
TApparentSun ApparentSun(Real jde) {
  const Real t = (jde - kJ2000) / kDaysPerCentury;
  const TEarthHeliocentric earth = EarthHeliocentricOfDate(jde);
  const TMatrix3 eclipticToMean = EclipticToMeanEquatorMatrix(t);
  const TVector3 sun = eclipticToMean * (-1.0L * earth.position);
  const TVector3 toSun = Normalised(sun);
  const TVector3 velocityOverC = kLightDaysPerAu * (eclipticToMean * earth.velocity);
  const TVector3 apparent = Normalised(toSun + velocityOverC - Dot(toSun, velocityOverC) * toSun);
  return TApparentSun{NutationMatrix(t) * apparent, Length(sun)};
}

// The site's distance from the Earth's axis and from its equator's plane, in au (WGS 84).
struct TSiteOffset {
  Real fromAxis;
  Real fromEquator;
};
TSiteOffset SiteOffset(const TSite& site) {
  constexpr Real kEquatorialRadius = 6378137.0L;  // metres
  constexpr Real kFlattening = 1.0L / 298.257223563L;
  constexpr Real kMetresPerAu = 149597870700.0L;
  const Real phi = site.latitude * kDegree;
  const Real e2 = kFlattening * (2.0L - kFlattening);
  const Real sinPhi = processor_math::Sin(phi), cosPhi = processor_math::Cos(phi);
  const Real n = kEquatorialRadius / std::sqrt(1.0L - e2 * sinPhi * sinPhi);
  return TSiteOffset{(n + site.height) * cosPhi / kMetresPerAu,
                     (n * (1.0L - e2) + site.height) * sinPhi / kMetresPerAu};
}

// UT1 as a Julian Day: a UT instant as it is, UTC taken for UT1, TT less Delta T.
Real UniversalJulianDay(TInstant instant, Real jde) {
  if (instant.scale != TTimeScale::TT) return instant.julianDay;
  return jde - DeltaTSeconds(DecimalYearFromJulianDay(instant.julianDay)) / 86400.0L;
}

// Greenwich apparent sidereal time, radians: the Earth rotation angle, GMST 2006 from it,
// and the equation of the equinoxes Delta psi cos epsilon.
Real ApparentSiderealTime(Real jdUt1, Real jde) {
  const Real du = jdUt1 - kJ2000;
  const Real era = 2.0L * kPi * (0.7790572732640L + 0.00273781191135448L * du + std::fmod(du, 1.0L));
  const Real t = (jde - kJ2000) / kDaysPerCentury;
  const Real polynomial =
      0.014506L + t * (4612.156534L + t * (1.3915817L + t * (-0.00000044L + t * (-0.000029956L - t * 0.0000000368L))));
  const TNutation nutation = NutationAt(t);
  const Real equinoxes = nutation.longitude * processor_math::Cos(MeanObliquity(t) + nutation.obliquity);
  return era + polynomial * kArcsecond + equinoxes;
}

}  // namespace

TSunAtSite SunAtSite(TInstant instant, const TSite& site) {
  const Real jde = TerrestrialJulianDay(instant);
  const TApparentSun sun = ApparentSun(jde);
  const TVector3& s = sun.direction;
  const Real rightAscension = processor_math::Atan2(s[1], s[0]);
  const Real geocentricDeclination = processor_math::Atan2(s[2], std::hypot(s[0], s[1]));
  const Real gast = ApparentSiderealTime(UniversalJulianDay(instant, jde), jde);
  const Real geocentricH = gast + site.longitude * kDegree - rightAscension;

  // Topocentric: the site taken from the Sun's geocentric place, on axes towards the
  // meridian on the equator, the west point and the pole.
  const TSiteOffset offset = SiteOffset(site);
  const Real cosD0 = processor_math::Cos(geocentricDeclination);
  const TVector3 topocentric{sun.distance * cosD0 * processor_math::Cos(geocentricH) - offset.fromAxis,
                             sun.distance * cosD0 * processor_math::Sin(geocentricH),
                             sun.distance * processor_math::Sin(geocentricDeclination) - offset.fromEquator};
  const Real H = processor_math::Atan2(topocentric[1], topocentric[0]);
  const Real declination =
      processor_math::Atan2(topocentric[2], std::hypot(topocentric[0], topocentric[1]));

  const Real phi = site.latitude * kDegree;
  const Real sinH = processor_math::Sin(H), cosH = processor_math::Cos(H);
  const Real sinD = processor_math::Sin(declination), cosD = processor_math::Cos(declination);
  const Real sinPhi = processor_math::Sin(phi), cosPhi = processor_math::Cos(phi);
  // Meeus 13.5/13.6 (azimuth here from north through east), 14.1 multiplied through by
  // cos phi so that it holds at the poles.
  const Real up = sinPhi * sinD + cosPhi * cosD * cosH;
  const Real horizontal = std::hypot(cosD * sinH, cosPhi * sinD - sinPhi * cosD * cosH);
  const Real altitude = processor_math::Atan2(up, horizontal);
  const Real azimuth = processor_math::Atan2(-cosD * sinH, cosPhi * sinD - sinPhi * cosD * cosH);
  const Real q = processor_math::Atan2(cosPhi * sinH, sinPhi * cosD - cosPhi * sinD * cosH);

  TSunAtSite result{};
  result.hourAngle = AngleInMinus180To180(H / kDegree);
  result.declination = static_cast<double>(declination / kDegree);
  result.altitude = static_cast<double>(altitude / kDegree);
  result.apparentAltitude = result.altitude + RefractionDegrees(result.altitude);
  result.azimuth = LongitudeIn0To360(azimuth / kDegree);
  result.parallacticAngle = AngleInMinus180To180(q / kDegree);
  return result;
}

double NorthAngleOnAltAzimuthMount(double parallacticAngle, double cameraAngle, bool mirrored) {
  return LongitudeIn0To360(static_cast<long double>(cameraAngle) +
                           (mirrored ? parallacticAngle : -static_cast<long double>(parallacticAngle)));
}

double RefractionDegrees(double trueAltitude) {
  const double h = std::max(trueAltitude, -1.0);
  const double arcmin = 1.02 / std::tan((h + 10.3 / (h + 5.11)) * static_cast<double>(kPi) / 180);
  return arcmin / 60;
}

TRefractionEffect RefractionEffect(double trueAltitude, double parallacticAngle) {
  // k from the slope of the refraction over the disc's diameter (0.53 degrees), the
  // squeeze of the disc as the observer sees it.
  const double half = 0.2666;
  const double k = 1 + (RefractionDegrees(trueAltitude + half) - RefractionDegrees(trueAltitude - half)) / (2 * half);
  const auto turn = [k](double q) {
    const double r = q * static_cast<double>(kPi) / 180;
    return std::abs(AngleInMinus180To180((std::atan2(std::sin(r), k * std::cos(r)) - r) * 180 / kPi));
  };
  return TRefractionEffect{1 - k, turn(45.0), turn(parallacticAngle)};
}

}  // namespace heliopos
