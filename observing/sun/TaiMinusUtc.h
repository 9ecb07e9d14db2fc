#pragma once
// TAI - UTC: how far Coordinated Universal Time, as clocks and time signals keep it, runs
// behind International Atomic Time. TT = TAI + 32.184 s.

namespace heliopos {

// One entry of the published table: from its first day on (0h UTC),
// TAI - UTC = offset + (MJD - referenceMjd) * ratePerDay seconds, MJD on UTC.
struct TTaiMinusUtcEntry {
  int year;
  int month;
  int day;
  double julianDay;     // 0h UTC of the first day, as the table prints it
  double offsetSeconds;
  double referenceMjd;
  double ratePerDay;    // seconds per day; 0 from 1972 on, when UTC keeps SI seconds
};

// TAI - UTC at a UTC instant, seconds.
// Given: utcJulianDay, Julian Day on UTC.
// Returned: the table's value for the entry in force, its rate formula applied (1961 to
// 1971), 37 s from 2017 January 1 on.
// Notes: 1. After the last entry its value holds: no leap second has been announced since.
//        2. Before the first entry (1961 January 1) its formula is extended back: UTC of
//           1960 ran at the same frequency offset (-150e-10) as in 1961, and the extension
//           gives 0.95 s at 1960 January 1, with TT - UTC 33.13 s against an observed Delta T
//           of 33.15 s. Earlier days are UT, not UTC: see TerrestrialJulianDay.
//        3. A UTC Julian Day counts days of 86400 UTC seconds; a positive leap second is
//           the last second of its day and shares its Julian Day with the next day's first.
double TaiMinusUtcSeconds(double utcJulianDay);

// The published entries, oldest first, for the tests.
struct TTaiMinusUtcTable {
  const TTaiMinusUtcEntry* entries;
  int count;
};
TTaiMinusUtcTable PublishedTaiMinusUtc();

}  // namespace heliopos
