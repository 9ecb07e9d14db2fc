#pragma once
// The observer's profile: who he is, his stations' numbers in each network, his
// instrument and personal factor, and for a station the numbered list of its observers.
// One small text file of settings that both windows and heliopos-cli read, so that a
// report never asks again for what the observer told once.
//
// The file: UTF-8, one "key = value" a line; '#' starts a comment line; keys in any
// order; "address" and "observer" may repeat, every other key is given once.
//   name = Jan Novák                 the observer's name, as the report's header shows it
//   code = LUMA                      his observer code (the AAVSO's, and the day tables')
//   address = Hvězdárna 12           a line of his address (repeat for more lines)
//   station.ceslopol = 097           the station's number in the ČESLOPOL network
//   station.baa = ...                (any network: station.NETWORK)
//   aperture = 80                    mm
//   focal_length = 1200              mm
//   filter = Baader AstroSolar       as he writes it
//   method = projection              projection or direct
//   k = 0.6                          his personal reduction factor
//   site = 50.0755,14.4378,240       where the station observes: degrees (east positive), metres
//   observer = 1 LUMA Ada Lumen      the station's observers: number, code, name

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "errors/Errors.h"
#include "observing/site/ObservingSite.h"

namespace heliopos {

// A profile that cannot be read; the message names the line.
class EProfileError : public Exception {
public:
  explicit EProfileError(const std::string& message) : Exception(message) {}
};

struct TStationObserver {
  int number = 0;      // the observer's number in the station's list (Č.Poz.)
  std::string code;    // his observer code, as his days carry it
  std::string name;
  bool operator==(const TStationObserver&) const = default;
};

struct TStationNumber {
  std::string network;  // "ceslopol", "baa", ...
  std::string number;   // as the network gives it ("097": leading zeros kept)
  bool operator==(const TStationNumber&) const = default;
};

enum class TObservingMethod { Unknown, Projection, Direct };

struct TObserverProfile {
  std::string name;
  std::string code;
  std::vector<std::string> address;  // lines
  std::vector<TStationNumber> stations;
  std::optional<double> apertureMm;
  std::optional<double> focalLengthMm;
  std::string filter;
  TObservingMethod method = TObservingMethod::Unknown;
  std::optional<double> k;
  std::optional<TSite> site;
  std::vector<TStationObserver> observers;  // in the order given
  bool operator==(const TObserverProfile&) const = default;
};

// The personal reduction factor k an observer can have: more than 0 and at most this.
// Published factors lie between about 0.3 and 2; 10 leaves room for any honest one, and
// keeps k R a number every report can write.
inline constexpr double kLargestPersonalFactor = 10.0;

// Why k cannot be a personal factor ("20 is not a personal reduction factor, which is
// more than 0 and at most 10"), empty when it can.
std::string PersonalFactorProblem(double k);

// The longest observer code taken: the networks' codes are a few letters (the AAVSO's
// four or five).
inline constexpr std::size_t kLongestObserverCode = 16;

// Why the text cannot be an observer code, empty when it can: a code is 1 to
// kLongestObserverCode ASCII letters and digits, with '-', '_' or '.' between them. It
// names a report's file and stands in every row, where a separator, a quote, a space or
// a letter outside ASCII would move the fields or the file.
std::string ObserverCodeProblem(std::string_view code);

// Reads a profile's text. Raises EProfileError for a line that is no "key = value", an
// unknown key, a key given twice, a number that does not read, a k outside its range
// (PersonalFactorProblem), a method other than projection or direct, an observer line
// without a whole number and a code, or a value holding a control character (a line
// break, a bare CR, a tab inside it: each would split or shift a report's rows).
TObserverProfile ReadObserverProfile(std::string_view text);

// Sets one value as a line of the file would ("k", "0.6"): the command line's
// overrides. An "address" or "observer" adds to the list. Raises EProfileError as
// ReadObserverProfile does.
void SetProfileValue(TObserverProfile& profile, std::string_view key, std::string_view value);

// The profile's text, which ReadObserverProfile reads back to the same profile.
std::string ObserverProfileText(const TObserverProfile& profile);

// The station's number in a network, empty when the profile has none.
std::string StationNumber(const TObserverProfile& profile, std::string_view network);

// The observer of a day: the one in the list whose code is the day's code, or, for a day
// without a code, the profile's own code; nullopt when the list has no such observer.
std::optional<TStationObserver> ObserverOfDay(const TObserverProfile& profile,
                                              std::string_view dayCode);

// The instrument as one line: "80/1200 mm, projection, Baader AstroSolar"; empty
// without any of its values.
std::string InstrumentText(const TObserverProfile& profile);

// Where the profile lives when no --profile is given: on Windows
// %APPDATA%\heliopos\observer.ini, elsewhere $XDG_CONFIG_HOME/heliopos/observer.ini or
// ~/.config/heliopos/observer.ini; empty when the environment names no such folder.
std::string DefaultProfilePath();

}  // namespace heliopos
