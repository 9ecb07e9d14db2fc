#pragma once
// The quiet Sun's brightness across the disc of a white-light image: a fit of the
// intensity against mu, the cosine of the angle between the line of sight and the
// normal to the surface, so that spots are found against the photosphere around them
// and not against the disc centre's brightness.
//
// Reference: A. N. Cox (ed.), Allen's Astrophysical Quantities, 4th ed. (2000), 14.7
// (limb darkening, I(mu) / I(1) as a polynomial in mu); D. F. Neckel and H. Labs,
// Solar Physics 153, 91 (1994).

#include <array>
#include <cstddef>

namespace heliopos {

// A grey image as a plain buffer of samples, row after row, top row first; NaN and
// infinite samples are no data. Pixel (i, j) has its centre at (i + 0.5, j + 0.5).
struct TPhotoImage {
  std::size_t width = 0;
  std::size_t height = 0;
  const float* samples = nullptr;
};

// The disc on the image: centre and radius in pixels of the picture shown.
struct TDiscCircle {
  double centreX = 0;
  double centreY = 0;
  double radius = 0;
};

// I(mu) = c0 + c1 mu + c2 mu^2, in the image's own units.
struct TLimbDarkening {
  std::array<double, 3> coefficients{};
  double At(double mu) const { return coefficients[0] + mu * (coefficients[1] + mu * coefficients[2]); }
};

// Fits the quiet Sun.
//
// Given:   image, disc
// Returned: the quadratic in mu, least squares over about 200,000 pixels spread evenly
//          over the disc within 0.97 radii.
// Notes:   1. Three rounds: pixels more than 8 % below the fit (spots, pores) or 8 %
//          above it (faculae) are left out of the next. 2. Raises nothing; a disc with
//          fewer than 100 usable pixels gives a flat fit at their mean (or 1).
TLimbDarkening FitLimbDarkening(const TPhotoImage& image, const TDiscCircle& disc);

}  // namespace heliopos
