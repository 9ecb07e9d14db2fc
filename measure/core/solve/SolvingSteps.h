#pragma once
// The steps a measurement is solved by: the observer's time read, the disc, north, the
// Sun's angles and every spot's result. Solve (session/Solution.h) takes each once per
// change and everything else reads the solution; the steps count themselves, so that a
// test can hold the session to one fit and one ephemeris per change.

#include <optional>
#include <string>
#include <vector>

#include "measure/core/errors/MeasureError.h"
#include "measure/core/model/Measurement.h"
#include "measure/core/model/ObserverTime.h"
#include "observing/site/SunAtSite.h"
#include "observing/sun/InstantText.h"

namespace heliopos::measure {

// How often the costly steps ran in this process (a test's yardstick, not a setting).
struct TSolveCounts {
  long timeParses = 0;   // the time field read into an instant
  long fits = 0;         // circle fits through limb points, or a given disc taken
  long ephemerides = 0;  // the Sun's orientation computed for an instant
};
TSolveCounts& SolveCounts();

// The time field read once: its form, the instant when it reads, and why not.
struct TParsedTime {
  TObserverTime time;
  std::optional<TInstant> instant;
  TMeasureError error = TMeasureError::TimeMissing;  // None when instant is set
  std::string errorText;  // the message for the time field: the typed text, trimmed, named
};
TParsedTime ParseTime(const std::string& timeText);

// The disc: the given circle (residuals of any clicked points against it), or the circle
// through three or more limb points; none with fewer or with points on one line.
std::optional<TDiscFit> FitDisc(const TMeasurement& m);

// Celestial north on the image, degrees from image up counter-clockwise; none when a
// line's two ends coincide.
std::optional<double> NorthAngleOf(const TMeasurement& m);

// North from the site and the time (TOrientationSource::Site, an alt-azimuth mount): the
// Sun seen from the site, the north angle it gives (NorthAngleOnAltAzimuthMount with the
// camera's angle and the mirroring), and a warning when refraction turns north by more
// than 0.1 degree there; or why not: SiteMissing, the time's own error, SunBelowHorizon
// (errorText then names the site, the time and the altitude).
struct TSiteNorth {
  std::optional<TSunAtSite> sun;
  std::optional<double> northAngle;
  TMeasureError error = TMeasureError::None;
  std::string errorText;
  std::string warning;  // "the Sun is 8.2° high: refraction turns north by up to 0.34° ..."
};
TSiteNorth SiteNorthOf(const TMeasurement& m, const TParsedTime& time);

// The Sun for the parsed time: the ephemeris (when the time reads and a value needs it,
// or when the Earth's view is to be shown beside the spacecraft's), and the angles used
// for the spots (each of P, B0, L0 typed over the ephemeris' when typed).
struct TSunForTime {
  std::optional<TSolarOrientation> ephemeris;
  std::optional<TSunAngles> angles;
  TMeasureError error = TMeasureError::None;  // why there are no angles
  std::string errorText;
};
TSunForTime SunFor(const TMeasurement& m, const TParsedTime& time);

// One click's standard deviation in pixels: the measurement's, or 0.5 mm at the
// drawing's scale when the drawing's diameter is given and the disc is known.
double ClickSigmaPx(const TMeasurement& m, const std::optional<TDiscFit>& fit);

// Each spot's result, in the order of spots, from what is already known.
std::vector<TSpotResult> SpotResults(const TMeasurement& m, const std::optional<TDiscFit>& fit,
                                     const std::optional<TDiscOnImage>& disc, const TSunForTime& sun);

}  // namespace heliopos::measure
