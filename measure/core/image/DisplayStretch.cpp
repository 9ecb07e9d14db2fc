#include "measure/core/image/DisplayStretch.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <thread>

namespace heliopos::measure {

namespace {

// Runs body(firstRow, endRow) over the rows in two halves at once: the machine's two
// cores halve the time a large image takes to turn into a picture.
template <typename TBody>
void ForRowsInParallel(int rows, TBody body) {
  const int middle = rows / 2;
  std::thread second([&] { body(middle, rows); });
  body(0, middle);
  second.join();
}

constexpr int kSteps = 4096;

// One grey level per step of a table of 4096 over [low, high]: one multiplication and
// one look-up per pixel, whichever the curve.
template <typename TPixel, typename TMake>
void Stretch(const TPixelImage& image, const TDisplayStretch& stretch, TPixel* out, std::size_t stride,
             TMake make) {
  const auto [low, high] = StretchLimits(image, stretch);
  std::array<TPixel, kSteps + 1> level{};
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    const double shown = stretch.curve == TStretchCurve::Logarithmic ? std::log1p(1000.0 * t) / std::log1p(1000.0) : t;
    level[static_cast<std::size_t>(i)] = make(static_cast<std::uint8_t>(std::lround(255.0 * shown)));
  }
  // Single precision is ample for choosing one of 4096 levels.
  const auto scale = static_cast<float>(kSteps / (high - low));
  const auto offset = static_cast<float>(low);
  const int width = image.Width();
  const float* values = image.Values();
  ForRowsInParallel(image.Height(), [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const float* in = values + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
      TPixel* row = out + static_cast<std::size_t>(y) * stride;
      for (int x = 0; x < width; ++x) {
        const float t = (in[x] - offset) * scale;
        // NaN (no data) fails both comparisons and is shown black.
        const int index = t > 0.0f ? (t < static_cast<float>(kSteps) ? static_cast<int>(t) : kSteps) : 0;
        row[x] = level[static_cast<std::size_t>(index)];
      }
    }
  });
}

}  // namespace

std::pair<double, double> StretchLimits(const TPixelImage& image, const TDisplayStretch& stretch) {
  if (!image.HasValues()) return {0.0, 255.0};
  const std::vector<float>& sorted = image.SortedSample();
  if (sorted.empty()) return {0.0, 1.0};
  auto at = [&sorted](double percentile) {
    const double clamped = std::clamp(percentile, 0.0, 100.0) / 100.0;
    const auto index = static_cast<std::size_t>(std::lround(clamped * static_cast<double>(sorted.size() - 1)));
    return static_cast<double>(sorted[index]);
  };
  const double low = at(stretch.lowPercentile);
  double high = at(stretch.highPercentile);
  if (!(high > low)) high = low + 1.0;  // a flat image stays black, not a division by zero
  return {low, high};
}

void StretchToGrey(const TPixelImage& image, const TDisplayStretch& stretch, std::uint8_t* out, std::size_t stride) {
  Stretch(image, stretch, out, stride, [](std::uint8_t grey) { return grey; });
}

void StretchToGreyPixels(const TPixelImage& image, const TDisplayStretch& stretch, std::uint32_t* out,
                         std::size_t stride) {
  Stretch(image, stretch, out, stride, [](std::uint8_t grey) {
    const std::uint32_t g = grey;
    return 0xff000000u | (g << 16) | (g << 8) | g;
  });
}

}  // namespace heliopos::measure
