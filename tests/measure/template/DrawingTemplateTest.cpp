// Drawing templates read back as a printer would see them: the PDF rasterised at 400 dpi
// with pdftoppm and its disc measured by a circle fit, its words and their places read
// with pdftotext, and the SVG's page size and disc read from its text.

#include <gtest/gtest.h>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <sstream>
#include <string>
#include <vector>

#include "measure/template/DrawingTemplate.h"
#include "observing/disc/CircleFit.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"
#include "tests/support/WholeFiles.h"

namespace heliopos {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadWholeFile;

constexpr int kDpi = 400;
constexpr double kMmPerPixel = 25.4 / kDpi;

// A folder of its own for each test, removed afterwards.
class TScratch {
public:
  TScratch() {
    std::string pattern = (fs::temp_directory_path() / "heliopos-template-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TScratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

private:
  fs::path path_;
};

// A number of pdftotext's or the SVG's text, read without the C library's locale.
double Number(const std::string& text) {
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

struct TGrayRaster {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};

// A binary PGM (P5, maxval 255) as pdftoppm -gray writes it.
TGrayRaster ReadPgm(const fs::path& p) {
  const std::string data = ReadWholeFile(p);
  std::istringstream in(data);
  std::string magic;
  int maxValue = 0;
  TGrayRaster raster;
  in >> magic >> raster.width >> raster.height >> maxValue;
  in.get();
  if (magic != "P5" || maxValue != 255) return {};
  const std::size_t offset = static_cast<std::size_t>(in.tellg());
  raster.pixels.assign(data.begin() + static_cast<std::ptrdiff_t>(offset), data.end());
  if (raster.pixels.size() != static_cast<std::size_t>(raster.width) * raster.height) return {};
  return raster;
}

// The pixels of the disc's outline: the largest group of connected dark pixels whose
// extent is round (as wide as high). The grid is grey and lighter than the threshold; the
// compass marks and the axis ticks stand apart from the limb.
std::vector<TImagePoint> DiscOutline(const TGrayRaster& raster) {
  const int w = raster.width, h = raster.height;
  std::vector<unsigned char> seen(raster.pixels.size(), 0);
  std::vector<TImagePoint> best;
  std::vector<int> stack;
  for (int start = 0; start < w * h; ++start) {
    if (seen[start] || raster.pixels[start] >= 80) continue;
    std::vector<TImagePoint> group;
    int minX = w, maxX = 0, minY = h, maxY = 0;
    stack.push_back(start);
    seen[start] = 1;
    while (!stack.empty()) {
      const int k = stack.back();
      stack.pop_back();
      const int x = k % w, y = k / w;
      group.push_back({static_cast<double>(x), static_cast<double>(y)});
      minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
          const int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
          const int n = ny * w + nx;
          if (!seen[n] && raster.pixels[n] < 80) {
            seen[n] = 1;
            stack.push_back(n);
          }
        }
      }
    }
    const int extentX = maxX - minX, extentY = maxY - minY;
    const bool round = extentX > 100 && std::abs(extentX - extentY) < extentX / 50;
    if (round && group.size() > best.size()) best = std::move(group);
  }
  return best;
}

struct TPdfCase {
  const char* what;
  const char* time;
  double diameter;
  bool projection;
  int step;
};

class DrawingTemplatePdfTest : public testing::TestWithParam<TPdfCase> {};

TEST_P(DrawingTemplatePdfTest, PrintedDiscHasTheRequestedDiameter) {
  const TPdfCase& c = GetParam();
  TScratch scratch;
  const fs::path pdf = scratch / "template.pdf";
  WriteDrawingTemplate({c.time, c.diameter, c.projection, c.step}, pdf.string());
  ASSERT_TRUE(fs::exists(pdf));
  const std::string command = std::string(HELIOPOS_PDFTOPPM) + " -r " + std::to_string(kDpi) +
                              " -gray -singlefile " + Quoted(pdf) + " " + Quoted(scratch / "page");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const TGrayRaster raster = ReadPgm(scratch / "page.pgm");
  // A4 at 400 dpi: 210 x 297 mm.
  EXPECT_NEAR(raster.width * kMmPerPixel, 210.0, 0.1);
  EXPECT_NEAR(raster.height * kMmPerPixel, 297.0, 0.1);
  const std::vector<TImagePoint> outline = DiscOutline(raster);
  ASSERT_GT(outline.size(), 1000u);
  // Both edges of the stroke are in the outline, so the fit runs along its centre line.
  const TCircleFit fit = FitCircleGeometric(outline);
  const double diameter = 2.0 * fit.circle.radius * kMmPerPixel;
  std::printf("%s: disc %.3f mm across (asked %.1f), centre at %.2f mm from the left edge\n", c.what,
              diameter, c.diameter, fit.circle.centreX * kMmPerPixel);
  EXPECT_NEAR(diameter, c.diameter, 0.1);
  // The ring is round and whole: the pixels lie within the stroke's half width.
  EXPECT_LT(fit.rms, 0.3 / kMmPerPixel);
}

// The heading names the moment's P, B0, L0 and rotation, and the E mark stands on the
// side of the disc the view puts east: left in the direct view, right on a projection
// screen.
TEST_P(DrawingTemplatePdfTest, HeadingAndCompassMarksReadBack) {
  const TPdfCase& c = GetParam();
  TScratch scratch;
  const fs::path pdf = scratch / "template.pdf";
  WriteDrawingTemplate({c.time, c.diameter, c.projection, c.step}, pdf.string());
  const std::string command = std::string(HELIOPOS_PDFTOTEXT) + " -bbox " + Quoted(pdf) + " " +
                              Quoted(scratch / "words.html");
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const std::string words = ReadWholeFile(scratch / "words.html");
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(c.time));
  // Written as the template writes them, with to_chars: Qt has set the C library's
  // locale from the environment by now.
  const auto fixed = [](double v, bool sign) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 2).ptr;
    std::string written(text, end);
    if (sign && v >= 0) written.insert(0, "+");
    return written;
  };
  EXPECT_NE(words.find(">" + fixed(sun.P, true) + "\xC2\xB0<"), std::string::npos) << "P";
  EXPECT_NE(words.find(">" + fixed(sun.B0, true) + "\xC2\xB0<"), std::string::npos) << "B0";
  EXPECT_NE(words.find(">" + fixed(sun.L0, false) + "\xC2\xB0<"), std::string::npos) << "L0";
  EXPECT_NE(words.find(">" + std::to_string(static_cast<long long>(std::floor(sun.carringtonRotation))) + "<"),
            std::string::npos)
      << "CR";
  for (const char* label : {">Observer<", ">Seeing<", ">drawing<"}) {
    EXPECT_NE(words.find(label), std::string::npos) << label;
  }
  // The single-letter words and their x positions.
  const std::regex word(R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([NESW])</word>)re");
  double x[128] = {}, y[128] = {};
  for (std::sregex_iterator it(words.begin(), words.end(), word), end; it != end; ++it) {
    const unsigned char letter = static_cast<unsigned char>((*it)[5].str()[0]);
    x[letter] = 0.5 * (Number((*it)[1]) + Number((*it)[3]));
    y[letter] = 0.5 * (Number((*it)[2]) + Number((*it)[4]));
  }
  ASSERT_TRUE(x['N'] > 0 && x['E'] > 0 && x['S'] > 0 && x['W'] > 0) << words.substr(0, 2000);
  EXPECT_LT(y['N'], y['S']);  // north up
  // Every mark on the paper, 5 mm (14 pt) from its edges.
  for (const char letter : {'N', 'E', 'S', 'W'}) {
    EXPECT_GT(x[static_cast<unsigned char>(letter)], 14.0) << letter;
    EXPECT_LT(x[static_cast<unsigned char>(letter)], 595.0 - 14.0) << letter;
  }
  EXPECT_NEAR(x['N'], x['S'], 1.0);
  if (c.projection) {
    EXPECT_GT(x['E'], x['W']);
  } else {
    EXPECT_LT(x['E'], x['W']);
  }
}

