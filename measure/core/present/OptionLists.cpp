#include "measure/core/present/OptionLists.h"

namespace heliopos::measure {

std::vector<TShownText> GridStepItems() {
  std::vector<TShownText> items;
  for (const int step : kGridSteps) items.push_back(PlainText(std::to_string(step) + "\u00b0"));
  return items;
}

int GridStepIndex(double stepDegrees) {
  for (std::size_t k = 0; k < kGridSteps.size(); ++k) {
    if (kGridSteps[k] == stepDegrees) return static_cast<int>(k);
  }
  return kDefaultGridStep;
}

int GridStepAt(int index) {
  return index >= 0 && index < static_cast<int>(kGridSteps.size()) ? kGridSteps[static_cast<std::size_t>(index)]
                                                                     : kGridSteps[kDefaultGridStep];
}

std::vector<TShownText> GradeItems() {
  std::vector<TShownText> items = {MessageText(kPanelContext, HELIOPOS_TR("heliopos::measure::TPanelTexts", "\u2013"))};
  for (int grade = 1; grade <= kHighestGrade; ++grade) items.push_back(PlainText(std::to_string(grade)));
  return items;
}

std::vector<TShownText> ReportFormatItems() {
  return {PlainText("AAVSO"), PlainText("BAA"), PlainText("\u010cESLOPOL"), PlainText("CSV")};
}

}  // namespace heliopos::measure
