#include "measure/core/image/PixelImage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace heliopos::measure {

TPixelImage TPixelImage::FromSamples(int width, int height, TSampleArray values, TImageKind kind) {
  TPixelImage image;
  image.width_ = width;
  image.height_ = height;
  image.kind_ = kind;
  image.values_ = std::move(values);
  return image;
}

TPixelImage TPixelImage::FromValues(int width, int height, const std::vector<float>& values) {
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  TSampleArray samples = AllocateSamples(count);
  std::fill(samples.get(), samples.get() + count, std::numeric_limits<float>::quiet_NaN());
  std::copy_n(values.begin(), std::min(count, values.size()), samples.get());
  return FromSamples(width, height, std::move(samples), TImageKind::Fits);
}

TPixelImage TPixelImage::FromColour(int width, int height, TPixelArray pixels) {
  TPixelImage image;
  image.width_ = width;
  image.height_ = height;
  image.kind_ = TImageKind::Photograph;
  image.colour_ = std::move(pixels);
  return image;
}

const std::vector<float>& TPixelImage::SortedSample() const {
  static const std::vector<float> none;
  if (!sorted_) return none;  // an image moved from
  std::call_once(sorted_->taken, [this] { SampleForPercentiles(); });
  return sorted_->values;
}

void TPixelImage::SampleForPercentiles() const {
  // About a million evenly spread values give every percentile to better than 0.001 of
  // the range, in a fraction of the time a sort of all 64 million would take.
  const std::size_t count = PixelCount();
  const std::size_t step = std::max<std::size_t>(1, count / 1'000'000);
  std::vector<float>& sorted = sorted_->values;
  if (!values_) return;
  sorted.reserve(count / step + 1);
  for (std::size_t i = 0; i < count; i += step) {
    if (std::isfinite(values_[i])) sorted.push_back(values_[i]);
  }
  std::sort(sorted.begin(), sorted.end());
}

double TPixelImage::Value(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return std::numeric_limits<double>::quiet_NaN();
  const std::size_t at = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  if (values_) return values_[at];
  return GreyOf(colour_[at]);
}

std::vector<float> TPixelImage::Luminance() const {
  const std::size_t count = PixelCount();
  if (values_) return std::vector<float>(values_.get(), values_.get() + count);
  std::vector<float> luminance(count);
  for (std::size_t i = 0; i < count; ++i) luminance[i] = static_cast<float>(GreyOf(colour_[i]));
  return luminance;
}

}  // namespace heliopos::measure
