#pragma once
// What the status line says after Find disc, the same in both windows: how much of the
// limb the fit used, since a partial disc or a cloud shows there first.

#include "measure/core/present/ShownText.h"
#include "observing/disc/LimbDetection.h"
#include "observing/photo/SpotFinder.h"

namespace heliopos::measure {

// "Limb found over 352 degrees of arc, rms 0.41 px".
TShownText LimbFoundText(const TDiscDetection& found, char decimalSeparator);

// Why Find spots refuses the thresholds, the same in both windows: each within its
// field's range (RangeOf), and the umbra's below the penumbra's. Empty when they are fine.
TShownText SpotThresholdsRefusal(const TSpotThresholds& thresholds, char decimalSeparator);

}  // namespace heliopos::measure
