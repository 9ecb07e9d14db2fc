#pragma once
// The Sun seen from a site on the Earth at a moment: its hour angle, altitude and azimuth,
// and its parallactic angle, which gives celestial north on a photograph taken on an
// alt-azimuth mount (image up towards the zenith); with what refraction does to that
// picture near the horizon.
//
// Reference: J. Meeus, Astronomical Algorithms, 2nd ed. (1998), ch. 13 (transformation of
// coordinates, eq. 13.5-13.6) and ch. 14 (the parallactic angle, eq. 14.1); N. Capitaine,
// P. T. Wallace & J. Chapront, A&A 412, 567 (2003) (the Earth rotation angle and
// GMST 2006, as in the IERS Conventions 2010, eq. 5.15 and 5.32); T. Saemundsson, Sky &
// Telescope 72, 70 (1986) (refraction from the true altitude).

#include "observing/site/ObservingSite.h"
#include "observing/sun/InstantText.h"

namespace heliopos {

struct TSunAtSite {
  double hourAngle;         // topocentric apparent hour angle, degrees, (-180, 180], + west of the meridian
  double declination;       // topocentric apparent, true equator of date, degrees
  double altitude;          // of the centre, geometric (no refraction), degrees
  double apparentAltitude;  // with the standard refraction (10 C, 1010 hPa), degrees
  double azimuth;           // from north through east, degrees, [0, 360)
  double parallacticAngle;  // degrees, (-180, 180]: see SunAtSite
};

// The Sun from the site at the instant.
// Given:   instant  any scale (UT1 is taken as UTC, or as TT less Delta T for a TT
//                   instant); site  checked (CheckedSite)
// Returned: the angles above. The parallactic angle q is the position angle of the
//          zenith at the Sun, counted from celestial north through east (Meeus 14.1):
//          tan q = sin H / (tan phi cos delta - sin delta cos H); positive after the
//          meridian passage (H > 0). On a direct image whose up points to the zenith,
//          north lies q clockwise from up.
// Raises:  ETimeOutOfRange as SolarOrientationAt does.
// Notes:   1. The Sun's apparent place (light time, annual aberration, precession
//             IAU 2006, nutation IAU 1980) and GAST = GMST 2006 + the equation of the
//             equinoxes (its complementary terms, under 0.003", left out).
//          2. Topocentric: the site on the WGS 84 ellipsoid taken from the Sun's place
//             (the parallax, up to 8.8"). Polar motion (0.5") and UT1 - UTC (under 0.9 s,
//             0.004 degrees of hour angle) are left out: they move q by under 0.01
//             degrees except within a degree or two of the zenith, where q turns fast and
//             is undefined at the zenith itself.
TSunAtSite SunAtSite(TInstant instant, const TSite& site);

// Celestial north on the image, degrees counter-clockwise from image up, for a camera on
// an alt-azimuth mount.
// Given:   parallacticAngle  q, degrees; cameraAngle  where the zenith lies on the image,
//          degrees counter-clockwise from image up (0: image up is the zenith);
//          mirrored  the image is east-west reversed (a star diagonal, a mirror)
// Returned: cameraAngle - q on a direct image, cameraAngle + q on a mirrored one,
//          reduced to [0, 360).
double NorthAngleOnAltAzimuthMount(double parallacticAngle, double cameraAngle, bool mirrored);

// Refraction, apparent minus true altitude, degrees, from the true altitude in degrees
// (Saemundsson's formula, 10 C and 1010 hPa; about 0.57 degrees at the horizon). Below
// -1 degree it is taken at -1.
double RefractionDegrees(double trueAltitude);

// What refraction does to a picture of the Sun at a true altitude (degrees).
struct TRefractionEffect {
  double flattening;   // 1 - vertical / horizontal diameter of the disc as it appears
  double northChange;  // the largest turn of north (at q = 45 degrees), degrees
  double northChangeAt; // the turn at the Sun's own q, degrees (see RefractionEffect)
};
// Given: trueAltitude, degrees; parallacticAngle q, degrees.
// Returned: the effect. Refraction lifts each point along its vertical by R(h), which
//          falls with the altitude, so the disc is squeezed vertically by k = 1 + dR/dh;
//          a direction at angle q from the vertical then appears at atan(tan q / k).
TRefractionEffect RefractionEffect(double trueAltitude, double parallacticAngle);

// Below this true altitude (degrees) refraction turns north by more than 0.1 degree where
// it turns it most, and moves spots within 45 degrees of the disc centre by about as
// much: measurements there are warned of.
inline constexpr double kRefractionWarningAltitude = 16.0;

}  // namespace heliopos
