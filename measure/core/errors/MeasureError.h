#pragma once
// The reasons a measurement cannot give a result, as codes, with their English texts in
// one place: a front end compares codes, never texts, and shows MeasureErrorText.

#include <string>

#include "computation/Errors.h"

namespace heliopos::measure {

enum class TMeasureError {
  None,
  DiscNotFitted,      // fewer than three limb points, or all on one line
  NorthNotSet,        // a line source whose two ends coincide
  SpotOutsideDisc,    // r/R >= 1
  TimeMissing,        // no time typed and an angle the ephemeris would give is missing
  TimeInvalid,        // the time field cannot be read
  TimeOutOfRange,     // outside 1800-2200
  SiteMissing,        // north from the site, and no site given
  SunBelowHorizon,    // north from the site, and the Sun is not up there at that time
  ReductionFailed,    // the reduction refused the point (beyond the visible hemisphere)
  // Edits of the grouping and the outlines the session refuses, the state unchanged:
  NoSpotReduced,      // grouping needs the spots' heliographic positions
  GroupUnknown,       // no spot carries that group's name
  GroupNameTaken,     // another group already has the name (merge the two instead)
  GroupNameInvalid,   // empty, or holds a tab or a line break
  SplitNotOneGroup,   // the spots to split out do not all belong to one group
  SplitWholeGroup,    // the spots to split out are the whole group (rename it instead)
  SplitKeepsOneGroup, // the suggestion keeps the group's spots together
  ClassInvalid,       // not one of the 60 McIntosh classes
  CountInvalid,       // n is not a whole number of 0 or more
  OutlineTooSmall,    // fewer than three vertices, or no area
  OutlineNoSpot,      // no spot selected and none inside the outline
  OutlineCrosses,     // two of the outline's edges cross: its area would be wrong
};

// The text of a code, lower case, no full stop ("the disc is not fitted (three limb
// points or more)"). Empty for None.
const char* MeasureErrorText(TMeasureError error);

// A file of the session that cannot be read or written. The message names the file
// (quoted) and why; for a sidecar value, the field's name.
class ESessionFileError : public Exception {
public:
  using Exception::Exception;
};

}  // namespace heliopos::measure
