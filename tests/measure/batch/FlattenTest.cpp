// heliopos-measure --flatten, the built program: a solar FITS file stays FITS (32-bit
// floats, its header kept with a HISTORY line, NaN outside the disc) and a synthetic
// photograph with a known limb darkening becomes a flat 16-bit PNG.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "SyntheticDrawing.h"
#include "measure/core/image/FlattenedFile.h"
#include "measure/core/image/ImageFile.h"
#include "tests/support/WholeFiles.h"

namespace heliopos::measure {
namespace {

namespace fs = std::filesystem;

struct TRun {
  int status = -1;
  std::string out, err;
};

TRun RunMeasure(const std::string& arguments, const fs::path& folder) {
  const std::string out = (folder / "run.out").string(), err = (folder / "run.err").string();
  const std::string command = "env -i PATH=/usr/bin:/bin HOME=" + folder.string() + " " +
                              std::string(HELIOPOS_MEASURE_PATH) + " " + arguments + " >" + out + " 2>" + err;
  TRun run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = testing_support::ReadWholeFile(out);
  run.err = testing_support::ReadWholeFile(err);
  return run;
}

class FlattenTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() / ("heliopos-flatten-" + std::to_string(::getpid()));
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

TPixelImage NoPhotograph(const std::string& name, const std::vector<std::uint8_t>&, std::uint64_t) {
  throw Exception("'" + name + "' is not a FITS file");
}

TEST_F(FlattenTest, AFitsImageStaysFitsWithItsHeaderAndAHistoryLine) {
  const std::string hmi = std::string(HELIOPOS_TEST_DATA) + "/sunpy/resampled_hmi.fits";
  const std::string out = (folder_ / "flat.fits").string();
  const TRun run = RunMeasure("--flatten " + hmi + " -o " + out, folder_);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("limb darkening\tI(mu)/I(1) = "), std::string::npos) << run.out;

  const TPixelImage source = ReadImageFile(hmi, NoPhotograph);
  const TPixelImage flat = ReadImageFile(out, NoPhotograph);
  ASSERT_TRUE(flat.HasValues());
  ASSERT_EQ(flat.Width(), source.Width());
  ASSERT_EQ(flat.Height(), source.Height());
  // The header's solar keywords read alike: the same disc, north and time.
  EXPECT_EQ(flat.header.time.text, source.header.time.text);
  ASSERT_TRUE(flat.header.radius && source.header.radius);
  EXPECT_EQ(*flat.header.radius, *source.header.radius);
  EXPECT_EQ(flat.header.solarNorthAngle, source.header.solarNorthAngle);
  bool history = false, floats = false;
  for (const std::string& record : flat.headerRecords) {
    history = history || record.find("HISTORY heliopos-measure --flatten: divided by the quiet Sun") == 0;
    floats = floats || (record.find("BITPIX  =") == 0 && record.find("-32") != std::string::npos);
  }
  EXPECT_TRUE(history);
  EXPECT_TRUE(floats);
  // The disc flat about 1, blank beyond it; the picture's rows where they were.
  const double cx = 49.38, cy = 49.58, r = 46.72;  // the disc line's, as printed
  int inside = 0, nearOne = 0;
  std::vector<double> disc;
  for (int y = 0; y < flat.Height(); ++y) {
    for (int x = 0; x < flat.Width(); ++x) {
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / r;
      const double v = flat.Value(x, y);
      if (d > 1.02) {
        EXPECT_TRUE(std::isnan(v)) << x << ", " << y;
      }
      if (d < 0.9) {
        ++inside;
        nearOne += std::abs(v - 1) < 0.05 ? 1 : 0;
        disc.push_back(v);
        // A dark feature stays where it was on the source.
        if (source.Value(x, y) < 0.5 * source.Value(50, 50)) {
          EXPECT_LT(v, 0.7);
        }
      }
    }
  }
  // The quiet Sun at 1; spots, plage and the 100-pixel image's sampling spread the rest.
  std::nth_element(disc.begin(), disc.begin() + disc.size() / 2, disc.end());
  EXPECT_NEAR(disc[disc.size() / 2], 1, 0.01);
  EXPECT_GT(nearOne, 0.85 * inside);
}

TEST_F(FlattenTest, APhotographBecomesAFlat16BitPng) {
  testing::TSyntheticSun photo;  // limb darkening 1 - 0.6 (1 - mu)
  photo.width = 600;
  photo.height = 560;
  photo.disc = {300.5, 280.25, 250.0, 0, false};
  photo.photograph = true;
  const std::string image = (folder_ / "sun.png").string();
  ASSERT_TRUE(testing::DrawSyntheticSun(photo).save(QString::fromStdString(image)));
  const std::string out = (folder_ / "flat.png").string();
  const TRun run = RunMeasure("--flatten " + image + " -o " + out, folder_);
  ASSERT_EQ(run.status, 0) << run.err;
  const QImage flat(QString::fromStdString(out));
  ASSERT_EQ(flat.format(), QImage::Format_Grayscale16);
  ASSERT_EQ(flat.width(), 600);
  // 8-bit pixels quantise the disc's light: flat to within 2 % inside 0.95 R.
  double worst = 0;
  for (int y = 0; y < flat.height(); y += 3) {
    const auto* row = reinterpret_cast<const quint16*>(flat.constScanLine(y));
    for (int x = 0; x < flat.width(); x += 3) {
      const double d = std::hypot(x + 0.5 - 300.5, y + 0.5 - 280.25) / 250.0;
      if (d > 1.01) {
        EXPECT_EQ(row[x], 0);
      }
      if (d < 0.95) worst = std::max(worst, std::abs(row[x] / kPngQuietSun - 1));
    }
  }
  EXPECT_LT(worst, 0.02);
}

TEST_F(FlattenTest, ABadLineAndAnImageWithoutADiscAreRefused) {
  EXPECT_EQ(RunMeasure("--flatten only-one-argument", folder_).status, 2);
  QImage black(200, 200, QImage::Format_RGB32);
  black.fill(Qt::black);
  const std::string image = (folder_ / "black.png").string();
  ASSERT_TRUE(black.save(QString::fromStdString(image)));
  const TRun run = RunMeasure("--flatten " + image + " -o " + (folder_ / "x.png").string(), folder_);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot flatten"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(folder_ / "x.png"));
}

}  // namespace
}  // namespace heliopos::measure

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
