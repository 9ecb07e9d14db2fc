#include "observing/photo/FlattenedDisc.h"

#include <cmath>
#include <limits>

namespace heliopos {

TNormalisedLimbDarkening Normalised(const TLimbDarkening& fit) {
  TNormalisedLimbDarkening n;
  const double centre = fit.At(1.0);
  if (!(centre > 0) || !std::isfinite(centre)) return n;
  n.centreIntensity = centre;
  for (std::size_t k = 0; k < 3; ++k) n.a[k] = fit.coefficients[k] / centre;
  return n;
}

std::vector<float> FlattenedDisc(const TPhotoImage& image, const TDiscCircle& disc, const TLimbDarkening& fit) {
  const float blank = std::numeric_limits<float>::quiet_NaN();
  std::vector<float> out(image.width * image.height, blank);
  if (!image.samples || !(disc.radius > 0)) return out;
  const double r2 = disc.radius * disc.radius;
  for (std::size_t y = 0; y < image.height; ++y) {
    const double dy = static_cast<double>(y) + 0.5 - disc.centreY;
    if (dy * dy >= r2) continue;
    const float* in = image.samples + y * image.width;
    float* row = out.data() + y * image.width;
    for (std::size_t x = 0; x < image.width; ++x) {
      const double dx = static_cast<double>(x) + 0.5 - disc.centreX;
      const double d2 = dx * dx + dy * dy;
      if (d2 >= r2 || !std::isfinite(in[x])) continue;
      const double quiet = fit.At(std::sqrt(1.0 - d2 / r2));
      if (quiet > 0) row[x] = static_cast<float>(in[x] / quiet);
    }
  }
  return out;
}

}  // namespace heliopos
