#pragma once
// Everything of a session that a file keeps: the measurement and how it is shown.

#include "measure/core/model/GridStyle.h"
#include "measure/core/model/Measurement.h"

namespace heliopos::measure {

// How the values of a FITS image become grey levels (the picture only, never the data).
struct TStretchSetting {
  bool logarithmic = false;
  double lowPercentile = 0.5;    // at or below: black
  double highPercentile = 99.5;  // at or above: white
  bool operator==(const TStretchSetting&) const = default;
};

struct TSessionState {
  TMeasurement measurement;
  TStretchSetting stretch;
  TGridStyle grid;
};

}  // namespace heliopos::measure
