#pragma once
// The time of an observation as observers write it, in the window's field, on the
// command line and in the tables, brought to the one form the ephemeris reads
// (ParseInstant's "YYYY-MM-DD HH:MM[:SS[.f]][ TT]"). Every program and every table reads
// times through this grammar, so that a time one of them takes the others take too.
//
// Accepted, with any spaces around:
//   2013-04-01 08:15            2013-04-01T08:15            2013-04-01 08:15:30.5
//   2013-4-1 8:15               (one-digit month, day and hour)
//   1.4.2013 8:15               (day first, as Czech and German yearbooks write it)
//   1. 4. 2013 8:15             (the same with the spaces of Czech typography)
//   ... followed by "UT", "UTC", "Z" (all the clock's time) or "TT" (Terrestrial Time)
//   2013-04-01                  (a date alone: 00:00 UT, with a warning)
// A time followed by another zone ("CET", "SELČ", "+01:00") is refused with a warning
// that says so: converting a local time is the observer's choice to make, not ours.

#include <string>
#include <string_view>

#include "computation/Errors.h"
#include "observing/sun/InstantText.h"

namespace heliopos {

// What a date without a time of day costs, said wherever such a time is read.
inline constexpr std::string_view kDateOnlyWarning =
    "no time of day: 00:00 UT assumed; longitudes move 13° a day";

struct TObservationTime {
  std::string instantText;  // for ParseInstant; empty when the text is empty
  bool terrestrial = false; // "TT" was given
  bool dateOnly = false;    // no time of day: 00:00 assumed
  bool otherZone = false;   // a zone other than UT/UTC/Z/TT follows the time: refused
  std::string warning;      // for the observer, empty when none
};

// Brings the text to ParseInstant's form. It never raises: a text of no known form is
// passed on as written (trimmed), so the ephemeris' own error names what is wrong.
TObservationTime ReadObservationTime(std::string_view text);

// A time given in a zone the grammar does not read. Message: the warning above.
class ETimeZoneNotRead : public Exception {
public:
  explicit ETimeZoneNotRead(const std::string& message) : Exception(message) {}
};

// Reads the text as ReadObservationTime does and gives its instant; warning (when not
// null) receives the date-only warning. Raises EInvalidTime naming the text as written,
// ETimeZoneNotRead, or ETimeOutOfRange.
TInstant ParseObservationTime(std::string_view text, std::string* warning = nullptr);

// The text a program saves for a time as typed: the ISO form "YYYY-MM-DD HH:MM[:SS.s]"
// (with " TT" where given) when the grammar reads it, else the text as typed, so that
// nothing the observer wrote is lost.
std::string SavedTimeText(std::string_view typed);

}  // namespace heliopos
