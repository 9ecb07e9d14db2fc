// UT, UTC and TT.

#include "observing/sun/TimeScales.h"

#include "observing/sun/DeltaT.h"
#include "observing/sun/TaiMinusUtc.h"

namespace heliopos {

namespace {

// TT - TAI, fixed by the definition of TT (IAU 1991, Recommendation IV).
constexpr double kTerrestrialMinusAtomicSeconds = 32.184;

}  // namespace

double TerrestrialMinusUtcSeconds(double utcJulianDay) {
  return TaiMinusUtcSeconds(utcJulianDay) + kTerrestrialMinusAtomicSeconds;
}

long double TerrestrialJulianDay(TInstant instant) {
  if (!(instant.julianDay >= kFirstJulianDay && instant.julianDay < kEndJulianDay)) {
    throw ETimeOutOfRange(instant.julianDay);
  }
  const long double jd = static_cast<long double>(instant.julianDay);
  // The offset in seconds, added in long double: the sum keeps 1e-9 s where a double
  // Julian Day keeps 4e-5 s.
  double seconds = 0.0;
  if (instant.scale == TTimeScale::TT) {
    return jd;
  } else if (instant.scale == TTimeScale::UTC && instant.julianDay >= kFirstUtcJulianDay) {
    seconds = TerrestrialMinusUtcSeconds(instant.julianDay);
  } else {
    seconds = DeltaTSeconds(DecimalYearFromJulianDay(instant.julianDay));
  }
  return jd + static_cast<long double>(seconds) / 86400.0L;
}

}  // namespace heliopos
