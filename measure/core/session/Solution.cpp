/*
 * Turns a session state into a solution by running the solving steps in order: time, disc fit,
 * north angle, disc on the image, the Sun's angles, each spot's result, then grid, groups,
 * regions, the day's count and the texts. A previous solution lends its time, fit, Sun and grid
 * when the inputs each was made from are equal, so a change touching none of them skips the fit
 * and the ephemeris. SolveMeasurement solves without a grid or a previous solution, and PositionAt
 * reads one point from a solution already made.
 */
#include "measure/core/session/Solution.h"

#include "measure/core/day/DayNumbers.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/core/model/ObserverTime.h"
#include "observing/disc/DiscProjection.h"
#include "observing/sun/InstantText.h"

namespace heliopos::measure {

namespace {

std::string Fixed(double value, int decimals) { return FixedNumberText(value, decimals); }

// Must run last, after the angles, errors and results are set; the legend gets a time line, an
// angles line and a rotation line when angles exist, and one line per ok spot.
void MakeTexts(const TSessionState& state, TSolution& solution) {
  const TMeasurement& m = state.measurement;
  TSolutionTexts& texts = solution.texts;
  const TObserverTime& time = solution.time.time;
  // The time field's one message: nothing before anything is typed.
  if (!m.timeText.empty()) {
    // Only a time that could not be read or lies out of range is the field's error; otherwise the
    // reader's warning, when there is one, is shown as a warning.
    if (solution.anglesError == TMeasureError::TimeInvalid || solution.anglesError == TMeasureError::TimeOutOfRange) {
      texts.timeMessage = solution.anglesErrorText;
      texts.timeIsError = true;
    } else if (!time.warning.empty()) {
      texts.timeMessage = time.warning;
    }
  }
  const std::string scale = solution.terrestrialTime ? "TT" : "UTC";
  // A terrestrial time loses the instant text's last three characters before the scale is added;
  // an unread time shows as "-".
  texts.legend.push_back("Time: " + (time.instantText.empty() ? std::string("-") : time.instantText.substr(
                                         0, time.terrestrial ? time.instantText.size() - 3 : std::string::npos)) +
                         " " + scale);
  if (solution.angles) {
    const TSunAngles& a = *solution.angles;
    texts.legend.push_back("P = " + Fixed(a.P, 2) + "°   B0 = " + Fixed(a.B0, 2) + "°   L0 = " + Fixed(a.L0, 2) + "°");
    if (a.fromEphemeris) texts.legend.push_back("CR " + Fixed(a.carringtonRotation, 3));
  }
  for (std::size_t i = 0; i < solution.results.size(); ++i) {
    const TSpotResult& r = solution.results[i];
    // m.spots[i] pairs with results[i] because SpotResults makes one result per spot in order;
    // failed spots get no legend line.
    if (r.ok) {
      texts.legend.push_back(m.spots[i].name + ": b " + Fixed(r.b, 2) + "°  l " + Fixed(r.l, 2) + "°  CMD " +
                             Fixed(r.CMD, 2) + "°");
    }
  }
}

}  // namespace

namespace {
// Exact and order-sensitive: the same points in another order count as a change and refit the
// disc.
bool SamePoints(const std::vector<TImagePoint>& a, const std::vector<TImagePoint>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].x != b[i].x || a[i].y != b[i].y) return false;
  }
  return true;
}

bool SameRequest(const TGridRequest& a, const TGridRequest& b) {
  return a.P == b.P && a.B0 == b.B0 && a.L0 == b.L0 && a.stepDegrees == b.stepDegrees &&
         a.projection == b.projection && a.semiDiameterArcmin == b.semiDiameterArcmin &&
         a.carringtonLabels == b.carringtonLabels;
}
}  // namespace

