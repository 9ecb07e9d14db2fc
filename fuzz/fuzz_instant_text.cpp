// libFuzzer target over the time parser. The input is one time text, any bytes. Every
// input must either give an instant inside 1800-2200 on the scale its text names, whose
// orientation is finite and in range, or raise EInvalidTime quoting the text (at most 40
// UTF-8 characters, never half of one) or ETimeOutOfRange naming the date; anything else
// (another exception, a wrong message, a sanitizer report) aborts the run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "computation/Errors.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"

namespace {

[[noreturn]] void Fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "fuzz_instant_text: %s: [%.*s]\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

constexpr std::string_view kExpected = " is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])";
constexpr std::string_view kOutside = " is outside the years 1800-2200";

// The text as the message must quote it: its first 40 characters, a character being a
// lead byte with the continuation bytes (10xxxxxx) after it, then "..." when cut.
std::string ExpectedQuote(std::string_view text) {
  std::size_t shownBytes = text.size();
  std::size_t characters = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (characters == 40) {
      shownBytes = i;
      break;
    }
    ++characters;
  }
  std::string quoted = "'";
  quoted += text.substr(0, shownBytes);
  if (shownBytes < text.size()) quoted += "...";
  return quoted + "'";
}

int Digits(std::string_view text, std::size_t at, std::size_t count) {
  int value = 0;
  for (std::size_t i = at; i < at + count; ++i) value = value * 10 + (text[i] - '0');
  return value;
}

// A text that parsed, or failed only on its range, starts with a valid "YYYY-MM-DD": the
// Julian Day of that date's 0h.
double DateOf(std::string_view text) {
  if (text.size() < 10) Fail("accepted text without a date", text);
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (text[i] < '0' || text[i] > '9') Fail("accepted text without a date", text);
  }
  return heliopos::JulianDayFromDate(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const heliopos::TInstant instant = heliopos::ParseInstant(text);
    if (!(instant.julianDay >= heliopos::kFirstJulianDay && instant.julianDay < heliopos::kEndJulianDay)) {
      Fail("instant outside 1800-2200", text);
    }
    // The time of day adds less than a day to the date's 0h (a time within 40 us of
    // midnight may round to it).
    const double day = DateOf(text);
    if (!(instant.julianDay >= day && instant.julianDay <= day + 1.0)) Fail("instant off its date", text);
    const bool terrestrial = text.ends_with(" TT");
    const heliopos::TTimeScale expected =
        terrestrial ? heliopos::TTimeScale::TT : heliopos::CivilTimeScaleAt(instant.julianDay);
    if (instant.scale != expected) Fail("wrong time scale", text);

    const heliopos::TSolarOrientation sun = heliopos::SolarOrientationAt(instant);
    if (!(std::fabs(sun.P) <= 26.65 && std::fabs(sun.B0) <= 7.3 && sun.L0 >= 0.0 && sun.L0 < 360.0 &&
          std::isfinite(sun.carringtonRotation) && sun.semiDiameterArcmin > 15.0 &&
          sun.semiDiameterArcmin < 17.0)) {
      Fail("orientation out of range", text);
    }
  } catch (const heliopos::EInvalidTime& error) {
    if (error.Message() != ExpectedQuote(text) + std::string(kExpected)) {
      Fail("invalid-time message", error.Message());
    }
  } catch (const heliopos::ETimeOutOfRange& error) {
    // The range is checked on the date as written, so the message names that date, even
    // where the time rounds up to the next day's midnight.
    const double day = DateOf(text);
    const std::string message = error.Message();
    if (message != heliopos::DateTextFromJulianDay(day) + std::string(kOutside)) {
      Fail("out-of-range message", message);
    }
  } catch (const heliopos::Exception& error) {
    Fail("unexpected error class", error.Message());
  }
  return 0;
}
