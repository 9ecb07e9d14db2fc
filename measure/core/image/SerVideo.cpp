#include "measure/core/image/SerVideo.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "measure/core/image/DecodeBudget.h"
#include "measure/core/image/ImageLoadError.h"
#include "observing/sun/InstantText.h"

namespace heliopos::measure {

namespace {

constexpr std::size_t kHeaderBytes = 178;
constexpr int kLargestSide = 1 << 16;
// 0001-01-01 0h, Julian Day; ticks a day.
constexpr double kTicksEpochJulianDay = 1721425.5;
constexpr double kTicksPerDay = 864e9;

std::int32_t Int32(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint32_t v = 0;
  for (int k = 3; k >= 0; --k) v = v << 8 | b[at + static_cast<std::size_t>(k)];
  return static_cast<std::int32_t>(v);
}

std::int64_t Int64(const std::vector<std::uint8_t>& b, std::size_t at) {
  std::uint64_t v = 0;
  for (int k = 7; k >= 0; --k) v = v << 8 | b[at + static_cast<std::size_t>(k)];
  return static_cast<std::int64_t>(v);
}

// A text field: up to its first NUL, trailing blanks removed, bytes outside printable
// ASCII as '?', so that a card never carries a quote's end or a control character.
std::string Text(const std::vector<std::uint8_t>& b, std::size_t at, std::size_t length) {
  std::string text;
  for (std::size_t k = 0; k < length && b[at + k] != 0; ++k) {
    const std::uint8_t c = b[at + k];
    text += c >= 32 && c < 127 && c != '\'' ? static_cast<char>(c) : '?';
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

bool KnownColour(int id) { return id == 0 || (id >= 8 && id <= 11) || (id >= 16 && id <= 19) || id == 100 || id == 101; }

}  // namespace

bool IsSerFile(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 14 && std::memcmp(bytes.data(), "LUCAM-RECORDER", 14) == 0;
}

std::string TimeTextFromTicks(std::int64_t ticks) {
  if (ticks <= 0) return {};
  const double julianDay = kTicksEpochJulianDay + static_cast<double>(ticks) / kTicksPerDay;
  if (!(julianDay >= kFirstJulianDay && julianDay < kEndJulianDay)) return {};
  // The seconds to the millisecond: the day and time to the second, then the fraction.
  const std::int64_t ticksPerSecond = 10'000'000;
  const std::int64_t whole = ticks / ticksPerSecond;
  const auto millis = static_cast<int>((ticks % ticksPerSecond) / 10'000);
  const double secondStart = kTicksEpochJulianDay + static_cast<double>(whole) / 86400.0;
  std::string text = TimeTextFromJulianDay(secondStart, true);
  char fraction[8];
  std::snprintf(fraction, sizeof fraction, ".%03d", millis);
  return text + fraction;
}

TSerHeader ReadSerHeader(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  if (!IsSerFile(bytes)) throw EImageLoadError(fileName, "not a SER file");
  if (bytes.size() < kHeaderBytes) throw EImageLoadError(fileName, "the SER header is cut short");
  TSerHeader h;
  h.colourId = Int32(bytes, 18);
  h.littleEndian = Int32(bytes, 22) != 0;
  h.width = Int32(bytes, 26);
  h.height = Int32(bytes, 30);
  h.bitsPerSample = Int32(bytes, 34);
  h.frameCount = Int32(bytes, 38);
  const auto refuse = [&](const char* field, std::int64_t value, const char* why) {
    throw EImageLoadError(fileName, "the SER file's " + std::string(field) + " " + std::to_string(value) + " " + why);
  };
  if (!KnownColour(h.colourId)) refuse("ColorID", h.colourId, "is none the format has");
  if (h.bitsPerSample < 1 || h.bitsPerSample > 16) refuse("PixelDepthPerPlane", h.bitsPerSample, "is not 1 to 16 bits");
  if (h.width < 1 || h.width > kLargestSide) refuse("ImageWidth", h.width, "is not 1 to 65536 pixels");
  if (h.height < 1 || h.height > kLargestSide) refuse("ImageHeight", h.height, "is not 1 to 65536 pixels");
  if (h.frameCount < 1) refuse("FrameCount", h.frameCount, "holds no frame");
  h.planes = h.colourId >= 100 ? 3 : 1;
  h.observer = Text(bytes, 42, 40);
  h.instrument = Text(bytes, 82, 40);
  h.telescope = Text(bytes, 122, 40);
  h.startUtcTicks = Int64(bytes, 170);
  const std::uint64_t frameBytes = std::uint64_t(h.width) * std::uint64_t(h.height) * std::uint64_t(h.planes) *
                                   (h.bitsPerSample > 8 ? 2u : 1u);
  const std::uint64_t available = bytes.size() - kHeaderBytes;
  if (frameBytes * std::uint64_t(h.frameCount) > available) {
    throw EImageLoadError(fileName, "the SER file holds " + std::to_string(h.frameCount) + " frames of " +
                                        std::to_string(h.width) + " x " + std::to_string(h.height) +
                                        " but is cut short after " + std::to_string(available / frameBytes));
  }
  const std::uint64_t trailerAt = kHeaderBytes + frameBytes * std::uint64_t(h.frameCount);
  if (bytes.size() - trailerAt >= 8 * std::uint64_t(h.frameCount)) {
    for (int k = 0; k < h.frameCount; ++k) h.frameTicks.push_back(Int64(bytes, trailerAt + 8 * std::size_t(k)));
  }
  return h;
}

TPixelImage ReadSerImage(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                         std::optional<int> frame, std::uint64_t memoryLimit) {
  const TSerHeader h = ReadSerHeader(fileName, bytes);
  if (frame && (*frame < 0 || *frame >= h.frameCount)) {
    throw EImageLoadError(fileName, "the SER file has no frame " + std::to_string(*frame + 1) + " (it holds " +
                                        std::to_string(h.frameCount) + ")");
  }
  const std::size_t pixels = std::size_t(h.width) * std::size_t(h.height);
  // The mean is summed in doubles beside the samples.
  TDecodeReservation reservation(fileName, pixels * (sizeof(float) + (frame ? 0 : sizeof(double))), memoryLimit);
  const std::size_t bytesPerSample = h.bitsPerSample > 8 ? 2 : 1;
  const std::size_t frameBytes = pixels * std::size_t(h.planes) * bytesPerSample;
  const auto sample = [&](const std::uint8_t* p) -> double {
    if (bytesPerSample == 1) return p[0];
    return h.littleEndian ? p[0] | p[1] << 8 : p[0] << 8 | p[1];
  };
  const auto value = [&](const std::uint8_t* p) -> double {
    if (h.planes == 1) return sample(p);
    const double first = sample(p), second = sample(p + bytesPerSample), third = sample(p + 2 * bytesPerSample);
    const double r = h.colourId == 100 ? first : third, b = h.colourId == 100 ? third : first;
    return (11 * r + 16 * second + 5 * b) / 32;
  };
  TSampleArray samples = AllocateSamples(pixels);
  const int first = frame.value_or(0), last = frame.value_or(h.frameCount - 1);
  std::vector<double> sum(frame ? 0 : pixels, 0.0);
  for (int f = first; f <= last; ++f) {
    const std::uint8_t* data = bytes.data() + kHeaderBytes + std::size_t(f) * frameBytes;
    const std::size_t step = std::size_t(h.planes) * bytesPerSample;
    if (frame) {
      for (std::size_t k = 0; k < pixels; ++k) samples.get()[k] = static_cast<float>(value(data + k * step));
    } else {
      for (std::size_t k = 0; k < pixels; ++k) sum[k] += value(data + k * step);
    }
  }
  if (!frame) {
    for (std::size_t k = 0; k < pixels; ++k) samples.get()[k] = static_cast<float>(sum[k] / h.frameCount);
  }
  TPixelImage image = TPixelImage::FromSamples(h.width, h.height, std::move(samples), TImageKind::SerVideo);
  std::int64_t ticks = h.startUtcTicks;
  if (!h.frameTicks.empty()) {
    // The halves summed, so that no pair of stamps (a damaged trailer's too) overflows.
    const std::int64_t start = h.frameTicks.front(), end = h.frameTicks.back();
    ticks = frame ? h.frameTicks[std::size_t(*frame)] : start / 2 + end / 2 + (start % 2 + end % 2) / 2;
  }
  image.time.text = TimeTextFromTicks(ticks);
  if (image.time.text.empty() && ticks != 0) image.time.warning = "the SER file's time is not a moment of 1800-2200";
  for (const auto& [keyword, text] : {std::pair{"OBSERVER", h.observer}, std::pair{"INSTRUME", h.instrument},
                                      std::pair{"TELESCOP", h.telescope}}) {
    if (!text.empty()) image.cards.push_back({keyword, "'" + text + "'"});
  }
  return image;
}

}  // namespace heliopos::measure
