#pragma once
// A measurement solved once: the instant read from the time field, the disc, the north
// angle, the ephemeris and the Sun's angles, every spot's result, the day's numbers, the
// grid, and the texts the time field and the legend show. The session makes one per
// change; painting, the panels, the writers and the cursor read-out only read it.

#include <optional>
#include <string>
#include <vector>

#include "measure/core/day/Grouping.h"
#include "measure/core/day/NoaaRegions.h"
#include "measure/core/errors/MeasureError.h"
#include "measure/core/model/SessionState.h"
#include "measure/core/solve/SolvingSteps.h"
#include "observing/day/DayGroups.h"
#include "observing/disc/StonyhurstGrid.h"

namespace heliopos::measure {

struct TSolutionTexts {
  std::string timeMessage;  // the one short message for the time field, empty when none
  bool timeIsError = false; // timeMessage is an error (not a warning)
  std::vector<std::string> legend;  // the exported image's legend, one line each
};

// What the disc and the Sun were solved from, so that a change that touches neither (a
// spot dragged, a name typed) takes both from the solution before.
struct TSolvedFrom {
  bool solved = false;  // a solution made by Solve (not one default-made)
  std::vector<TImagePoint> limbPoints;
  std::optional<TGivenDisc> givenDisc;
  std::string timeText;
  std::optional<double> overrideP, overrideB0, overrideL0;
  TReduction reduction = TReduction::Drawing;
  bool headerAngles = false;
};

struct TSolution {
  TSolvedFrom solvedFrom;
  TParsedTime time;                  // the time field read into an instant, or why not
  std::optional<TDiscFit> fit;
  std::optional<double> northAngle;
  TSiteNorth siteNorth;              // north from the site (the Site source only)
  std::optional<TDiscOnImage> disc;
  std::optional<TSunAngles> angles;
  std::optional<TSolarOrientation> ephemeris;  // the Earth's view at the time, when computed
  // B0 and L0 from the Earth beside the spacecraft's own (the header's), when they came
  // from the header and the ephemeris is known: P as used, B0 and L0 the ephemeris'.
  std::optional<TSunAngles> earthView;
  TMeasureError anglesError = TMeasureError::None;
  std::string anglesErrorText;       // the ephemeris' own message when anglesError is set
  TMeasureError sunError = TMeasureError::None;  // the Sun's step as it ended (for the next solve)
  std::string sunErrorText;
  bool terrestrialTime = false;      // the time is TT (else UTC, or UT before 1960)
  double clickSigmaPx = 1.0;
  std::vector<TSpotResult> results;  // one per spot, in order
  std::vector<TMeasureError> resultErrors;  // one per spot: None when the result is ok
  std::optional<TStonyhurstGrid> grid;      // when the disc, the angles and the grid are on
  std::optional<TGridRequest> gridRequest;  // what the grid was made for
  TSolutionTexts texts;
  std::vector<TGroupInfo> groups;               // the spots' groups (DescribeGroups)
  std::vector<TRegionOnImage> regionsOnImage;   // NOAA's regions on the visible disc
  std::optional<TDayCount> day;                 // g, f and R of the image (CountDay)
};

// Solves the state: every circle fit and the ephemeris once. previous, when given, lends
// its disc fit, its time and its Sun when what they were made from is unchanged, and its
// grid when the grid's request is unchanged (a dragged spot refits nothing and moves no
// grid line);
// grouping gives the long-group flag of the groups.
TSolution Solve(const TSessionState& state, const TSolution* previous = nullptr,
                const TGroupingSettings& grouping = {});

// The measurement alone solved (the batch mode, the writers' callers, the tests): no grid,
// the default grouping.
TSolution SolveMeasurement(const TMeasurement& measurement);

// The heliographic position under an image point (the status bar's read-out), from a
// solution already made: no fit, no ephemeris.
std::optional<TSpotPosition> PositionAt(const TSolution& solution, const TMeasurement& measurement,
                                        TImagePoint point);

}  // namespace heliopos::measure
