// TAI - UTC, the table of the U.S. Naval Observatory's "tai-utc.dat"
// (maia.usno.navy.mil/ser7/tai-utc.dat), the same values as the IERS table of TAI - UTC
// (hpiers.obspm.fr/eop-pc/earthor/utc/TAI-UTC_tab.html) and its Bulletin C, as printed
// there (date, JD, offset, MJD of reference, rate). Transcribed 2026-12-16 and checked
// line by line against a copy of tai-utc.dat; last entry 2017 January 1 (37 s). A new
// leap second is announced by IERS Bulletin C about six months ahead: add its row at the
// end.

#include "observing/sun/TaiMinusUtc.h"

#include <iterator>

namespace heliopos {

namespace {

constexpr TTaiMinusUtcEntry kEntries[] = {
    {1961, 1, 1, 2437300.5, 1.4228180, 37300, 0.001296},
    {1961, 8, 1, 2437512.5, 1.3728180, 37300, 0.001296},
    {1962, 1, 1, 2437665.5, 1.8458580, 37665, 0.0011232},
    {1963, 11, 1, 2438334.5, 1.9458580, 37665, 0.0011232},
    {1964, 1, 1, 2438395.5, 3.2401300, 38761, 0.001296},
    {1964, 4, 1, 2438486.5, 3.3401300, 38761, 0.001296},
    {1964, 9, 1, 2438639.5, 3.4401300, 38761, 0.001296},
    {1965, 1, 1, 2438761.5, 3.5401300, 38761, 0.001296},
    {1965, 3, 1, 2438820.5, 3.6401300, 38761, 0.001296},
    {1965, 7, 1, 2438942.5, 3.7401300, 38761, 0.001296},
    {1965, 9, 1, 2439004.5, 3.8401300, 38761, 0.001296},
    {1966, 1, 1, 2439126.5, 4.3131700, 39126, 0.002592},
    {1968, 2, 1, 2439887.5, 4.2131700, 39126, 0.002592},
    {1972, 1, 1, 2441317.5, 10.0, 41317, 0.0},
    {1972, 7, 1, 2441499.5, 11.0, 41317, 0.0},
    {1973, 1, 1, 2441683.5, 12.0, 41317, 0.0},
    {1974, 1, 1, 2442048.5, 13.0, 41317, 0.0},
    {1975, 1, 1, 2442413.5, 14.0, 41317, 0.0},
    {1976, 1, 1, 2442778.5, 15.0, 41317, 0.0},
    {1977, 1, 1, 2443144.5, 16.0, 41317, 0.0},
    {1978, 1, 1, 2443509.5, 17.0, 41317, 0.0},
    {1979, 1, 1, 2443874.5, 18.0, 41317, 0.0},
    {1980, 1, 1, 2444239.5, 19.0, 41317, 0.0},
    {1981, 7, 1, 2444786.5, 20.0, 41317, 0.0},
    {1982, 7, 1, 2445151.5, 21.0, 41317, 0.0},
    {1983, 7, 1, 2445516.5, 22.0, 41317, 0.0},
    {1985, 7, 1, 2446247.5, 23.0, 41317, 0.0},
    {1988, 1, 1, 2447161.5, 24.0, 41317, 0.0},
    {1990, 1, 1, 2447892.5, 25.0, 41317, 0.0},
    {1991, 1, 1, 2448257.5, 26.0, 41317, 0.0},
    {1992, 7, 1, 2448804.5, 27.0, 41317, 0.0},
    {1993, 7, 1, 2449169.5, 28.0, 41317, 0.0},
    {1994, 7, 1, 2449534.5, 29.0, 41317, 0.0},
    {1996, 1, 1, 2450083.5, 30.0, 41317, 0.0},
    {1997, 7, 1, 2450630.5, 31.0, 41317, 0.0},
    {1999, 1, 1, 2451179.5, 32.0, 41317, 0.0},
    {2006, 1, 1, 2453736.5, 33.0, 41317, 0.0},
    {2009, 1, 1, 2454832.5, 34.0, 41317, 0.0},
    {2012, 7, 1, 2456109.5, 35.0, 41317, 0.0},
    {2015, 7, 1, 2457204.5, 36.0, 41317, 0.0},
    {2017, 1, 1, 2457754.5, 37.0, 41317, 0.0},
};

constexpr double kModifiedJulianDayOrigin = 2400000.5;

}  // namespace

double TaiMinusUtcSeconds(double utcJulianDay) {
  // The last entry that has begun; the first one before the table starts (note 2).
  const TTaiMinusUtcEntry* entry = &kEntries[0];
  for (const TTaiMinusUtcEntry& candidate : kEntries) {
    if (utcJulianDay >= candidate.julianDay) entry = &candidate;
  }
  // The rate formulas need the MJD to a day's fraction only: 1e-9 days move them 1e-12 s.
  const double mjd = utcJulianDay - kModifiedJulianDayOrigin;
  return entry->offsetSeconds + (mjd - entry->referenceMjd) * entry->ratePerDay;
}

TTaiMinusUtcTable PublishedTaiMinusUtc() {
  return TTaiMinusUtcTable{kEntries, static_cast<int>(std::size(kEntries))};
}

}  // namespace heliopos
