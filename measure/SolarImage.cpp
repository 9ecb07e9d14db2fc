#include "measure/SolarImage.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTimeZone>

#include <fitsio.h>

#include <exiv2/exiv2.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <thread>

namespace heliopos::measure {

namespace {

// Runs body(firstRow, endRow) over the rows in two halves at once: the machine's two
// cores halve the time a large image takes to turn into a picture.
template <typename TBody>
void ForRowsInParallel(int rows, TBody body) {
  const int middle = rows / 2;
  std::thread second([&] { body(middle, rows); });
  body(0, middle);
  second.join();
}

QString Tr(const char* text) { return QCoreApplication::translate("heliopos::measure::TSolarImage", text); }

bool LooksLikeFits(const QString& fileName) {
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  if (suffix == "fits" || suffix == "fit" || suffix == "fts") return true;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return false;
  return file.read(9) == "SIMPLE  =";
}

QString FitsErrorText(int status) {
  char text[FLEN_STATUS] = {};
  fits_get_errstatus(status, text);
  return QString::fromLatin1(text);
}

struct TFitsCloser {
  void operator()(fitsfile* file) const {
    int status = 0;
    fits_close_file(file, &status);
  }
};
using TFitsFile = std::unique_ptr<fitsfile, TFitsCloser>;

std::string ReadStringKey(fitsfile* file, const char* key) {
  char value[FLEN_VALUE] = {};
  int status = 0;
  if (fits_read_key(file, TSTRING, key, value, nullptr, &status) != 0) return {};
  return value;
}

// The EXIF DateTimeOriginal of a photograph, and its OffsetTimeOriginal when the camera
// wrote one (EXIF 2.31). Any reading problem only means there is no time.
struct TCameraTime {
  std::string dateTime;
  std::string offset;
};

TCameraTime ReadCameraTime(const QString& fileName) {
  TCameraTime time;
  try {
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    auto image = Exiv2::ImageFactory::open(QFile::encodeName(fileName).toStdString());
    if (image.get() == nullptr) return time;
    image->readMetadata();
    const Exiv2::ExifData& exif = image->exifData();
    auto original = exif.findKey(Exiv2::ExifKey("Exif.Photo.DateTimeOriginal"));
    if (original != exif.end()) time.dateTime = original->toString();
    auto offset = exif.findKey(Exiv2::ExifKey("Exif.Photo.OffsetTimeOriginal"));
    if (offset != exif.end()) time.offset = offset->toString();
  } catch (const Exiv2::Error&) {
  }
  return time;
}

// "+01:00" or "-05:30" as minutes east of Greenwich; nullopt for anything else.
std::optional<int> OffsetMinutes(const std::string& text) {
  if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return {};
  for (int i : {1, 2, 4, 5}) {
    if (text[static_cast<std::size_t>(i)] < '0' || text[static_cast<std::size_t>(i)] > '9') return {};
  }
  const int hours = (text[1] - '0') * 10 + (text[2] - '0');
  const int minutes = (text[4] - '0') * 10 + (text[5] - '0');
  const int total = hours * 60 + minutes;
  return text[0] == '-' ? -total : total;
}

}  // namespace

EImageLoadError::EImageLoadError(const QString& fileName, const QString& reason)
    : Exception(QCoreApplication::translate("heliopos::measure::TSolarImage", "cannot open '%1': %2")
                    .arg(fileName, reason)
                    .toStdString()) {}

std::string TimeTextFromFitsHeader(const std::string& dateObs, const std::string& timeObs) {
  auto digits = [](const std::string& text, std::size_t from, std::size_t count) {
    if (text.size() < from + count) return false;
    for (std::size_t i = from; i < from + count; ++i) {
      if (text[i] < '0' || text[i] > '9') return false;
    }
    return true;
  };
  std::string date;
  std::string time;
  if (dateObs.size() >= 10 && digits(dateObs, 0, 4) && dateObs[4] == '-' && digits(dateObs, 5, 2) &&
      dateObs[7] == '-' && digits(dateObs, 8, 2)) {
    date = dateObs.substr(0, 10);
    if (dateObs.size() > 11 && dateObs[10] == 'T') time = dateObs.substr(11);
  } else if (dateObs.size() == 8 && digits(dateObs, 0, 2) && dateObs[2] == '/' && digits(dateObs, 3, 2) &&
             dateObs[5] == '/' && digits(dateObs, 6, 2)) {
    // The form before 2000: DD/MM/YY, years 1900-1999.
    date = "19" + dateObs.substr(6, 2) + "-" + dateObs.substr(3, 2) + "-" + dateObs.substr(0, 2);
  } else {
    return {};
  }
  if (time.empty()) time = timeObs;
  if (!time.empty() && time.back() == 'Z') time.pop_back();
  // HH:MM[:SS[.f...]], the fraction cut to the nine digits ParseInstant takes.
  if (time.size() >= 5 && digits(time, 0, 2) && time[2] == ':' && digits(time, 3, 2)) {
    const std::size_t point = time.find('.');
    if (point != std::string::npos && time.size() > point + 10) time.resize(point + 10);
    if (point != std::string::npos && time.size() == point + 1) time.resize(point);
    return date + " " + time;
  }
  return date;
}

std::string UtcTextFromCameraTime(const std::string& exifDateTime, int offsetMinutes) {
  const QDateTime local = QDateTime::fromString(QString::fromStdString(exifDateTime),
                                                QStringLiteral("yyyy:MM:dd HH:mm:ss"));
  if (!local.isValid()) return {};
  QDateTime asUtc(local.date(), local.time(), QTimeZone::utc());
  asUtc = asUtc.addSecs(-60LL * offsetMinutes);
  return asUtc.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

TSolarImage TSolarImage::Load(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) throw EImageLoadError(fileName, Tr("no such file"));
  TSolarImage image;
  image.fileName_ = fileName;
  if (LooksLikeFits(fileName)) {
    // The disk-file opener reads the name as it is, with no CFITSIO filename syntax:
    // brackets and "+" in a file name stay part of the name.
    fitsfile* raw = nullptr;
    int status = 0;
    if (fits_open_diskfile(&raw, QFile::encodeName(fileName).constData(), READONLY, &status) != 0) {
      throw EImageLoadError(fileName, FitsErrorText(status));
    }
    TFitsFile file(raw);
    // The primary HDU, or the first image extension when the primary one holds no image.
    int naxis = 0;
    fits_get_img_dim(file.get(), &naxis, &status);
    while (status == 0 && naxis < 2) {
      int hduType = 0;
      if (fits_movrel_hdu(file.get(), 1, &hduType, &status) != 0) break;
      if (hduType == IMAGE_HDU) fits_get_img_dim(file.get(), &naxis, &status);
    }
    if (status != 0 || naxis < 2) throw EImageLoadError(fileName, Tr("the FITS file holds no image"));
    std::array<long, 3> size = {1, 1, 1};
    fits_get_img_size(file.get(), 3, size.data(), &status);
    if (status != 0 || size[0] < 1 || size[1] < 1 || size[0] > 65535 || size[1] > 65535) {
      throw EImageLoadError(fileName, Tr("the FITS image has no usable size"));
    }
    image.width_ = static_cast<int>(size[0]);
    image.height_ = static_cast<int>(size[1]);
    image.isFits_ = true;
    image.valueCount_ = static_cast<std::size_t>(size[0]) * static_cast<std::size_t>(size[1]);
    image.values_ = AllocateSamples(image.valueCount_);
    // Row by row, the first FITS row going to the bottom of the picture. Reading as
    // TFLOAT applies BSCALE and BZERO; blank pixels become NaN.
    float blank = std::numeric_limits<float>::quiet_NaN();
    int anyBlank = 0;
    for (long row = 0; row < size[1] && status == 0; ++row) {
      std::array<long, 3> first = {1, row + 1, 1};
      float* target = image.values_.get() +
                      static_cast<std::size_t>(size[1] - 1 - row) * static_cast<std::size_t>(size[0]);
      fits_read_pix(file.get(), TFLOAT, first.data(), size[0], &blank, target, &anyBlank, &status);
    }
    if (status != 0) throw EImageLoadError(fileName, FitsErrorText(status));
    image.time_.text = TimeTextFromFitsHeader(ReadStringKey(file.get(), "DATE-OBS"),
                                              ReadStringKey(file.get(), "TIME-OBS"));
    image.SampleForPercentiles();
    return image;
  }

  QImageReader::setAllocationLimit(0);  // whole-disc scans and photographs are large
  QImageReader reader(fileName);
  reader.setAutoTransform(true);  // the camera's EXIF orientation, as viewers show it
  QImage photo = reader.read();
  if (photo.isNull()) throw EImageLoadError(fileName, reader.errorString());
  image.photo_ = photo.convertToFormat(photo.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                               : QImage::Format_RGB32);
  image.width_ = image.photo_.width();
  image.height_ = image.photo_.height();
  const TCameraTime camera = ReadCameraTime(fileName);
  if (!camera.dateTime.empty()) {
    if (auto offset = OffsetMinutes(camera.offset)) {
      image.time_.text = UtcTextFromCameraTime(camera.dateTime, *offset);
    } else {
      image.time_.text = UtcTextFromCameraTime(camera.dateTime, 0);
      image.time_.needsUtcOffset = !image.time_.text.empty();
    }
  }
  return image;
}

TSolarImage TSolarImage::FromValues(int width, int height, std::vector<float> values) {
  TSolarImage image;
  image.width_ = width;
  image.height_ = height;
  image.isFits_ = true;
  image.valueCount_ = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  image.values_ = AllocateSamples(image.valueCount_);
  values.resize(image.valueCount_);
  std::copy(values.begin(), values.end(), image.values_.get());
  image.SampleForPercentiles();
  return image;
}

void TSolarImage::SampleForPercentiles() {
  // About a million evenly spread values give every percentile to better than 0.001 of
  // the range, in a fraction of the time a sort of all 64 million would take.
  const std::size_t count = valueCount_;
  const std::size_t step = std::max<std::size_t>(1, count / 1'000'000);
  sorted_.clear();
  sorted_.reserve(count / step + 1);
  for (std::size_t i = 0; i < count; i += step) {
    if (std::isfinite(values_[i])) sorted_.push_back(values_[i]);
  }
  std::sort(sorted_.begin(), sorted_.end());
}

double TSolarImage::Value(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return std::numeric_limits<double>::quiet_NaN();
  if (isFits_) return values_[static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x)];
  return qGray(photo_.pixel(x, y));
}

