#pragma once
// A solar image flattened as heliopos-measure --flatten, the window's View › Flatten limb
// darkening and heliopos.flatten flatten it: the limb found on the image (the header's
// disc when the limb cannot be found), the quiet Sun's limb darkening fitted on it, the
// image divided by it (observing/photo/FlattenedDisc.h).

#include <cstdint>
#include <string>
#include <vector>

#include "measure/core/image/PixelImage.h"
#include "observing/photo/FlattenedDisc.h"

namespace heliopos::measure {

struct TFlattenedImage {
  TDiscCircle disc;
  std::string discFrom;               // "Find disc" or "header"
  TLimbDarkening fit;                 // in the image's units
  TNormalisedLimbDarkening profile;   // over I(1)
  std::vector<float> values;          // row 0 at the top, NaN outside the disc
};

// Raises Exception with the finder's reason when neither the limb nor the header gives
// the disc.
TFlattenedImage FlattenImage(const TPixelImage& image);

// The flattened image as the window shows it: grey 0xFFRRGGBB pixels, the quiet Sun's 1
// at 204 (80 % of white, as the PNG has it), values beyond 1.25 white, no data black.
std::vector<std::uint32_t> FlattenedPicturePixels(const TFlattenedImage& flat);

// "I(mu)/I(1) = 0.3012 + 0.9334 mu - 0.2346 mu^2", four decimals, the point as separator.
std::string ProfileText(const TNormalisedLimbDarkening& profile);

}  // namespace heliopos::measure
