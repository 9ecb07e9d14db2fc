#include "observing/sun/ObservationTime.h"

#include <cctype>
#include <charconv>

namespace heliopos {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

bool EndsWithWord(std::string_view text, std::string_view word) {
  if (text.size() < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (std::toupper(static_cast<unsigned char>(text[text.size() - word.size() + i])) != word[i]) return false;
  }
  return true;
}

// Reads 1 to maxDigits digits at the front of text.
bool TakeNumber(std::string_view& text, std::size_t minDigits, std::size_t maxDigits, int& value) {
  std::size_t n = 0;
  while (n < text.size() && n < maxDigits + 1 && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  if (n < minDigits || n > maxDigits) return false;
  std::from_chars(text.data(), text.data() + n, value);
  text.remove_prefix(n);
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// A zone written after the time: a word of letters ("CET", "SELČ": bytes above ASCII
// too), or an offset "+01:00", "-0500", "+1".
bool IsZone(std::string_view text) {
  if (text.empty()) return false;
  if (text.front() == '+' || text.front() == '-') {
    std::size_t digits = 0;
    for (char c : text.substr(1)) {
      if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
      else if (c != ':') return false;
    }
    return digits >= 1 && digits <= 4;
  }
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (!(std::isalpha(u) || u >= 0x80 || c == '+' || c == '-' || c == ':' || std::isdigit(u))) return false;
  }
  return std::isalpha(static_cast<unsigned char>(text.front())) || static_cast<unsigned char>(text.front()) >= 0x80;
}

std::string TwoDigits(int value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

TObservationTime ReadObservationTime(std::string_view typed) {
  TObservationTime time;
  std::string_view text = Trim(typed);
  time.instantText = std::string(text);
  if (text.empty()) return time;

  // The scale after the time.
  std::string_view body = text;
  bool clockScale = false;
  if (EndsWithWord(body, "TT") && body.size() > 2 &&
      std::isspace(static_cast<unsigned char>(body[body.size() - 3]))) {
    time.terrestrial = true;
    body = Trim(body.substr(0, body.size() - 2));
  } else if (EndsWithWord(body, "UTC")) {
    clockScale = true;
    body = Trim(body.substr(0, body.size() - 3));
  } else if (EndsWithWord(body, "UT")) {
    clockScale = true;
    body = Trim(body.substr(0, body.size() - 2));
  } else if (body.back() == 'Z' || body.back() == 'z') {
    clockScale = true;
    body = body.substr(0, body.size() - 1);
  }
  // The clock's time is what a time without a scale is read as anyway; clockScale only
  // tells a second zone after it ("10:15 UTC+1") from a zone alone.

  // The date: year first with '-', or day first with '.'.
  std::string_view rest = body;
  int year = 0, month = 0, day = 0;
  std::string_view probe = rest;
  if (TakeNumber(probe, 4, 4, year) && TakeChar(probe, '-') && TakeNumber(probe, 1, 2, month) &&
      TakeChar(probe, '-') && TakeNumber(probe, 1, 2, day)) {
    rest = probe;
  } else {
    // Day first, the dots followed by a space or not: "1.4.2013", "1. 4. 2013" (as Czech
    // typography writes a date).
    const auto dot = [](std::string_view& at) {
      if (!TakeChar(at, '.')) return false;
      while (!at.empty() && at.front() == ' ') at.remove_prefix(1);
      return true;
    };
    probe = rest;
    if (!(TakeNumber(probe, 1, 2, day) && dot(probe) && TakeNumber(probe, 1, 2, month) && dot(probe) &&
          TakeNumber(probe, 4, 4, year))) {
      return time;  // no known form: the ephemeris' reader names what is wrong
    }
    rest = probe;
  }
  std::string normal = std::to_string(year) + "-" + TwoDigits(month) + "-" + TwoDigits(day);

  if (rest.empty()) {
    time.dateOnly = true;
    time.warning = std::string(kDateOnlyWarning);
  } else {
    // Date and time joined by 'T' or by spaces.
    if (rest.front() == 'T' || rest.front() == 't') {
      rest.remove_prefix(1);
    } else if (std::isspace(static_cast<unsigned char>(rest.front()))) {
      rest = Trim(rest);
    } else {
      return time;
    }
    int hour = 0, minute = 0;
    if (!(TakeNumber(rest, 1, 2, hour) && TakeChar(rest, ':') && TakeNumber(rest, 2, 2, minute))) return time;
    normal += " " + TwoDigits(hour) + ":" + TwoDigits(minute);
    if (!rest.empty() && rest.front() == ':') {
      // Seconds and their fraction as typed: the ephemeris' reader checks them.
      std::size_t n = 1;
      while (n < rest.size() && (std::isdigit(static_cast<unsigned char>(rest[n])) || rest[n] == '.')) ++n;
      normal += std::string(rest.substr(0, n));
      rest.remove_prefix(n);
    }
    if (!rest.empty()) {
      const std::string_view zone = Trim(rest);
      if (!IsZone(zone) || time.terrestrial || clockScale) return time;
      time.otherZone = true;
      time.warning = "the time zone '" + std::string(zone) +
                     "' is not read: give the time in UT (UTC, Z) or TT";
      return time;
    }
  }
  if (time.terrestrial) normal += " TT";
  time.instantText = normal;
  return time;
}

TInstant ParseObservationTime(std::string_view text, std::string* warning) {
  const TObservationTime time = ReadObservationTime(text);
  if (time.otherZone) throw ETimeZoneNotRead(time.warning);
  TInstant instant{};
  try {
    instant = ParseInstant(time.instantText);
  } catch (const EInvalidTime&) {
    throw EInvalidTime(Trim(text));  // named as written, not as brought to the reader's form
  }
  if (warning) *warning = time.dateOnly ? time.warning : std::string();
  return instant;
}

std::string SavedTimeText(std::string_view typed) {
  const TObservationTime time = ReadObservationTime(typed);
  if (time.otherZone || time.instantText.empty()) return std::string(typed);
  try {
    (void)ParseInstant(time.instantText);
  } catch (const Exception&) {
    return std::string(typed);
  }
  return time.instantText;
}

}  // namespace heliopos
