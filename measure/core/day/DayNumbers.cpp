#include "measure/core/day/DayNumbers.h"

#include "measure/core/model/MeasurementTable.h"

namespace heliopos::measure {

std::optional<TDayCount> CountDay(const TMeasurement& m) {
  if (!m.Disc() || !m.AnglesIfKnown()) return std::nullopt;
  if (m.spots.empty()) return TDayCount{};
  // The table as it is saved, read as the day's commands read it, so that the panel and
  // heliopos-cli count agree.
  const TDayTable table = ReadDayTable(SpotTableText(m), m.reduction);
  const std::vector<TObservation> observations = SummarizeObservations(table);
  if (observations.empty()) return std::nullopt;
  return CountObservation(observations.front());
}

}  // namespace heliopos::measure
