#pragma once
// An image of the Sun as the measuring program holds it: a photograph or scan read by
// Qt's image readers, or a FITS image read by CFITSIO, and the picture shown of it.
//
// Pixel coordinates everywhere in heliopos-measure are those of the picture shown: x to
// the right, y downwards, (0, 0) the top-left corner of the top-left pixel, so a pixel's
// centre is at (i + 0.5, j + 0.5). A FITS image is shown with its first row at the
// bottom, as astronomical viewers show it.

#include <QImage>
#include <QString>

#include <optional>
#include <string>
#include <vector>

#include "computation/Errors.h"
#include "measure/LargeImageMemory.h"

namespace heliopos::measure {

// A file that cannot be read as an image. Message: "cannot open '<file>': <reason>".
class EImageLoadError : public Exception {
public:
  EImageLoadError(const QString& fileName, const QString& reason);
};

// How the values of a FITS image are turned into grey levels. It changes only the
// picture shown, never the data.
enum class TStretchCurve { Linear, Logarithmic };

struct TDisplayStretch {
  TStretchCurve curve = TStretchCurve::Linear;
  double lowPercentile = 0.5;    // values at or below this percentile are black
  double highPercentile = 99.5;  // values at or above this percentile are white
};

// What the file says of the moment it was taken.
struct TImageTime {
  // "YYYY-MM-DD HH:MM:SS[.fff]" as ParseInstant reads it, or empty when the file holds
  // no time.
  std::string text;
  // True when the text is a local camera time (EXIF DateTimeOriginal with no offset):
  // the caller must still take the camera's offset from UTC off it.
  bool needsUtcOffset = false;
};

class TSolarImage {
public:
  // Reads the file: FITS by its extension (.fits, .fit, .fts) or its first
  // bytes ("SIMPLE  ="), anything else through QImageReader. Raises EImageLoadError.
  static TSolarImage Load(const QString& fileName);

  // A FITS-like image made from values, row 0 at the top as shown; for tests and for
  // images computed in the program.
  static TSolarImage FromValues(int width, int height, std::vector<float> values);

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsFits() const { return isFits_; }
  const QString& FileName() const { return fileName_; }
  const TImageTime& Time() const { return time_; }

  // The physical value of a FITS pixel (BSCALE and BZERO applied) or the luminance of a
  // photograph's pixel (0..255), at column x, row y of the picture shown. NaN outside.
  double Value(int x, int y) const;

  // The whole image as luminance values, row 0 at the top: what the limb detection reads.
  std::vector<float> Luminance() const;
  // A FITS image's values in place (Width() * Height(), row 0 at the top); nullptr for a
  // photograph.
  const float* Values() const { return isFits_ ? values_.get() : nullptr; }

  // The data limits at the stretch's percentiles (FITS only; 0 and 255 for a photograph).
  std::pair<double, double> StretchLimits(const TDisplayStretch& stretch) const;

  // The picture shown: the photograph as read, or the FITS values through the stretch
  // as 8-bit grey.
  QImage Picture(const TDisplayStretch& stretch) const;

private:
  int width_ = 0;
  int height_ = 0;
  bool isFits_ = false;
  QString fileName_;
  TImageTime time_;
  QImage photo_;              // a photograph or scan
  TSampleArray values_;       // FITS values, row 0 at the top as shown
  std::size_t valueCount_ = 0;
  std::vector<float> sorted_; // a sample of the finite values, sorted, for percentiles
  void SampleForPercentiles();
};

// The time of a FITS header's DATE-OBS (with TIME-OBS when DATE-OBS holds only the day),
// as ParseInstant reads it: "2026-12-16T10:00:00.5" -> "2026-12-16 10:00:00.5",
// "16/12/26" with "10:00:00" -> "2026-12-16 10:00:00" (the old form, years 1900-1999).
// Empty when neither is usable.
std::string TimeTextFromFitsHeader(const std::string& dateObs, const std::string& timeObs);

// An EXIF DateTimeOriginal ("2026:12:16 10:00:00") taken from a camera's local time to UT
// by its offset from UTC in minutes (local = UT + offset). Empty for a malformed text.
std::string UtcTextFromCameraTime(const std::string& exifDateTime, int offsetMinutes);

}  // namespace heliopos::measure
