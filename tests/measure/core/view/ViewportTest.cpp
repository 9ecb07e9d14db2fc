// The viewport: fitting, zooming about a point, panning, and image <-> screen.

#include <gtest/gtest.h>

#include <ostream>

#include "measure/core/view/Viewport.h"

namespace heliopos::measure {
namespace {

TEST(ViewportTest, ANewImageIsFittedWholeAndCentred) {
  TViewport view;
  view.SetViewSize(800, 800);
  view.SetImageSize(1000, 500);
  EXPECT_DOUBLE_EQ(view.Zoom(), 0.8);
  // The image's centre lies at the view's centre; its corners on the view's sides.
  const TScreenPoint centre = view.ImageToScreen({500, 250});
  EXPECT_DOUBLE_EQ(centre.x, 400);
  EXPECT_DOUBLE_EQ(centre.y, 400);
  EXPECT_DOUBLE_EQ(view.ImageToScreen({0, 0}).x, 0);
  EXPECT_DOUBLE_EQ(view.ImageToScreen({1000, 500}).x, 800);

  // Panned and zoomed, then another image: shown fitted again, not with the old pan.
  view.Pan(120, -40);
  view.ZoomAbout(3, {10, 10});
  EXPECT_FALSE(view.Fitted());
  view.SetImageSize(400, 400);
  EXPECT_TRUE(view.Fitted());
  EXPECT_DOUBLE_EQ(view.Zoom(), 2);
  EXPECT_DOUBLE_EQ(view.ImageToScreen({200, 200}).x, 400);
  // A fitted image stays fitted as the view is resized; a zoomed one keeps its zoom.
  view.SetViewSize(400, 600);
  EXPECT_DOUBLE_EQ(view.Zoom(), 1);
  view.ZoomAbout(4, {0, 0});
  view.SetViewSize(800, 800);
  EXPECT_DOUBLE_EQ(view.Zoom(), 4);
}

struct TZoomCase {
  const char* what;
  double zoom;
  TScreenPoint about;
  double expectedZoom;
};

void PrintTo(const TZoomCase& c, std::ostream* out) { *out << c.what; }

class ViewportZoomTest : public ::testing::TestWithParam<TZoomCase> {};

TEST_P(ViewportZoomTest, ZoomKeepsThePointUnderThePointer) {
  const TZoomCase& c = GetParam();
  TViewport view;
  view.SetViewSize(640, 480);
  view.SetImageSize(2000, 1500);
  view.Pan(33, -17);
  const TImagePoint under = view.ScreenToImage(c.about);
  view.ZoomAbout(c.zoom, c.about);
  EXPECT_DOUBLE_EQ(view.Zoom(), c.expectedZoom);
  const TScreenPoint back = view.ImageToScreen(under);
  EXPECT_NEAR(back.x, c.about.x, 1e-9);
  EXPECT_NEAR(back.y, c.about.y, 1e-9);
  // image -> screen -> image is the identity at any zoom.
  const TImagePoint p = view.ScreenToImage(view.ImageToScreen({123.25, 987.5}));
  EXPECT_NEAR(p.x, 123.25, 1e-9);
  EXPECT_NEAR(p.y, 987.5, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Zooms, ViewportZoomTest,
                         ::testing::Values(TZoomCase{"in", 2.5, {100, 50}, 2.5},
                                           TZoomCase{"out", 0.1, {600, 400}, 0.1},
                                           TZoomCase{"beyond the largest", 1000, {320, 240}, TViewport::kMaxZoom},
                                           TZoomCase{"beyond the smallest", 1e-6, {0, 0}, TViewport::kMinZoom}),
                         [](const auto& testInfo) {
                           std::string name = testInfo.param.what;
                           for (char& ch : name) ch = ch == ' ' ? '_' : ch;
                           return name;
                         });

TEST(ViewportTest, PanMovesTheImageWithThePointer) {
  TViewport view;
  view.SetViewSize(500, 500);
  view.SetImageSize(500, 500);
  view.ZoomAbout(2, {0, 0});
  const TScreenPoint before = view.ImageToScreen({100, 100});
  view.Pan(30, -20);
  const TScreenPoint after = view.ImageToScreen({100, 100});
  EXPECT_DOUBLE_EQ(after.x - before.x, 30);
  EXPECT_DOUBLE_EQ(after.y - before.y, -20);
}

}  // namespace
}  // namespace heliopos::measure
