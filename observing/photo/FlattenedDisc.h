#pragma once
// The disc flattened: a white-light image divided by its fitted limb darkening, so that
// the quiet photosphere is 1 everywhere on the disc and spots and faculae stand out at
// their contrast, I / I_quiet(mu); outside the disc there is no data.
//
// Reference: A. N. Cox (ed.), Allen's Astrophysical Quantities, 4th ed. (2000), 14.7.

#include <vector>

#include "observing/photo/LimbDarkening.h"

namespace heliopos {

// The limb darkening normalised to the disc centre: I(mu) / I(1) = a0 + a1 mu + a2 mu^2,
// a0 + a1 + a2 = 1; and I(1) in the image's units.
struct TNormalisedLimbDarkening {
  double centreIntensity = 1;   // I(1)
  std::array<double, 3> a{1, 0, 0};
};
// Given: the fit. Returned: its coefficients over I(1); centre 1 and a flat law when
// I(1) is not positive (no disc light to normalise by).
TNormalisedLimbDarkening Normalised(const TLimbDarkening& fit);

// The flattened image.
// Given:   image, disc  as FitLimbDarkening takes them; fit  the quiet Sun's profile there
// Returned: width * height samples, row after row as the image's: each pixel whose centre
//          lies inside the disc divided by fit.At(mu) at that centre
//          (mu = sqrt(1 - (r / R)^2)); NaN outside the disc, where the image has no data,
//          and where the profile is not positive (at the extreme limb of a poor fit).
std::vector<float> FlattenedDisc(const TPhotoImage& image, const TDiscCircle& disc, const TLimbDarkening& fit);

}  // namespace heliopos
