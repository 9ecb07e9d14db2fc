#include "measure/core/image/ImageDimensions.h"

#include <limits>

namespace heliopos::measure {

namespace {

constexpr long long kLargestSide = 1'000'000;
// 2^28 pixels (16,384 x 16,384): four times a full-resolution HMI or AIA image and more
// than any whole-disc scan; beyond it a picture is a decompression bomb, not the Sun.
constexpr std::uint64_t kLargestPixelCount = 1ull << 28;

void CheckPixelCount(long long width, long long height) {
  if (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) > kLargestPixelCount) {
    throw EImageDimensions("the image is " + std::to_string(width) + " x " + std::to_string(height) +
                           " pixels, more than the 268,435,456 pixels (16,384 x 16,384) this program opens");
  }
}

std::string Grouped(std::uint64_t value) {
  std::string digits = std::to_string(value);
  for (std::size_t at = digits.size(); at > 3; at -= 3) digits.insert(at - 3, ",");
  return digits;
}

std::string SizeText(long long width, long long height) {
  return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

}  // namespace

std::string MegabytesText(std::uint64_t bytes) {
  const std::uint64_t mega = 1u << 20;
  return Grouped(bytes / mega + (bytes % mega != 0 ? 1 : 0)) + " MB";
}

void CheckPictureSize(long long width, long long height, int bytesPerPixel, std::uint64_t memoryLimitBytes) {
  if (width < 1 || height < 1) throw EImageDimensions("the image has no pixels");
  if (width > kLargestSide || height > kLargestSide) {
    throw EImageDimensions("the image is " + SizeText(width, height) + ", larger than any solar image");
  }
  CheckPixelCount(width, height);
  // Both sides are at most 10^6, so the product fits in 64 bits.
  const std::uint64_t bytes = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) *
                              static_cast<std::uint64_t>(bytesPerPixel);
  if (bytes > memoryLimitBytes) {
    throw EImageDimensions("the image is " + SizeText(width, height) + " (" + MegabytesText(bytes) +
                           " decoded), more than the " + MegabytesText(memoryLimitBytes) +
                           " this program can hold");
  }
}

TImagePlane CheckImageDimensions(std::span<const long long> axes, int bytesPerSample, std::uint64_t dataBytes,
                                 std::uint64_t memoryLimitBytes) {
  if (axes.size() < 2) throw EImageDimensions("the FITS file holds no image");
  for (std::size_t i = 0; i < axes.size(); ++i) {
    if (axes[i] < 1) throw EImageDimensions("NAXIS" + std::to_string(i + 1) + " is " + std::to_string(axes[i]));
  }
  if (bytesPerSample < 1 || bytesPerSample > 8) throw EImageDimensions("the FITS image has no usable pixel type");
  const long long width = axes[0];
  const long long height = axes[1];
  if (width > kLargestSide || height > kLargestSide) {
    throw EImageDimensions("the image is " + SizeText(width, height) + ", larger than any solar image");
  }
  TImagePlane plane;
  plane.width = static_cast<long>(width);
  plane.height = static_cast<long>(height);
  for (std::size_t i = 2; i < axes.size(); ++i) plane.moreThanOnePlane = plane.moreThanOnePlane || axes[i] > 1;
  const std::uint64_t pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
  const std::uint64_t declared = pixels * static_cast<std::uint64_t>(bytesPerSample);
  if (declared > dataBytes) {
    throw EImageDimensions("the header declares " + SizeText(width, height) + " (" + Grouped(declared) +
                           " bytes of data), but the file holds only " + Grouped(dataBytes));
  }
  CheckPixelCount(width, height);
  const std::uint64_t samples = pixels * sizeof(float);
  if (samples > memoryLimitBytes) {
    throw EImageDimensions("the image is " + SizeText(width, height) + " (" + MegabytesText(samples) +
                           " as samples), more than the " + MegabytesText(memoryLimitBytes) +
                           " this program can hold");
  }
  return plane;
}

}  // namespace heliopos::measure
