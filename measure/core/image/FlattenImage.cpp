#include "measure/core/image/FlattenImage.h"

#include <algorithm>
#include <cmath>

#include "observing/disc/LimbDetection.h"
#include "observing/tables/FixedText.h"

namespace heliopos::measure {

TFlattenedImage FlattenImage(const TPixelImage& image) {
  TFlattenedImage flat;
  const std::vector<float> luminance = image.Luminance();
  TGrayImage gray{static_cast<std::size_t>(image.Width()), static_cast<std::size_t>(image.Height())};
  gray.floatSamples = luminance.data();
  try {
    const TDiscDetection found = FindDisc(gray);
    flat.disc = {found.fit.circle.centreX, found.fit.circle.centreY, found.fit.circle.radius};
    flat.discFrom = "Find disc";
  } catch (const Exception&) {
    const TSolarImageHeader& header = image.header;
    if (!header.centreX || !header.centreY || !header.radius || !header.discRefusal.empty()) throw;
    flat.disc = {*header.centreX, *header.centreY, *header.radius};
    flat.discFrom = "header";
  }
  const TPhotoImage photo{gray.width, gray.height, luminance.data()};
  flat.fit = FitLimbDarkening(photo, flat.disc);
  flat.profile = Normalised(flat.fit);
  flat.values = FlattenedDisc(photo, flat.disc, flat.fit);
  return flat;
}

std::vector<std::uint32_t> FlattenedPicturePixels(const TFlattenedImage& flat) {
  std::vector<std::uint32_t> pixels(flat.values.size(), 0xFF000000u);
  for (std::size_t k = 0; k < flat.values.size(); ++k) {
    const float v = flat.values[k];
    if (std::isnan(v)) continue;
    const auto grey = static_cast<std::uint32_t>(std::lround(std::clamp(v / 1.25, 0.0, 1.0) * 255.0));
    pixels[k] = 0xFF000000u | grey << 16 | grey << 8 | grey;
  }
  return pixels;
}

std::string ProfileText(const TNormalisedLimbDarkening& profile) {
  const auto term = [](double value, const char* power) {
    return std::string(value < 0 ? " - " : " + ") + NumberToFixedText(std::abs(value), 4, '.') + power;
  };
  return "I(mu)/I(1) = " + NumberToFixedText(profile.a[0], 4, '.') + term(profile.a[1], " mu") +
         term(profile.a[2], " mu^2");
}

}  // namespace heliopos::measure
