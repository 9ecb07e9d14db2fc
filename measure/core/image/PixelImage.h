#pragma once
// An image of the Sun decoded into a plain pixel buffer, whatever read it: the values of
// a FITS or JPEG 2000 image, or the colour pixels of a photograph or scan, with what its
// file says of the moment and of the disc.
//
// Pixel coordinates are those of the picture shown: x to the right, y downwards, (0, 0)
// the top-left corner of the top-left pixel, so a pixel's centre is at (i + 0.5, j + 0.5).
// A FITS image is held with its first row at the bottom, as astronomical viewers show it.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "measure/core/image/LargeImageMemory.h"
#include "observing/disc/SolarImageHeader.h"
#include "observing/site/ObservingSite.h"

namespace heliopos::measure {

// What the file says of the moment it was taken.
struct TImageTime {
  // "YYYY-MM-DD HH:MM:SS[.fff]" as ParseInstant reads it, or empty when the file holds
  // no usable time.
  std::string text;
  // True when the text is a local camera time (EXIF DateTimeOriginal with no offset):
  // the caller must still take the camera's offset from UTC off it.
  bool needsUtcOffset = false;
  // Why a time the file holds could not be read ("the header's time could not be read
  // (DATE-OBS = '2013-04-01T999')"), or empty.
  std::string warning;
};

enum class TImageKind { Fits, Jpeg2000, Photograph, SerVideo };

class TPixelImage {
public:
  TPixelImage() = default;

  // Values, row 0 at the top as shown: width * height floats, NaN for no data.
  static TPixelImage FromSamples(int width, int height, TSampleArray values, TImageKind kind);
  static TPixelImage FromValues(int width, int height, const std::vector<float>& values);
  // Colour pixels 0xAARRGGBB, row 0 at the top.
  static TPixelImage FromColour(int width, int height, TPixelArray pixels);

  int Width() const { return width_; }
  int Height() const { return height_; }
  TImageKind Kind() const { return kind_; }
  bool HasValues() const { return values_ != nullptr; }
  std::size_t PixelCount() const { return static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_); }

  // The values in place (nullptr for a photograph), or the colour pixels (nullptr for
  // values).
  const float* Values() const { return values_.get(); }
  const std::uint32_t* Colour() const { return colour_.get(); }

  // The value of a pixel (BSCALE and BZERO applied) or a photograph's luminance (0..255)
  // at column x, row y of the picture shown; NaN outside the image.
  double Value(int x, int y) const;
  // The whole image as luminance values, row 0 at the top: what the disc and spot
  // searches read.
  std::vector<float> Luminance() const;
  // A sorted sample of the finite values (about a million), for the stretch's
  // percentiles; empty for a photograph. Taken at the first call (from any thread), so
  // that a program that shows no picture (--detect) never sorts it.
  const std::vector<float>& SortedSample() const;

  std::string fileName;             // as given: bytes, not necessarily UTF-8
  TImageTime time;
  TSolarImageHeader header;         // what a FITS header says of the disc (empty otherwise)
  std::vector<THeaderCard> cards;   // that header's cards as the file has them (empty otherwise)
  // A FITS file's header records as written, 80 characters each: the primary header's,
  // then the image extension's when the image is in one (empty for other files).
  std::vector<std::string> headerRecords;
  std::vector<std::string> warnings;// read, but with something the observer should know
  // Where the file says it was taken: a FITS header's OBSGEO-* or SITELAT/SITELONG, a
  // photograph's EXIF GPS; siteFrom names them ("OBSGEO-B/L/H", "EXIF GPS"), and
  // siteRefusal says why a site the file holds is not used.
  std::optional<TSite> site;
  std::string siteFrom;
  std::string siteRefusal;

private:
  int width_ = 0;
  int height_ = 0;
  TImageKind kind_ = TImageKind::Photograph;
  TSampleArray values_;
  TPixelArray colour_;
  struct TSortedSample {
    std::once_flag taken;
    std::vector<float> values;
  };
  std::unique_ptr<TSortedSample> sorted_ = std::make_unique<TSortedSample>();
  void SampleForPercentiles() const;
};

// The luminance of a colour pixel 0xAARRGGBB, (11 R + 16 G + 5 B) / 32 as Qt's qGray.
inline int GreyOf(std::uint32_t pixel) {
  const int r = static_cast<int>((pixel >> 16) & 0xffu);
  const int g = static_cast<int>((pixel >> 8) & 0xffu);
  const int b = static_cast<int>(pixel & 0xffu);
  return (r * 11 + g * 16 + b * 5) / 32;
}

}  // namespace heliopos::measure
