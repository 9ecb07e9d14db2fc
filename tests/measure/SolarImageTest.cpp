// Images as heliopos-measure reads them: FITS files written here with CFITSIO in each
// pixel type, read back with their values, orientation and time; the time texts of FITS
// headers and camera clocks.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <fitsio.h>

#include <exiv2/exiv2.hpp>

#include <sys/stat.h>

#include <array>
#include <cstdio>
#include <cmath>
#include <string>
#include <vector>

#include "measure/qt/SolarImage.h"

namespace heliopos::measure {
namespace {

// A FITS image of width 5 and height 3 whose stored value at FITS pixel (i, j), 1-based,
// is 10 j + i, so the physical value is BZERO + BSCALE (10 j + i).
struct TFitsCase {
  // The case's name appears in failure messages through PrintTo and becomes the test's name
  // suffix, so it may hold only letters, digits and underscores.
  const char* what;
  // The CFITSIO image type passed to fits_create_img, for example BYTE_IMG or FLOAT_IMG.
  int bitpix;
  // BSCALE and BZERO are written as cards only when they differ from 1 and 0.
  double bscale;
  double bzero;
  bool inExtension;  // an empty primary HDU, the image in the first extension
  const char* dateObs;
  const char* timeObs;  // nullptr: no TIME-OBS card
  // The UTC text that Time().text must equal.
  const char* expectedTime;
};

// gtest finds this through argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const TFitsCase& c, std::ostream* out) { *out << c.what; }

// CFITSIO's status stays nonzero after the first failing call and makes every later call a no-op.
// A failure therefore shows only in the single check at the end, which does not say which step
// failed. That check is EXPECT rather than ASSERT because ASSERT cannot be used in a function that
// returns a value.
std::string WriteFits(const QString& folder, const TFitsCase& c) {
  const std::string path = QDir(folder).filePath(QStringLiteral("image.fits")).toStdString();
  fitsfile* file = nullptr;
  int status = 0;
  // The leading "!" tells CFITSIO to overwrite any file of that name.
  fits_create_file(&file, ("!" + path).c_str(), &status);
  // An 8-bit image with no axes is a primary HDU without data, so the next fits_create_img appends
  // the real image as the first extension.
  if (c.inExtension) fits_create_img(file, 8, 0, nullptr, &status);
  // Axes are listed fastest first: NAXIS1 = 5 is the width and NAXIS2 = 3 is the height.
  long size[2] = {5, 3};
  fits_create_img(file, c.bitpix, 2, size, &status);
  if (c.bscale != 1.0 || c.bzero != 0.0) {
    double bscale = c.bscale;
    double bzero = c.bzero;
    fits_update_key(file, TDOUBLE, "BSCALE", &bscale, nullptr, &status);
    fits_update_key(file, TDOUBLE, "BZERO", &bzero, nullptr, &status);
    // Without this reset, CFITSIO would apply the new cards on writing and store (value - BZERO) /
    // BSCALE. With it, 10 j + i goes into the file unchanged. In scaled_32_bit, for example, pixel
    // (1, 1) stores 11 and reads back as -100 + 0.5 × 11 = -94.5.
    fits_set_bscale(file, 1.0, 0.0, &status);  // write the stored values as they are
  }
  // The values are filed row by row with i fastest: 11..15, 21..25, 31..35.
  std::vector<double> stored;
  for (int j = 1; j <= 3; ++j) {
    for (int i = 1; i <= 5; ++i) stored.push_back(10 * j + i);
  }
  fits_write_img(file, TDOUBLE, 1, static_cast<LONGLONG>(stored.size()), stored.data(), &status);
  // fits_update_key takes a non-const pointer for a TSTRING value, hence the cast.
  fits_update_key(file, TSTRING, "DATE-OBS", const_cast<char*>(c.dateObs), nullptr, &status);
  if (c.timeObs) fits_update_key(file, TSTRING, "TIME-OBS", const_cast<char*>(c.timeObs), nullptr, &status);
  fits_close_file(file, &status);
  EXPECT_EQ(status, 0);
  return path;
}

class FitsImageTest : public ::testing::TestWithParam<TFitsCase> {};

TEST_P(FitsImageTest, ValuesComeBackScaledWithTheFirstRowAtTheBottomAndTheirTime) {
  const TFitsCase& c = GetParam();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const std::string path = WriteFits(folder.path(), c);
  const TSolarImage image = TSolarImage::Load(QString::fromStdString(path));
  EXPECT_TRUE(image.IsFits());
  ASSERT_EQ(image.Width(), 5);
  ASSERT_EQ(image.Height(), 3);
  for (int j = 1; j <= 3; ++j) {
    for (int i = 1; i <= 5; ++i) {
      // FITS row j is row 3 - j of the picture (top first).
      EXPECT_DOUBLE_EQ(image.Value(i - 1, 3 - j), c.bzero + c.bscale * (10 * j + i)) << i << "," << j;
    }
  }
  // Column 5 is one past the width; Value returns NaN there rather than throwing.
  EXPECT_TRUE(std::isnan(image.Value(5, 0)));
  EXPECT_EQ(image.Time().text, c.expectedTime);
  // FITS times are taken as UTC, so no zone is asked for.
  EXPECT_FALSE(image.Time().needsUtcOffset);
  // The stretch's limits lie on the data, the picture is the image's size.
  const auto [low, high] = image.StretchLimits({TStretchCurve::Linear, 0, 100});
  // With the range 0 to 100, the limits are the smallest and largest data values, stored as 11 and
  // 35 and scaled. In scaled_32_bit they are -94.5 and -82.5.
  EXPECT_DOUBLE_EQ(low, c.bzero + c.bscale * 11);
  EXPECT_DOUBLE_EQ(high, c.bzero + c.bscale * 35);
  // An empty stretch argument still gives a picture of the image's size.
  EXPECT_EQ(image.Picture({}).size(), QSize(5, 3));
}

INSTANTIATE_TEST_SUITE_P(
    PixelTypes, FitsImageTest,
    ::testing::Values(
        TFitsCase{"bytes", BYTE_IMG, 1, 0, false, "2026-12-16T10:00:00", nullptr, "2026-12-16 10:00:00"},
        TFitsCase{"unsigned_16_bit_by_BZERO", SHORT_IMG, 1, 32768, false, "2026-12-16", "10:30:15.25",
                  "2026-12-16 10:30:15.25"},
        TFitsCase{"scaled_32_bit", LONG_IMG, 0.5, -100, false, "2026-12-16T09:59:59.123Z", nullptr,
                  "2026-12-16 09:59:59.123"},
        TFitsCase{"float_in_the_first_extension", FLOAT_IMG, 1, 0, true, "1998-03-07T08:15", nullptr,
                  "1998-03-07 08:15"},
        TFitsCase{"old_date_form_with_TIME_OBS", SHORT_IMG, 2, 0, false, "07/03/98", "08:15:00",
                  "1998-03-07 08:15:00"}),
    [](const ::testing::TestParamInfo<TFitsCase>& row) { return std::string(row.param.what); });

// The values run from 0 to 99 along one row. The linear stretch puts 0 at 0 and 99 at 255, and 50
// at about 50 / 99 × 255 ≈ 129. Linear gives value 10 about 26, so the logarithmic stretch must
// give it more than 126. With 10 to 20, values below the range clip to 0 and values above it to
// 255.
TEST(FitsImageTest, StretchChangesThePictureButNeverTheData) {
  std::vector<float> values;
  for (int i = 0; i < 100; ++i) values.push_back(static_cast<float>(i));
  const TSolarImage image = TSolarImage::FromValues(100, 1, values);
  const QImage linear = image.Picture({TStretchCurve::Linear, 0, 100});
  const QImage logarithmic = image.Picture({TStretchCurve::Logarithmic, 0, 100});
  const QImage clipped = image.Picture({TStretchCurve::Linear, 10, 20});
  EXPECT_EQ(qGray(linear.pixel(0, 0)), 0);
  EXPECT_EQ(qGray(linear.pixel(99, 0)), 255);
  EXPECT_NEAR(qGray(linear.pixel(50, 0)), 129, 1);
  EXPECT_GT(qGray(logarithmic.pixel(10, 0)), qGray(linear.pixel(10, 0)) + 100);  // log lifts the faint end
  EXPECT_EQ(qGray(clipped.pixel(5, 0)), 0);
  EXPECT_EQ(qGray(clipped.pixel(30, 0)), 255);
  EXPECT_EQ(image.Value(50, 0), 50.0);
}

// The first file has an image's extension but holds text; the second does not exist. The refusal
// message must name the file.
TEST(SolarImageTest, NonImagesAreRefusedWithTheReason) {
  QTemporaryDir folder;
  const QString text = QDir(folder.path()).filePath("notes.png");
  QFile file(text);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not an image");
  file.close();
  EXPECT_THROW(TSolarImage::Load(text), EImageLoadError);
  EXPECT_THROW(TSolarImage::Load(QDir(folder.path()).filePath("missing.fits")), EImageLoadError);
  try {
    TSolarImage::Load(QDir(folder.path()).filePath("missing.fits"));
  } catch (const EImageLoadError& error) {
    EXPECT_NE(error.Message().find("missing.fits"), std::string::npos);
  }
}

// Every pixel is (10, 20, 30) except the gray (200, 200, 200) at (3, 1). That pixel is last in
// Luminance(), which is filed row by row from the top. A PNG carries no time, so the text stays
// empty.
TEST(SolarImageTest, PngIsReadThroughQtWithItsLuminance) {
  QTemporaryDir folder;
  QImage picture(4, 2, QImage::Format_RGB32);
  picture.fill(qRgb(10, 20, 30));
  picture.setPixel(3, 1, qRgb(200, 200, 200));
  const QString name = QDir(folder.path()).filePath("disc.png");
  ASSERT_TRUE(picture.save(name));
  const TSolarImage image = TSolarImage::Load(name);
  EXPECT_FALSE(image.IsFits());
  EXPECT_EQ(image.Width(), 4);
  EXPECT_EQ(image.Value(3, 1), 200.0);
  EXPECT_EQ(image.Luminance().back(), 200.0f);
  EXPECT_TRUE(image.Time().text.empty());
}

// A baseline JPEG of 16 x 16 pixels whose frame header (SOF0) then claims width x height:
// a file of about a kilobyte that would decode to gigabytes.
QString WriteClaimingJpeg(const QString& folder, int width, int height) {
  // The width is in the name, so each claimed size gets its own file.
  const QString name = QDir(folder).filePath(QStringLiteral("claims-%1.jpg").arg(width));
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::gray);
  EXPECT_TRUE(picture.save(name, "JPEG"));
  QFile file(name);
  EXPECT_TRUE(file.open(QIODevice::ReadWrite));
  QByteArray bytes = file.readAll();
  const qsizetype sof = bytes.indexOf(QByteArray("\xff\xc0", 2));
  EXPECT_GT(sof, 0);
  // FF C0, length (2), precision (1), height (2), width (2), big-endian.
  bytes[sof + 5] = static_cast<char>(height >> 8);
  bytes[sof + 6] = static_cast<char>(height & 0xff);
  bytes[sof + 7] = static_cast<char>(width >> 8);
  bytes[sof + 8] = static_cast<char>(width & 0xff);
  // The byte count is unchanged, so the file is rewritten in place.
  file.seek(0);
  file.write(bytes);
  file.close();
  return name;
}

// 20000² is 4 × 10⁸ pixels and 60000² is 3.6 × 10⁹, both from files under 2000 bytes. The message
// must quote the claimed size, so the refusal is made from the header.
TEST(SolarImageTest, DecompressionBombsAreRefusedWithTheirSize) {
  QTemporaryDir folder;
  for (int side : {20000, 60000}) {
    const QString name = WriteClaimingJpeg(folder.path(), side, side);
    EXPECT_LT(QFileInfo(name).size(), 2000);
    try {
      (void)TSolarImage::Load(name);
      ADD_FAILURE() << side << ": opened";
    } catch (const EImageLoadError& error) {
      const std::string size = std::to_string(side) + " x " + std::to_string(side) + " pixels";
      EXPECT_NE(error.Message().find(size), std::string::npos) << error.Message();
    }
  }
}

// A FIFO named like a PNG and a directory must both be refused before any read.
TEST(SolarImageTest, OnlyRegularFilesAreOpened) {
  QTemporaryDir folder;
  const QString fifo = QDir(folder.path()).filePath("image.png");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  try {
    (void)TSolarImage::Load(fifo);  // would wait for a writer for ever if it were opened for reading
    ADD_FAILURE() << "opened";
  } catch (const EImageLoadError& error) {
    EXPECT_NE(error.Message().find("not a regular file"), std::string::npos) << error.Message();
  }
  EXPECT_THROW((void)TSolarImage::Load(folder.path()), EImageLoadError);
}

// Byte 0xFF makes the name invalid UTF-8. The file is written with fopen so that its bytes reach
// the disc as they are. The QString from FileNameFromBytes must map back to exactly those bytes
// and open the file. LoadBytes opens it from the bytes directly.
TEST(SolarImageTest, NamesThatAreNotUtf8KeepTheirBytes) {
  QTemporaryDir folder;
  const std::string bytes = QFile::encodeName(folder.path()).toStdString() + "/bad\xffname.png";
  QImage picture(3, 2, QImage::Format_RGB32);
  picture.fill(qRgb(90, 90, 90));
  {
    // Written through the C library, which takes the bytes as they are.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    std::FILE* out = std::fopen(bytes.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(png.constData(), 1, static_cast<std::size_t>(png.size()), out);
    std::fclose(out);
  }
  const QString name = FileNameFromBytes(bytes);
  EXPECT_EQ(FileNameBytes(name), bytes);
  EXPECT_EQ(TSolarImage::Load(name).Width(), 3);
  EXPECT_EQ(TSolarImage::LoadBytes(bytes).Value(2, 1), 90.0);
  // Valid UTF-8 round-trips as text.
  const std::string czech = "sn\xc3\xadmek \xe2\x98\x89.png";
  EXPECT_EQ(FileNameFromBytes(czech), QString::fromUtf8(czech.c_str()));
  EXPECT_EQ(FileNameBytes(QString::fromUtf8(czech.c_str())), czech);
}

// A JPEG with the camera's EXIF DateTimeOriginal, and with OffsetTimeOriginal when given.
QString WriteCameraJpeg(const QString& folder, const char* offset) {
  const QString name = QDir(folder).filePath(offset ? "with-offset.jpg" : "camera.jpg");
  QImage picture(16, 16, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.save(name, "JPEG");
  // Exiv2 takes the path as bytes, so the name is encoded the way Qt does for the file system.
  auto image = Exiv2::ImageFactory::open(QFile::encodeName(name).toStdString());
  image->readMetadata();
  Exiv2::ExifData& exif = image->exifData();
  exif["Exif.Photo.DateTimeOriginal"] = std::string("2026:12:16 11:05:30");
  if (offset) exif["Exif.Photo.OffsetTimeOriginal"] = std::string(offset);
  // The changed EXIF is written back into the JPEG file that Qt saved.
  image->setExifData(exif);
  image->writeMetadata();
  return name;
}

// Without OffsetTimeOriginal, the camera's clock is kept as it reads and needsUtcOffset is set.
// With +01:00, it is turned into UTC, one hour earlier.
TEST(SolarImageTest, CameraTimeIsReadFromExifAndAsksForItsZoneUnlessItHasOne) {
  QTemporaryDir folder;
  const TSolarImage local = TSolarImage::Load(WriteCameraJpeg(folder.path(), nullptr));
  EXPECT_EQ(local.Time().text, "2026-12-16 11:05:30");
  EXPECT_TRUE(local.Time().needsUtcOffset);
  const TSolarImage zoned = TSolarImage::Load(WriteCameraJpeg(folder.path(), "+01:00"));
  EXPECT_EQ(zoned.Time().text, "2026-12-16 10:05:30");
  EXPECT_FALSE(zoned.Time().needsUtcOffset);
}

TEST(TimeTextTest, FitsHeadersAndCameraClocksGiveUtcTexts) {
  // Fractional seconds are kept to nine digits, and a lone date stays a date. A time with no date,
  // or a date written with dots, gives an empty text.
  EXPECT_EQ(TimeTextFromFitsHeader("2026-12-16T10:00:00.1234567891234", ""), "2026-12-16 10:00:00.123456789");
  EXPECT_EQ(TimeTextFromFitsHeader("2026-12-16", ""), "2026-12-16");
  EXPECT_EQ(TimeTextFromFitsHeader("", "10:00"), "");
  EXPECT_EQ(TimeTextFromFitsHeader("16.12.2026", ""), "");
  // Camera clock on CET (UTC+1): one hour earlier in UTC, across midnight too.
  EXPECT_EQ(UtcTextFromCameraTime("2026:12:16 10:00:00", 60), "2026-12-16 09:00:00");
  EXPECT_EQ(UtcTextFromCameraTime("2027:01:01 00:30:00", 60), "2026-12-31 23:30:00");
  EXPECT_EQ(UtcTextFromCameraTime("2026:07:01 20:00:00", -330), "2026-07-02 01:30:00");
  EXPECT_EQ(UtcTextFromCameraTime("yesterday", 0), "");
}

}  // namespace
}  // namespace heliopos::measure

int main(int argc, char** argv) {
  // The offscreen platform is set before QGuiApplication is made, so Qt's GUI classes work with no
  // display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
