// The month's bars and the butterfly diagram: the marks drawn where the numbers say.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "computation/Errors.h"
#include "observing/SvgPieces.h"
#include "observing/reports/ReportPictures.h"
#include "observing/sun/InstantText.h"

namespace heliopos {
namespace {

TObservation ObservationAt(int year, int month, int day, std::vector<double> latitudes) {
  TObservation observation{"", JulianDayFromDate(year, month, day) + 0.5, {}, {}};
  for (double b : latitudes) {
    TGroupSummary group;
    group.b = b;
    group.spots = 2;
    observation.groups.push_back(group);
  }
  return observation;
}

// The attribute's value on each element of the kind, in the order drawn.
std::vector<std::string> Values(const std::string& svg, const std::string& element,
                                const std::string& attribute) {
  std::vector<std::string> found;
  const std::string start = "<" + element + " ", name = " " + attribute + "=\"";
  for (std::size_t at = svg.find(start); at != std::string::npos; at = svg.find(start, at + 1)) {
    const std::size_t end = svg.find('>', at);
    const std::size_t value = svg.find(name, at);
    if (value == std::string::npos || value > end) continue;
    const std::size_t first = value + name.size();
    found.push_back(svg.substr(first, svg.find('"', first) - first));
  }
  return found;
}

TEST(ReportPicturesTest, BarsStackTheSouthernPartOnTheNorthern) {
  // Day 5: RN 12 (one group of 2), RS 24 (two groups of 2): R 36.
  const TMonthReport report =
      SelectMonth({ObservationAt(2026, 12, 5, {10, -10, -20})}, 2026, 12);
  ASSERT_EQ(report.days.size(), 1u);
  const std::string svg = DailyNumberBarsSvg(report);
  EXPECT_TRUE(svg.starts_with("<?xml")) << svg;
  EXPECT_TRUE(svg.ends_with("</svg>\n"));
  // The page and the two legend squares come first, the bars after them.
  const auto heights = Values(svg, "rect", "height");
  ASSERT_EQ(heights.size(), 5u) << svg;
  // The scale runs to 40 in steps of 10: 280 px of plot for 40, the bars 84 and 168 px.
  EXPECT_EQ(heights[3], "84.0");
  EXPECT_EQ(heights[4], "168.0");
  EXPECT_NE(svg.find(">40</text>"), std::string::npos);
}

TEST(ReportPicturesTest, AMonthWithoutSpotsKeepsAWholeNumberedScale) {
  const TMonthReport report = SelectMonth({ObservationAt(2026, 2, 3, {})}, 2026, 2);
  const std::string svg = DailyNumberBarsSvg(report);
  EXPECT_NE(svg.find(">10</text>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">2</text>"), std::string::npos) << svg;
  EXPECT_EQ(svg.find(".2</text>"), std::string::npos) << svg;
  EXPECT_EQ(Values(svg, "rect", "height").size(), 5u);  // the day's bars, of no height
}

TEST(ReportPicturesTest, ButterflyDrawsOneDotPerGroupAtItsLatitude) {
  const std::vector<TObservation> observations = {ObservationAt(2024, 1, 1, {25, -25}),
                                                  ObservationAt(2026, 7, 2, {0, 60})};
  const std::string svg = ButterflySvg(observations);
  const auto ys = Values(svg, "circle", "cy");
  // 320 px for 100 degrees from y 40: 25 N at 120, 25 S at 280, the equator at 200, and
  // 60 N drawn at the edge, 50 N at 40.
  EXPECT_EQ(ys, (std::vector<std::string>{"120.0", "280.0", "200.0", "40.0"}));
  const auto xs = Values(svg, "circle", "cx");
  ASSERT_EQ(xs.size(), 4u);
  EXPECT_LT(std::stod(xs[0]), std::stod(xs[2]));  // time runs to the right
  EXPECT_NE(svg.find(">2024</text>"), std::string::npos);
  EXPECT_NE(svg.find(">2027</text>"), std::string::npos);
}

}  // namespace
}  // namespace heliopos

namespace heliopos {
namespace {

// Once the whole 64-byte buffer when std::to_chars failed: stack bytes inside r="...".
TEST(SvgNumberTest, ANumberNoViewerReadsIsRefusedNeverWritten) {
  const struct {
    const char* what;
    double value;
    const char* text;  // nullptr: refused
  } cases[] = {
      {"a coordinate", 123.45, "123.5"},
      {"minus zero", -0.0, "0.0"},
      {"the largest size taken, its binary value in full", 3.4e38, "339999999999999996123846586046231871488.0"},
      {"1e200, the radius of a circle for an area of 1e200", 1e200, nullptr},
      {"the largest double", 1.7976931348623157e308, nullptr},
      {"infinity", std::numeric_limits<double>::infinity(), nullptr},
      {"not a number", std::numeric_limits<double>::quiet_NaN(), nullptr},
  };
  for (const auto& c : cases) {
    if (c.text == nullptr) {
      EXPECT_THROW(svg::Number(c.value), Exception) << c.what;
    } else {
      EXPECT_EQ(svg::Number(c.value), c.text) << c.what;
    }
  }
}

}  // namespace
}  // namespace heliopos
