#pragma once
// "Find disc": the limb of the Sun on a photograph, found along radial profiles from a
// rough centre and fitted with the robust circle fit.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "computation/Errors.h"
#include "observing/disc/CircleFit.h"

namespace heliopos {

// An image in which no disc can be found. Messages:
//   "the image is empty"
//   "the image has no disc brighter than its background"
//   "too few points of the limb were found"
//   "the bright disc is about 12 px in radius, too small to be the Sun"
// and, for a fit that cannot be the Sun (CheckDisc):
//   "the fitted disc is 12.3 px in radius, too small to be the Sun"
//   "the fitted disc is 912 px in radius, larger than the image's diagonal"
//   "the fitted centre lies outside the image by more than a radius"
//   "the limb found covers only 57 degrees of arc, too little to place the disc"
//   "the limb points lie 4.2 px from a circle (rms), too far for one limb"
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
  TCircle roughDisc;              // from the threshold: a robust circle through its edge
  std::vector<TImagePoint> edges; // one limb point per usable profile, pixels
  TCircleFit fit;                 // robust fit of the edges (residuals per edge point)
  double arcDegrees = 0.0;        // the arc of the limb the inlying points cover, degrees
};

// What a disc found must be to be taken for the Sun.
inline constexpr double kSmallestDiscRadius = 20.0;   // pixels
inline constexpr double kLeastLimbArcDegrees = 90.0;  // of the limb, by its inlying points
inline constexpr double kLargestLimbResidual = 3.0;   // rms of the inlying points, pixels

// Finds the disc.
//
// Given:   image  the samples (any scale; brighter is more light); pixel (i, j) has its
//                 centre at x = i, y = j
//          profiles  number of radial profiles, spread evenly round the rough centre
// Returned: the rough disc, the edge points and their robust fit.
// Raises:  ELimbNotFound.
// Notes:
// 1. The rough disc: the threshold halfway between the 2nd and 98th percentiles of a
//    sample of the finite pixels; the robust circle through the pixels above it that
//    touch a darker pixel with data. A disc cut by the image's edge, by a cloud or by
//    missing data keeps its own centre.
// 2. Each profile is sampled by bilinear interpolation at 0.25 px from 0.7 to 1.3 rough
//    radii, smoothed with a Gaussian of 1 px, and its edge is the steepest fall,
//    refined by a parabola through the three samples of the derivative round it. Where
//    there is no data (beyond the image; NaN, infinite or BLANK pixels) the profile
//    holds its last value, so no data is never an edge; an edge needs a pixel of data
//    either side, and a fall of at least a quarter of the contrast.
// 3. The edges are fitted robustly (FitCircleRobust), and the profiles are taken again
//    from the fitted centre, within 5 % of the radius (at least 10 px) of the fitted
//    limb, where they cross it square on; the result is the robust fit of those. A
//    prominence or a cloud edge gives outlying points, which the fit sets aside.
// 4. On a synthetic disc 2000 px across with limb darkening (u = 0.6), 2 % noise, a
//    prominence and a cloud, the centre comes out within 0.01 px and the radius within
//    0.05 px.
// 5. The result is checked (CheckDisc) and refused with the reason rather than shown
//    when it cannot be the Sun; the user then clicks the limb.
TDiscDetection FindDisc(const TGrayImage& image, int profiles = 720);

// Refuses a disc that cannot be the Sun on an image of width x height pixels: a radius
// below kSmallestDiscRadius or beyond the image's diagonal, a centre outside the image
// by more than the radius, a limb arc below kLeastLimbArcDegrees, an rms residual
// beyond kLargestLimbResidual. Raises ELimbNotFound with the reason.
void CheckDisc(const TDiscDetection& detection, std::size_t width, std::size_t height);

// The arc of the limb, degrees, that the fit's inlying points cover: 360 less the widest
// gap between their directions from the centre.
double LimbArcDegrees(const TCircleFit& fit, std::span<const TImagePoint> points);

}  // namespace heliopos
