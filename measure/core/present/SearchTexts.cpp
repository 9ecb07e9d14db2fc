#include "measure/core/present/SearchTexts.h"

#include "measure/core/present/PanelFields.h"
#include "measure/core/present/PanelTexts.h"

namespace heliopos::measure {

TShownText LimbFoundText(const TDiscDetection& found, char separator) {
  return MessageText("heliopos::measure::TSearchTexts",
                     HELIOPOS_TR("heliopos::measure::TSearchTexts", "Limb found over %1 degrees of arc, rms %2 px"),
                     {PanelNumber(found.arcDegrees, 0, separator), PanelNumber(found.fit.rms, 2, separator)});
}

namespace {

bool Within(TPanelField field, double value) {
  const TFieldRange range = RangeOf(field);
  return value >= range.low && value <= range.high;
}

}  // namespace

TShownText SpotThresholdsRefusal(const TSpotThresholds& thresholds, char separator) {
  if (!Within(TPanelField::Penumbra, thresholds.penumbra) || !Within(TPanelField::Umbra, thresholds.umbra) ||
      !Within(TPanelField::SmallestSpot, static_cast<double>(thresholds.minimumPixels))) {
    std::vector<std::string> ends;
    for (const TPanelField field : {TPanelField::Penumbra, TPanelField::Umbra, TPanelField::SmallestSpot}) {
      ends.push_back(FieldText(RangeOf(field).low, separator));
      ends.push_back(FieldText(RangeOf(field).high, separator));
    }
    return MessageText("heliopos::measure::TSearchTexts",
                       HELIOPOS_TR("heliopos::measure::TSearchTexts",
                                   "The thresholds lie outside their ranges: the penumbra's %1-%2, the umbra's "
                                   "%3-%4, the smallest spot %5-%6 px."),
                       ends);
  }
  if (thresholds.umbra >= thresholds.penumbra) {
    return MessageText("heliopos::measure::TSearchTexts",
                       HELIOPOS_TR("heliopos::measure::TSearchTexts",
                                   "The umbra's threshold must lie below the penumbra's."));
  }
  return {};
}

}  // namespace heliopos::measure
