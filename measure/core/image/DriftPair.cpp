#include "measure/core/image/DriftPair.h"

#include <vector>

#include "observing/disc/LimbDetection.h"
#include "observing/sun/ObservationTime.h"

namespace heliopos::measure {

namespace {

TCircle FoundCircle(const TPixelImage& image) {
  const std::vector<float> luminance = image.Luminance();
  TGrayImage gray{static_cast<std::size_t>(image.Width()), static_cast<std::size_t>(image.Height())};
  gray.floatSamples = luminance.data();
  return FindDisc(gray).fit.circle;
}

TInstant InstantOf(const TPixelImage& image, const std::string& given, const std::string& name) {
  const std::string text = !given.empty() ? given : image.time.needsUtcOffset ? std::string() : image.time.text;
  if (text.empty()) throw Exception("the time of '" + name + "' is not known, and its file holds none");
  return ParseObservationTime(text);
}

}  // namespace

TDriftNorth DriftNorthBetween(const TPixelImage& first, const std::string& firstTime, const std::string& firstName,
                              const TPixelImage& second, const std::string& secondName, bool mirrored) {
  const TCircle a = FoundCircle(first), b = FoundCircle(second);
  return NorthFromDrift({a.centreX, a.centreY}, InstantOf(first, firstTime, firstName), {b.centreX, b.centreY},
                        InstantOf(second, {}, secondName), (a.radius + b.radius) / 2, mirrored);
}

}  // namespace heliopos::measure
