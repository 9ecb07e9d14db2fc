#pragma once
// The day's numbers of the image being measured: groups g, spots f and R = 10 g + f, for
// the whole disc and each hemisphere, counted as heliopos-cli count counts the saved table
// (the observer's groups, or those suggested from the spots' positions when he has named
// none).

#include <optional>

#include "measure/core/model/Measurement.h"
#include "observing/day/DayGroups.h"

namespace heliopos::measure {

// Given:   m  the measurement, its spots reduced
// Returned: the counts, nullopt when no spot can be reduced yet (no disc, north or time).
//          With no spots on a reduced disc, all zero.
std::optional<TDayCount> CountDay(const TMeasurement& m);

}  // namespace heliopos::measure
