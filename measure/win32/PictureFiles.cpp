#include "measure/win32/PictureFiles.h"

#include <cstring>

#include "measure/core/image/DisplayStretch.h"
#include "measure/core/present/PictureShown.h"
#include "measure/win32/BatchImages.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

TPicture StretchedPicture(const TPixelImage& image, const TStretchSetting& stretch) {
  const TDisplayStretch display = DisplayStretchOf(stretch);
  TPicture picture;
  picture.width = static_cast<unsigned>(image.Width());
  picture.height = static_cast<unsigned>(image.Height());
  picture.pixels.resize(image.PixelCount() * 4);
  StretchToGreyPixels(image, display, reinterpret_cast<std::uint32_t*>(picture.pixels.data()),
                      static_cast<std::size_t>(image.Width()));
  return picture;
}

std::vector<float> LuminanceOf(const TPicture& picture) {
  const std::size_t count = std::size_t{picture.width} * picture.height;
  std::vector<float> luminance(count);
  const auto* pixels = reinterpret_cast<const std::uint32_t*>(picture.pixels.data());
  for (std::size_t k = 0; k < count; ++k) luminance[k] = static_cast<float>(GreyOf(pixels[k]));
  return luminance;
}

TPictureFile ReadPictureFile(const std::wstring& fileName) {
  // The one image reader, by content: FITS, JPEG 2000, else WIC's photograph.
  auto image = std::make_shared<TPixelImage>(ReadBatchImage(Narrow(fileName)));
  TPictureFile file;
  file.facts = {image->time.text, image->time.needsUtcOffset, image->time.warning, image->header, image->warnings};
  file.site = image->site;
  file.siteFrom = image->siteFrom;
  file.siteRefusal = image->siteRefusal;
  if (image->HasValues()) {
    file.picture = StretchedPicture(*image, TStretchSetting{});
    file.values = std::move(image);
  } else {
    TPicture& picture = file.picture;
    picture.width = static_cast<unsigned>(image->Width());
    picture.height = static_cast<unsigned>(image->Height());
    // The core's 0xAARRGGBB pixels are, as little-endian bytes, WIC's BGRA.
    picture.pixels.resize(image->PixelCount() * 4);
    std::memcpy(picture.pixels.data(), image->Colour(), picture.pixels.size());
  }
  return file;
}

}  // namespace heliopos::measure::win32