const TPdfCase kPdfCases[] = {
    {"150 mm, direct view", "2026-12-16 10:00", 150.0, false, 10},
    {"100 mm, projection screen, 15 degrees", "2026-03-20 12:00", 100.0, true, 15},
    {"180 mm, the largest, 5 degrees", "2026-09-07 08:30", 180.0, false, 5},
    {"63.7 mm, 30 degrees", "2026-06-05 06:00", 63.7, true, 30},
};

INSTANTIATE_TEST_SUITE_P(Templates, DrawingTemplatePdfTest, testing::ValuesIn(kPdfCases),
                         [](const testing::TestParamInfo<TPdfCase>& param) {
                           std::string name;
                           for (const char* ch = param.param.what; *ch; ++ch) {
                             name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                           }
                           return name;
                         });

TEST(DrawingTemplateSvgTest, SvgPageIsA4InMillimetres) {
  TScratch scratch;
  const fs::path svg = scratch / "template.SVG";
  WriteDrawingTemplate({"2026-12-16 10:00", 150.0, false, 10}, svg.string());
  const std::string text = ReadWholeFile(svg);
  ASSERT_EQ(text.rfind("<?xml", 0), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find("width=\"210mm\""), std::string::npos) << text.substr(0, 600);
  EXPECT_NE(text.find("height=\"297mm\""), std::string::npos);
  EXPECT_NE(text.find("viewBox=\"0 0 2100 2970\""), std::string::npos);
  EXPECT_NE(text.find("Sunspot drawing"), std::string::npos);
  // The disc is the largest circle: 10 units to the millimetre, so r = 750 for 150 mm.
  const std::regex circle(R"re(<circle cx="([-0-9.]+)" cy="([-0-9.]+)" r="([-0-9.]+)"/>)re");
  double largest = 0.0, centreX = 0.0;
  for (std::sregex_iterator it(text.begin(), text.end(), circle), end; it != end; ++it) {
    if (Number((*it)[3]) > largest) {
      largest = Number((*it)[3]);
      centreX = Number((*it)[1]);
    }
  }
  EXPECT_NEAR(2.0 * largest / 10.0, 150.0, 0.01);
  EXPECT_NEAR(centreX / 10.0, 105.0, 0.01);  // centred across the page
}

