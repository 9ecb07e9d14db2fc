#pragma once
// "Find disc": the limb of the Sun on a photograph, found along radial profiles from a
// rough centre and fitted with the robust circle fit.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "computation/Errors.h"
#include "observing/disc/CircleFit.h"

namespace heliopos {

// An image in which no disc can be found. Messages:
//   "the image is empty"
//   "the image has no disc brighter than its background"
//   "too few points of the limb were found"
class ELimbNotFound : public Exception {
public:
  explicit ELimbNotFound(const std::string& message) : Exception(message) {}
};

// A grayscale image as a plain buffer of samples, row after row, top row first; exactly
// one of the two sample pointers is set. The buffer is the caller's and must outlive the
// call.
struct TGrayImage {
  std::size_t width = 0;
  std::size_t height = 0;
  const float* floatSamples = nullptr;          // width * height samples, or
  const std::uint16_t* wordSamples = nullptr;   // width * height samples
  double At(std::size_t x, std::size_t y) const;  // the sample as double
};

struct TDiscDetection {
  TCircle roughDisc;              // from the threshold: centroid and area
  std::vector<TImagePoint> edges; // one limb point per usable profile, pixels
  TCircleFit fit;                 // robust fit of the edges (residuals per edge point)
};

// Finds the disc.
//
// Given:   image  the samples (any scale; brighter is more light); pixel (i, j) has its
//                 centre at x = i, y = j
//          profiles  number of radial profiles, spread evenly round the rough centre
// Returned: the rough disc, the edge points and their robust fit.
// Raises:  ELimbNotFound.
// Notes:
// 1. The rough disc: the threshold halfway between the 2nd and 98th percentiles of a
//    sample of the pixels; the centroid and area of the pixels above it.
// 2. Each profile is sampled by bilinear interpolation at 0.25 px from 0.6 to 1.4 rough
//    radii, smoothed with a Gaussian of 1 px, and its edge is the steepest fall,
//    refined by a parabola through the three samples of the derivative round it. A
//    profile that leaves the image, or whose fall is less than a quarter of the
//    contrast, gives no point.
// 3. The edges are fitted robustly (FitCircleRobust), and the profiles are taken again
//    from the fitted centre, within 5 % of the radius (at least 10 px) of the fitted
//    limb, where they cross it square on; the result is the robust fit of those. A
//    prominence or a cloud edge gives outlying points, which the fit sets aside.
// 4. On a synthetic disc 2000 px across with limb darkening (u = 0.6), 2 % noise, a
//    prominence and a cloud, the centre comes out within 0.01 px and the radius within
//    0.05 px.
TDiscDetection FindDisc(const TGrayImage& image, int profiles = 720);

}  // namespace heliopos
