#include "measure/core/image/ImageFile.h"

#include "measure/core/image/CameraClock.h"
#include "measure/core/image/ExifTime.h"
#include "measure/core/image/FileAccess.h"
#include "measure/core/image/FitsImage.h"
#include "measure/core/image/Jpeg2000Image.h"
#include "measure/core/image/LargeImageMemory.h"
#include "measure/core/image/SerVideo.h"
#include "observing/site/HeaderSite.h"

namespace heliopos::measure {

TImageKind ImageKindOf(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  if (IsFitsFile(fileName, bytes)) return TImageKind::Fits;
  if (IsJpeg2000File(bytes)) return TImageKind::Jpeg2000;
  if (IsSerFile(bytes)) return TImageKind::SerVideo;
  return TImageKind::Photograph;
}

void PlaceCameraTime(const std::vector<std::uint8_t>& bytes, TPixelImage& image) {
  const TExifTime exif = ReadExifTime(bytes);
  if (exif.gpsLatitude && exif.gpsLongitude) {
    try {
      image.site = CheckedSite(*exif.gpsLatitude, *exif.gpsLongitude, exif.gpsAltitude.value_or(0));
      image.siteFrom = "EXIF GPS";
    } catch (const ESiteError& error) {
      image.siteRefusal = "EXIF GPS: " + error.Message();
    }
  }
  if (exif.dateTime.empty()) return;
  if (const auto zone = ZoneOffsetMinutes(exif.zone)) {
    image.time.text = UtcTextFromCameraTime(exif.dateTime, *zone);
    image.time.needsUtcOffset = false;
  } else {
    // The clock's reading as it showed it: the observer gives its lead on UTC.
    image.time.text = UtcTextFromCameraTime(exif.dateTime, 0);
    image.time.needsUtcOffset = !image.time.text.empty();
  }
}

TPixelImage ReadImageFile(const std::string& fileName, const TPhotographDecoder& decodePhotograph) {
  const std::uint64_t limit = ImageMemoryLimit();
  std::vector<std::uint8_t> bytes = ReadRegularFile(fileName, limit);
  TPixelImage image;
  switch (ImageKindOf(fileName, bytes)) {
    case TImageKind::Fits: image = ReadFitsImage(fileName, std::move(bytes), limit); break;
    case TImageKind::Jpeg2000: image = ReadJpeg2000Image(fileName, bytes, limit); break;
    // A video is read as the mean of its frames, the steadiest image it holds.
    case TImageKind::SerVideo: image = ReadSerImage(fileName, bytes, std::nullopt, limit); break;
    case TImageKind::Photograph:
      image = decodePhotograph(fileName, bytes, limit);
      PlaceCameraTime(bytes, image);
      break;
  }
  if (!image.cards.empty()) {
    const THeaderSite header = ReadHeaderSite(image.cards);
    image.site = header.site;
    image.siteFrom = header.keywords;
    if (!header.warnings.empty()) image.siteRefusal = header.warnings.front();
  }
  image.fileName = fileName;
  return image;
}

}  // namespace heliopos::measure
