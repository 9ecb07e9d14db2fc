#include "measure/core/image/DriftNorth.h"

#include <cmath>

#include "observing/tables/FixedText.h"
#include "observing/Angles.h"
#include "observing/disc/ImageOrientation.h"
#include "observing/site/SunAtSite.h"
#include "observing/sun/SolarEphemeris.h"
#include "observing/sun/TimeScales.h"

namespace heliopos::measure {

namespace {

constexpr double kSecondsPerDay = 86400.0;

// The Sun's hour angle rate, degrees a second, and its declination, degrees, at the
// instant: from its hour angle a minute either side (any site: the rate is the Earth's
// turn less the Sun's own motion in right ascension; the parallax's share is 1e-5).
void HourAngleRate(TInstant at, double& rate, double& declination) {
  const TSite greenwich{0, 0, 0};
  TInstant before = at, after = at;
  before.julianDay -= 60 / kSecondsPerDay;
  after.julianDay += 60 / kSecondsPerDay;
  const TSunAtSite a = SunAtSite(before, greenwich), b = SunAtSite(after, greenwich);
  rate = AngleInMinus180To180(b.hourAngle - a.hourAngle) / 120.0;
  declination = SunAtSite(at, greenwich).declination;
}

}  // namespace

TDriftNorth NorthFromDrift(TImagePoint first, TInstant firstTime, TImagePoint second, TInstant secondTime,
                           double radius, bool mirrored) {
  // Both on TT, so that the interval counts no leap second twice.
  const long double t1 = TerrestrialJulianDay(firstTime), t2 = TerrestrialJulianDay(secondTime);
  const double seconds = static_cast<double>((t2 - t1) * kSecondsPerDay);
  if (std::abs(seconds) < 1e-3) throw Exception("the two frames were taken at the same moment");
  const TImagePoint earlier = seconds > 0 ? first : second, later = seconds > 0 ? second : first;
  const double pixels = std::hypot(later.x - earlier.x, later.y - earlier.y);
  if (pixels < 1e-6) throw Exception("the disc did not move between the frames");
  TDriftNorth drift;
  drift.seconds = std::abs(seconds);
  drift.northAngle = NorthAngleFromDrift(earlier, later, mirrored);
  const TInstant middle{firstTime.julianDay + (secondTime.julianDay - firstTime.julianDay) / 2, firstTime.scale};
  const double semiDiameterArcsec = SolarOrientationAt(middle).semiDiameterArcmin * 60;
  drift.measuredArcsec = pixels * semiDiameterArcsec / radius;
  double rate = 0, declination = 0;
  HourAngleRate(middle, rate, declination);
  drift.expectedArcsec = rate * 3600 * drift.seconds * std::cos(declination * 3.14159265358979323846 / 180);
  const double ratio = drift.measuredArcsec / drift.expectedArcsec;
  if (std::abs(ratio - 1) > 0.05) {
    drift.warning = "the disc drifted " + NumberToFixedText(drift.measuredArcsec, 0, '.') + "\" in " +
                    NumberToFixedText(drift.seconds, 1, '.') + " s, where the Sun moves " +
                    NumberToFixedText(drift.expectedArcsec, 0, '.') +
                    "\" in hour angle: the camera moved between the frames, or a frame's time is wrong";
  }
  return drift;
}

}  // namespace heliopos::measure
