// The drawing template's SVG, made without any toolkit: the page in millimetres, the
// disc at the asked diameter, the texts written whatever the locale. The same tables run
// on Linux and, cross-built, under Wine.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>
#include <string>

#include "measure/template/TemplateSvg.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"
#include "tests/support/WholeFiles.h"

namespace heliopos {
namespace {

namespace fs = std::filesystem;
using testing_support::ReadWholeFile;

class TScratch {
public:
  TScratch() {
    std::random_device random;
    path_ = fs::temp_directory_path() / ("heliopos-svg-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directory(path_);
  }
  ~TScratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }

private:
  fs::path path_;
};

double Number(const std::string& text) {
  double value = NAN;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

struct TCircle {
  double cx, cy, r;
};

// The page's largest <circle>: the disc.
TCircle LargestCircle(const std::string& svg) {
  const std::regex circle(R"re(<circle cx="([-0-9.]+)" cy="([-0-9.]+)" r="([-0-9.]+)"/>)re");
  TCircle largest{0, 0, 0};
  for (std::sregex_iterator it(svg.begin(), svg.end(), circle), end; it != end; ++it) {
    if (Number((*it)[3]) > largest.r) largest = {Number((*it)[1]), Number((*it)[2]), Number((*it)[3])};
  }
  return largest;
}

struct TSvgCase {
  const char* what;
  TTemplateRequest request;
};

void PrintTo(const TSvgCase& row, std::ostream* out) { *out << row.what; }

class TemplateSvgTest : public testing::TestWithParam<TSvgCase> {};

TEST_P(TemplateSvgTest, DiscHasTheAskedDiameterOnAnA4Page) {
  TScratch scratch;
  const fs::path file = scratch / "template.svg";
  const TTemplateRequest& request = GetParam().request;
  WriteTemplateSvg(request, file.string());
  const std::string svg = ReadWholeFile(file);
  ASSERT_EQ(svg.rfind("<?xml", 0), 0u) << svg.substr(0, 200);
  EXPECT_NE(svg.find("width=\"210mm\" height=\"297mm\" viewBox=\"0 0 2100 2970\""), std::string::npos)
      << svg.substr(0, 400);
  // 10 units to the millimetre: the disc's radius is five times its diameter in mm.
  const TCircle disc = LargestCircle(svg);
  EXPECT_NEAR(2.0 * disc.r / 10.0, request.discDiameterMm, 0.005);
  EXPECT_NEAR(disc.cx / 10.0, 105.0, 0.005) << "centred across the page";
  EXPECT_NEAR(disc.cy / 10.0 - request.discDiameterMm / 2.0, 48.0, 0.005) << "below the heading";
  EXPECT_EQ(svg.rfind("</svg>\n"), svg.size() - 7) << "the document is complete";
}

TEST_P(TemplateSvgTest, HeadingGivesTheSunsOrientationForTheMoment) {
  const TTemplateRequest& request = GetParam().request;
  const std::string svg = TemplateSvgText(LayOutTemplatePage(request));
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(request.time));
  char p[32];
  const auto end = std::to_chars(p, p + sizeof p, sun.P, std::chars_format::fixed, 2).ptr;
  const std::string expectedP = std::string("P ") + (sun.P >= 0 ? "+" : "") + std::string(p, end) + "\xC2\xB0";
  EXPECT_NE(svg.find(expectedP), std::string::npos) << expectedP << "\n" << svg.substr(0, 1200);
  EXPECT_NE(svg.find(request.projection ? "Projection screen: north up, east right"
                                        : "Direct view: north up, east left"),
            std::string::npos);
  EXPECT_NE(svg.find("Stonyhurst grid every " + std::to_string(request.gridStepDegrees) + "\xC2\xB0"),
            std::string::npos);
  // North and east, bold and centred on their marks.
  EXPECT_NE(svg.find("font-weight=\"bold\" text-anchor=\"middle\" dominant-baseline=\"central\" fill=\"#000000\">N<"),
            std::string::npos);
}

// Every form of the one time grammar gives the page of its ISO text, heading included.
TEST(TemplateSvgTimeTest, EveryFormOfTheTimeGivesTheSamePage) {
  const std::string iso = TemplateSvgText(LayOutTemplatePage({"2026-12-17 09:15", 150.0, false, 10}));
  ASSERT_NE(iso.find(">2026-12-17 09:15 "), std::string::npos);
  for (const char* written : {"17.12.2026 9:15", "2026-12-17 9:15", "17. 12. 2026 9:15", "2026-12-17T09:15Z"}) {
    EXPECT_EQ(TemplateSvgText(LayOutTemplatePage({written, 150.0, false, 10})), iso) << written;
  }
}

const TSvgCase kSvgCases[] = {
    {"smallest_disc", {"2026-12-16 10:00", 20.0, false, 10}},
    {"disc_150_mm", {"2026-12-16 10:00", 150.0, false, 10}},
    {"fractional_disc_for_a_projection_screen", {"2026-06-05 06:00", 63.7, true, 30}},
    {"largest_disc_fine_grid", {"2013-04-01 08:15 TT", 180.0, false, 5}},
};

INSTANTIATE_TEST_SUITE_P(Templates, TemplateSvgTest, testing::ValuesIn(kSvgCases),
                         [](const testing::TestParamInfo<TSvgCase>& row) { return std::string(row.param.what); });

struct TRefusalCase {
  const char* what;
  double diameterMm;
  int step;
  const char* message;
};

void PrintTo(const TRefusalCase& row, std::ostream* out) { *out << row.what; }

class TemplateSvgRefusalTest : public testing::TestWithParam<TRefusalCase> {};

TEST_P(TemplateSvgRefusalTest, WritesNothingAndKeepsTheOldFile) {
  TScratch scratch;
  const fs::path file = scratch / "t.svg";
  std::ofstream(file) << "old";
  const TTemplateRequest request{"2026-12-16 10:00", GetParam().diameterMm, false, GetParam().step};
  try {
    WriteTemplateSvg(request, file.string());
    ADD_FAILURE() << "accepted";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), GetParam().message);
  }
  EXPECT_EQ(ReadWholeFile(file), "old");
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, TemplateSvgRefusalTest,
    testing::Values(TRefusalCase{"disc_below_20_mm", 19.9, 10, "the disc diameter must lie between 20 and 180 mm"},
                    TRefusalCase{"disc_of_190_mm", 190.0, 10, "the disc diameter must lie between 20 and 180 mm"},
                    TRefusalCase{"grid_step_of_20", 150.0, 20, "the grid step must be 5, 10, 15 or 30 degrees"}),
    [](const testing::TestParamInfo<TRefusalCase>& row) { return std::string(row.param.what); });

}  // namespace
}  // namespace heliopos