TEST(DrawingTemplateErrorTest, BadRequestsAreRefusedWithoutAFile) {
  TScratch scratch;
  const fs::path pdf = scratch / "t.pdf";
  const auto message = [&](const TTemplateRequest& request, const std::string& path) {
    try {
      WriteDrawingTemplate(request, path);
    } catch (const Exception& e) {
      return e.Message();
    }
    return std::string("no error");
  };
  EXPECT_EQ(message({"2026-12-16 10:00", 10.0, false, 10}, pdf.string()),
            "the disc diameter must lie between 20 and 180 mm");
  EXPECT_EQ(message({"2026-12-16 10:00", 180.5, false, 10}, pdf.string()),
            "the disc diameter must lie between 20 and 180 mm");
  EXPECT_EQ(message({"2026-12-16 10:00", NAN, false, 10}, pdf.string()),
            "the disc diameter must lie between 20 and 180 mm");
  EXPECT_EQ(message({"32.12.2026 9:15", 150.0, false, 10}, pdf.string()),
            "'32.12.2026 9:15' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])");
  EXPECT_EQ(message({"2026-12-16 10:00", 150.0, false, 20}, pdf.string()),
            "the grid step must be 5, 10, 15 or 30 degrees");
  EXPECT_FALSE(fs::exists(pdf));
  const std::string nowhere = (scratch / "no such folder" / "t.pdf").string();
  EXPECT_EQ(message({"2026-12-16 10:00", 150.0, false, 10}, nowhere),
            "cannot write '" + nowhere + "': No such file or directory");
  const std::string nowhereSvg = (scratch / "no such folder" / "t.svg").string();
  EXPECT_EQ(message({"2026-12-16 10:00", 150.0, false, 10}, nowhereSvg),
            "cannot write '" + nowhereSvg + "': No such file or directory");
}

}  // namespace
}  // namespace heliopos