TSolution Solve(const TSessionState& state, const TSolution* previous, const TGroupingSettings& grouping) {
  const TMeasurement& m = state.measurement;
  TSolution solution;
  TSolvedFrom& from = solution.solvedFrom;
  from.solved = true;
  // A default-made solution has nothing to lend, so it counts as no previous at all.
  if (previous && !previous->solvedFrom.solved) previous = nullptr;
  from.limbPoints = m.limbPoints;
  from.givenDisc = m.givenDisc;
  from.timeText = m.timeText;
  from.overrideP = m.overrideP;
  from.overrideB0 = m.overrideB0;
  from.overrideL0 = m.overrideL0;
  from.reduction = m.reduction;
  from.headerAngles = m.fromHeader.angles;
  const bool sameLimb =
      previous && SamePoints(previous->solvedFrom.limbPoints, from.limbPoints) && previous->solvedFrom.givenDisc == from.givenDisc;
  const bool sameTime = previous && previous->solvedFrom.timeText == from.timeText;
  // SunFor also reads the overrides, the reduction (the exact view needs the ephemeris) and the
  // header flag, so sameSun needs all of them unchanged as well as the time.
  const bool sameSun = sameTime && previous->solvedFrom.overrideP == from.overrideP &&
                       previous->solvedFrom.overrideB0 == from.overrideB0 &&
                       previous->solvedFrom.overrideL0 == from.overrideL0 &&
                       previous->solvedFrom.reduction == from.reduction &&
                       previous->solvedFrom.headerAngles == from.headerAngles;
  solution.time = sameTime ? previous->time : ParseTime(m.timeText);
  solution.terrestrialTime = solution.time.time.terrestrial;
  solution.fit = sameLimb ? previous->fit : FitDisc(m);
  // North from the site needs the parsed time; every other source reads only the measurement.
  if (m.orientationSource == TOrientationSource::Site) {
    solution.siteNorth = SiteNorthOf(m, solution.time);
    solution.northAngle = solution.siteNorth.northAngle;
  } else {
    solution.northAngle = NorthAngleOf(m);
  }
  // Without both a circle and a north angle there is no disc, and each spot result then reports
  // which one is missing.
  if (solution.fit && solution.northAngle) {
    solution.disc = TDiscOnImage{solution.fit->centreX, solution.fit->centreY, solution.fit->radius,
                                 *solution.northAngle, m.mirrored};
  }
  TSunForTime sun;
  if (sameSun) {
    sun.ephemeris = previous->ephemeris;
    sun.angles = previous->angles;
    sun.error = previous->sunError;
    sun.errorText = previous->sunErrorText;
  } else {
    sun = SunFor(m, solution.time);
  }
  solution.sunError = sun.error;
  solution.sunErrorText = sun.errorText;
  solution.ephemeris = sun.ephemeris;
  solution.angles = sun.angles;
  if (!sun.angles) {
    // A Sun step that ended without angles but with no error code is reported as TimeInvalid, so
    // the time field still shows an error.
    solution.anglesError = sun.error == TMeasureError::None ? TMeasureError::TimeInvalid : sun.error;
    solution.anglesErrorText = sun.errorText;
  }
  // Only for angles from the header: P kept, B0 and L0 replaced by the ephemeris' values.
  if (m.fromHeader.angles && sun.angles && sun.ephemeris) {
    TSunAngles earth = *sun.angles;
    earth.B0 = sun.ephemeris->B0;
    earth.L0 = sun.ephemeris->L0;
    solution.earthView = earth;
  }
  solution.clickSigmaPx = ClickSigmaPx(m, solution.fit);
  solution.results = SpotResults(m, solution.fit, solution.disc, sun);
  // Here every spot carries NorthNotSet; the site step's own error replaces it so each row names
  // the cause.
  if (solution.fit && !solution.northAngle && solution.siteNorth.error != TMeasureError::None) {
    // North from the site failed: the spots say why (the site, the time, the Sun down).
    for (TSpotResult& r : solution.results) {
      r.code = solution.siteNorth.error;
      r.error = solution.siteNorth.errorText;
    }
  }
  solution.resultErrors.reserve(solution.results.size());
  for (const TSpotResult& r : solution.results) solution.resultErrors.push_back(r.ok ? TMeasureError::None : r.code);
  // The grid is built only for a disc with known angles and the grid switched on; otherwise grid
  // and gridRequest stay empty.
  if (solution.disc && solution.angles && state.grid.visible) {
    TGridRequest request;
    request.P = solution.angles->P;
    request.B0 = solution.angles->B0;
    request.L0 = solution.angles->L0;
    request.stepDegrees = static_cast<int>(state.grid.stepDegrees);
    request.projection = m.reduction;
    request.semiDiameterArcmin = solution.angles->semiDiameterArcmin;
    request.carringtonLabels = state.grid.carringtonLabels;
    solution.gridRequest = request;
    // An equal request reuses the previous grid, so a dragged spot rebuilds nothing; a failed
    // build leaves no grid.
    if (previous && previous->gridRequest && previous->grid && SameRequest(*previous->gridRequest, request)) {
      solution.grid = previous->grid;
    } else {
      try {
        solution.grid = StonyhurstGrid(request);
      } catch (const Exception&) {
        // A step the grid does not offer, or an exact view with a wild S: no grid.
      }
    }
  }
  solution.groups = DescribeGroups(m, solution.results, grouping);
  solution.regionsOnImage = RegionsOnImage(m, solution.disc, solution.angles);
  std::optional<double> julianDay;
  if (solution.time.instant) julianDay = solution.time.instant->julianDay;
  solution.day = CountDay(m, solution.results, julianDay, solution.disc && solution.angles);
  MakeTexts(state, solution);
  return solution;
}

TSolution SolveMeasurement(const TMeasurement& measurement) {
  TSessionState state;
  state.measurement = measurement;
  // Grid off, so Solve builds none; no previous, so everything is computed fresh with the default
  // grouping.
  state.grid.visible = false;
  return Solve(state);
}

std::optional<TSpotPosition> PositionAt(const TSolution& solution, const TMeasurement& measurement,
                                        TImagePoint point) {
  // Uses only what the solution already holds; any exception from the projection gives none.
  if (!solution.disc || !solution.angles) return std::nullopt;
  try {
    return ImageToHeliographic(*solution.disc, point, solution.angles->P, solution.angles->B0, solution.angles->L0,
                               measurement.reduction, solution.angles->semiDiameterArcmin);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

}  // namespace heliopos::measure