std::vector<float> TSolarImage::Luminance() const {
  if (isFits_) return std::vector<float>(values_.get(), values_.get() + valueCount_);
  std::vector<float> luminance(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  for (int y = 0; y < height_; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(photo_.constScanLine(y));
    float* out = luminance.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
    for (int x = 0; x < width_; ++x) out[x] = static_cast<float>(qGray(line[x]));
  }
  return luminance;
}

std::pair<double, double> TSolarImage::StretchLimits(const TDisplayStretch& stretch) const {
  if (!isFits_) return {0.0, 255.0};
  if (sorted_.empty()) return {0.0, 1.0};
  auto at = [this](double percentile) {
    const double clamped = std::clamp(percentile, 0.0, 100.0) / 100.0;
    const auto index = static_cast<std::size_t>(std::lround(clamped * static_cast<double>(sorted_.size() - 1)));
    return static_cast<double>(sorted_[index]);
  };
  double low = at(stretch.lowPercentile);
  double high = at(stretch.highPercentile);
  if (!(high > low)) high = low + 1.0;  // a flat image stays black, not a division by zero
  return {low, high};
}

QImage TSolarImage::Picture(const TDisplayStretch& stretch) const {
  if (!isFits_) return photo_;
  const auto [low, high] = StretchLimits(stretch);
  // A table of 4096 grey levels over [low, high]: one multiplication and one look-up per
  // pixel, whichever the curve.
  constexpr int kSteps = 4096;
  std::array<uchar, kSteps + 1> grey{};
  for (int i = 0; i <= kSteps; ++i) {
    const double t = static_cast<double>(i) / kSteps;
    const double shown = stretch.curve == TStretchCurve::Logarithmic ? std::log1p(1000.0 * t) / std::log1p(1000.0) : t;
    grey[static_cast<std::size_t>(i)] = static_cast<uchar>(std::lround(255.0 * shown));
  }
  // Single precision is ample for choosing one of 4096 levels.
  const auto scale = static_cast<float>(kSteps / (high - low));
  const auto offset = static_cast<float>(low);
  std::array<QRgb, kSteps + 1> colour{};
  for (std::size_t i = 0; i < colour.size(); ++i) colour[i] = qRgb(grey[i], grey[i], grey[i]);
  QImage picture = AllocateLargeImage(width_, height_, QImage::Format_RGB32);
  ForRowsInParallel(height_, [&](int first, int end) {
    for (int y = first; y < end; ++y) {
      const float* in = values_.get() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
      auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
      for (int x = 0; x < width_; ++x) {
        const float t = (in[x] - offset) * scale;
        // NaN (a blank pixel) fails both comparisons and is shown black.
        const int index = t > 0.0f ? (t < static_cast<float>(kSteps) ? static_cast<int>(t) : kSteps) : 0;
        out[x] = colour[static_cast<std::size_t>(index)];
      }
    }
  });
  return picture;
}

}  // namespace heliopos::measure
