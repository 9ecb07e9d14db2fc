#pragma once
// How the values of a FITS or JPEG 2000 image are turned into grey levels. The stretch
// changes only the picture shown, never the data.

#include <cstddef>
#include <cstdint>
#include <utility>

#include "measure/core/image/PixelImage.h"

namespace heliopos::measure {

enum class TStretchCurve { Linear, Logarithmic };

struct TDisplayStretch {
  TStretchCurve curve = TStretchCurve::Linear;
  double lowPercentile = 0.5;    // values at or below this percentile are black
  double highPercentile = 99.5;  // values at or above this percentile are white
};

// The data limits at the stretch's percentiles (0 and 255 for a photograph; 0 and 1
// for an image with no finite value; a flat image gets high = low + 1).
std::pair<double, double> StretchLimits(const TPixelImage& image, const TDisplayStretch& stretch);

// The image through the stretch as 8-bit grey, row 0 at the top.
// Given:   image  with values; out  Height() rows of `stride` bytes, stride >= Width()
// Notes:   1. NaN (no data) is black. 2. The rows are shared between two threads.
void StretchToGrey(const TPixelImage& image, const TDisplayStretch& stretch, std::uint8_t* out,
                   std::size_t stride);

// The same grey levels as 32-bit pixels 0xFFgggggg, for a front end that paints 32-bit
// pictures; stride in pixels.
void StretchToGreyPixels(const TPixelImage& image, const TDisplayStretch& stretch, std::uint32_t* out,
                         std::size_t stride);

}  // namespace heliopos::measure
