#pragma once
// The time field as observers type it, brought to the form the ephemeris reads.
//
// Accepted, with any spaces around:
//   2013-04-01 08:15            2013-04-01T08:15            2013-04-01 08:15:30.5
//   2013-4-1 8:15               (one-digit month, day and hour)
//   1.4.2013 8:15               (day first, as Czech and German yearbooks write it)
//   ... followed by "UT", "UTC", "Z" (all the clock's time) or "TT" (Terrestrial Time)
//   2013-04-01                  (a date alone: 00:00 UT, with a warning)

#include <string>
#include <string_view>

namespace heliopos::measure {

struct TObserverTime {
  std::string instantText;  // for ParseInstant; empty when the field is empty
  bool terrestrial = false; // "TT" was given
  bool dateOnly = false;    // no time of day: 00:00 assumed
  std::string warning;      // for the field, empty when none
};

// Brings the field to ParseInstant's form. It never raises: a text of no known form is
// passed on as typed (trimmed), so the ephemeris' own error names what is wrong.
TObserverTime ReadObserverTime(std::string_view text);

}  // namespace heliopos::measure
