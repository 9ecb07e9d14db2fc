#pragma once
// The lists of choices both windows offer, in one place: the grid's steps (the panel and
// the drawing template), the day's grades of seeing and quality, the networks' report
// formats. Each list's items are shown as the core writes them; a choice is its index.

#include <array>
#include <string>
#include <vector>

#include "measure/core/present/ShownText.h"
#include "observing/reports/MonthReport.h"

namespace heliopos::measure {

// The grid's steps, degrees; 10° when a stored step is none of them.
inline constexpr std::array<int, 4> kGridSteps = {5, 10, 15, 30};
inline constexpr int kDefaultGridStep = 1;  // the index of 10°
std::vector<TShownText> GridStepItems();  // "5°", "10°", ...
// The index of a step in the list (kDefaultGridStep when it is not one), and back (an
// index outside the list: the default).
int GridStepIndex(double stepDegrees);
int GridStepAt(int index);

// Seeing and the observer's quality: "–" (not given), then the grades 1 to 5; the index
// is the grade, 0 for none.
inline constexpr int kHighestGrade = 5;
std::vector<TShownText> GradeItems();

// The networks' report formats in the order offered, with their names.
inline constexpr std::array<TReportFormat, 4> kReportFormats = {TReportFormat::Aavso, TReportFormat::Baa,
                                                                TReportFormat::Ceslopol, TReportFormat::Csv};
std::vector<TShownText> ReportFormatItems();  // "AAVSO", "BAA", "ČESLOPOL", "CSV"

}  // namespace heliopos::measure
