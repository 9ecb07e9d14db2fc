#pragma once
// The month's and the years' pictures as SVG: the daily relative numbers, and the
// butterfly diagram of the groups' latitudes.

#include <string>
#include <vector>

#include "observing/day/DayGroups.h"
#include "observing/reports/MonthReport.h"

namespace heliopos {

// The month's daily R as bars, one per observing day, the northern part RN at the
// bottom and the southern RS above it (RN + RS = R), with a scale of R and the days.
std::string DailyNumberBarsSvg(const TMonthReport& report);

// The latitude of every group of every observation against time: one dot per group
// (northern ones in one colour, southern in another), years (or months, for less than
// two years) along the bottom, latitudes from 50 S to 50 N up the side.
// Notes: 1. Groups beyond 50 degrees, rare in any cycle, are drawn at the edge.
std::string ButterflySvg(const std::vector<TObservation>& observations);

}  // namespace heliopos
