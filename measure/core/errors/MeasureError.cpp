#include "measure/core/errors/MeasureError.h"

namespace heliopos::measure {

const char* MeasureErrorText(TMeasureError error) {
  switch (error) {
    case TMeasureError::None: return "";
    case TMeasureError::DiscNotFitted: return "the disc is not fitted (three limb points or more)";
    case TMeasureError::NorthNotSet: return "the north direction is not set";
    case TMeasureError::SpotOutsideDisc: return "the spot lies outside the disc";
    case TMeasureError::TimeMissing: return "no time: type the time, or P, B0 and L0";
    case TMeasureError::TimeInvalid: return "the time cannot be read";
    case TMeasureError::TimeOutOfRange: return "the time is outside the years 1800-2200";
    case TMeasureError::ReductionFailed: return "the point cannot be reduced";
  }
  return "";
}

}  // namespace heliopos::measure
