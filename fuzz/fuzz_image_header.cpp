// libFuzzer target over the FITS header keywords the measuring program interprets (the
// dates, the solar and WCS keywords) and the image dimensions check. The input is a
// header as text, one card a line, "KEYWORD= value"; its first line gives NAXIS1..n,
// BITPIX's byte count and the data bytes the file would hold. Every input must give a
// header whose parts are each either absent or sound (a finite centre, a positive finite
// radius, north in [0, 360), a time ParseInstant reads back), and a dimensions check that
// either refuses with EImageDimensions or accepts only what the data and the memory
// hold; anything else (another exception, a sanitizer report) aborts the run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "computation/Errors.h"
#include "measure/core/image/ImageDimensions.h"
#include "observing/disc/SolarImageHeader.h"
#include "observing/sun/InstantText.h"

namespace {

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_image_header: %s: [%s]\n", what, detail.c_str());
  std::abort();
}

std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.emplace_back(text.substr(start, end == std::string_view::npos ? text.size() - start : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return lines;
}

// "axis axis ... / bytesPerSample / dataBytes": numbers separated by blanks and slashes.
std::vector<long long> Numbers(const std::string& line) {
  std::vector<long long> numbers;
  long long value = 0;
  bool inNumber = false;
  bool negative = false;
  for (char c : line) {
    if (c >= '0' && c <= '9') {
      if (value < 1'000'000'000'000LL) value = value * 10 + (c - '0');
      inNumber = true;
    } else if (c == '-' && !inNumber) {
      negative = true;
    } else {
      if (inNumber) numbers.push_back(negative ? -value : value);
      value = 0;
      inNumber = false;
      negative = false;
    }
  }
  if (inNumber) numbers.push_back(negative ? -value : value);
  return numbers;
}

void CheckDimensions(const std::vector<long long>& numbers) {
  if (numbers.size() < 3) return;
  const std::vector<long long> axes(numbers.begin(), numbers.end() - 2);
  const int bytesPerSample = static_cast<int>(numbers[numbers.size() - 2] % 16);
  const auto dataBytes = static_cast<std::uint64_t>(numbers.back() < 0 ? 0 : numbers.back());
  constexpr std::uint64_t kLimit = 1ull << 30;
  try {
    const heliopos::measure::TImagePlane plane =
        heliopos::measure::CheckImageDimensions(axes, bytesPerSample, dataBytes, kLimit);
    const auto pixels = static_cast<std::uint64_t>(plane.width) * static_cast<std::uint64_t>(plane.height);
    if (plane.width != axes[0] || plane.height != axes[1]) Fail("the plane is not the first two axes", "");
    if (pixels * static_cast<std::uint64_t>(bytesPerSample) > dataBytes) Fail("accepted beyond the data", "");
    if (pixels * 4 > kLimit) Fail("accepted beyond the memory", "");
  } catch (const heliopos::measure::EImageDimensions& error) {
    if (error.Message().empty()) Fail("a refusal without a reason", "");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 20000) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> lines = Lines(text);
  const std::vector<long long> numbers = Numbers(lines.front());
  CheckDimensions(numbers);

  std::vector<heliopos::THeaderCard> cards;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::size_t equals = lines[i].find('=');
    if (equals == std::string::npos) continue;
    cards.push_back({lines[i].substr(0, equals), lines[i].substr(equals + 1)});
  }
  const long width = numbers.size() > 0 ? static_cast<long>(numbers[0] % 100000) : 100;
  const long height = numbers.size() > 1 ? static_cast<long>(numbers[1] % 100000) : 100;
  const heliopos::TSolarImageHeader header = heliopos::InterpretSolarImageHeader(cards, width, height);
  if (header.centreX.has_value() != header.centreY.has_value()) Fail("half a centre", std::string(text));
  if (header.centreX && !(std::isfinite(*header.centreX) && std::isfinite(*header.centreY))) {
    Fail("a centre that is not finite", std::string(text));
  }
  if (header.radius && !(std::isfinite(*header.radius) && *header.radius > 0)) {
    Fail("a radius that is not positive and finite", std::string(text));
  }
  if (header.solarNorthAngle && !(*header.solarNorthAngle >= 0 && *header.solarNorthAngle < 360)) {
    Fail("north outside [0, 360)", std::string(text));
  }
  if (header.observerCarringtonLongitude &&
      !(*header.observerCarringtonLongitude >= 0 && *header.observerCarringtonLongitude < 360)) {
    Fail("L0 outside [0, 360)", std::string(text));
  }
  if (!header.time.text.empty()) {
    if (!header.time.warning.empty()) Fail("a time with a warning", std::string(text));
    try {
      (void)heliopos::ParseInstant(header.time.text);
    } catch (const heliopos::Exception&) {
      Fail("a time ParseInstant refuses", header.time.text);
    }
  }
  return 0;
}
