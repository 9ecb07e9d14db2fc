// "Find disc" on synthetic photographs made here: a limb-darkened disc 2000 px across
// with noise, a prominence and a cloud, in float and in 16-bit samples.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <random>
#include <vector>

#include "computation/Pi.h"
#include "observing/disc/LimbDetection.h"

namespace heliopos {
namespace {

struct TSyntheticSun {
  std::size_t width = 2400, height = 2300;
  double centreX = 1201.37, centreY = 1149.81, radius = 1000.23;  // 2000.46 px across
  double discBrightness = 30000.0, background = 800.0;
  double limbDarkening = 0.6;  // u of I = I0 (1 - u (1 - mu))
  double noiseSigma = 600.0;   // 2 % of the disc centre
  bool prominence = false;     // a bright loop 40 px beyond the limb, 15 degrees wide
  bool cloud = false;          // a dark band over the lower right of the limb
  double noDataBeyond = 0.0;   // > 0: NaN farther than this from the centre (pixels)
  bool missingBlock = false;   // a block of NaN across the limb at the left
};

// The disc's light over one pixel: 8 x 8 sub-samples where the limb crosses it.
double DiscLight(const TSyntheticSun& s, double x, double y) {
  const auto at = [&](double px, double py) {
    const double r2 = ((px - s.centreX) * (px - s.centreX) + (py - s.centreY) * (py - s.centreY)) /
                      (s.radius * s.radius);
    if (r2 >= 1.0) return 0.0;
    const double mu = std::sqrt(1.0 - r2);
    return s.discBrightness * (1.0 - s.limbDarkening * (1.0 - mu));
  };
  const double d = std::hypot(x - s.centreX, y - s.centreY);
  if (std::fabs(d - s.radius) > 1.0) return at(x, y);
  double sum = 0.0;
  for (int i = 0; i < 8; ++i) {
    for (int j = 0; j < 8; ++j) sum += at(x - 0.4375 + 0.125 * i, y - 0.4375 + 0.125 * j);
  }
  return sum / 64.0;
}

std::vector<float> Render(const TSyntheticSun& s, unsigned seed) {
  std::mt19937 random(seed);
  std::normal_distribution<double> noise(0.0, s.noiseSigma);
  std::vector<float> samples(s.width * s.height);
  for (std::size_t j = 0; j < s.height; ++j) {
    for (std::size_t i = 0; i < s.width; ++i) {
      const double x = static_cast<double>(i), y = static_cast<double>(j);
      double v = s.background + DiscLight(s, x, y);
      const double dx = x - s.centreX, dy = y - s.centreY;
      const double r = std::hypot(dx, dy);
      const double angle = std::atan2(dy, dx) * 180.0 / static_cast<double>(kPi);
      if (s.prominence && r > s.radius && r < s.radius + 40.0 && angle > 100.0 && angle < 115.0) {
        v += 0.5 * s.discBrightness;
      }
      if (s.cloud && dx + dy > 1.25 * s.radius) v *= 0.3;
      samples[j * s.width + i] = static_cast<float>(v + noise(random));
      if ((s.noDataBeyond > 0.0 && r > s.noDataBeyond) ||
          (s.missingBlock && dx < -0.8 * s.radius && std::fabs(dy) < 0.2 * s.radius)) {
        samples[j * s.width + i] = std::numeric_limits<float>::quiet_NaN();
      }
    }
  }
  return samples;
}

struct TLimbCase {
  const char* what;
  bool prominence, cloud, words;
  double centreX = 1201.37;  // 900: a tenth of the disc beyond the image's left edge
};

TEST(LimbDetectionTest, FindsTheDiscWithinAThirdOfAPixel) {
  const TLimbCase cases[] = {
      {"clear sky, float samples", false, false, false},
      {"a prominence, 16-bit samples", true, false, true},
      {"a prominence and a cloud over the limb", true, true, false},
      {"the disc cut by the image's left edge", false, false, false, 900.0},
  };
  for (const TLimbCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSyntheticSun sun;
    sun.prominence = c.prominence;
    sun.cloud = c.cloud;
    sun.centreX = c.centreX;
    const std::vector<float> samples = Render(sun, 2026);
    std::vector<std::uint16_t> words;
    TGrayImage image{sun.width, sun.height};
    if (c.words) {
      words.resize(samples.size());
      std::transform(samples.begin(), samples.end(), words.begin(), [](float v) {
        return static_cast<std::uint16_t>(std::clamp(std::lround(v), 0L, 65535L));
      });
      image.wordSamples = words.data();
    } else {
      image.floatSamples = samples.data();
    }
    const auto start = std::chrono::steady_clock::now();
    const TDiscDetection found = FindDisc(image);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const TCircle& disc = found.fit.circle;
    RecordProperty("seconds", std::to_string(seconds));
    const auto outliers = std::count(found.fit.inliers.begin(), found.fit.inliers.end(), false);
    std::printf("%s: centre %+.3f %+.3f px, radius %+.3f px, %zu edges, %td outliers, rms %.3f px, "
                "%.3f s\n",
                c.what, disc.centreX - sun.centreX, disc.centreY - sun.centreY,
                disc.radius - sun.radius, found.edges.size(), outliers, found.fit.rms, seconds);
    EXPECT_NEAR(disc.centreX, sun.centreX, 0.3);
    EXPECT_NEAR(disc.centreY, sun.centreY, 0.3);
    EXPECT_NEAR(disc.radius, sun.radius, 0.3);
    EXPECT_GT(found.edges.size(), 500u);
    // The prominence's 15 degrees are 30 profiles whose steepest fall is the loop's outer
    // edge: found, and set aside by the robust fit.
    if (c.prominence) {
      EXPECT_GE(outliers, 25);
    }
    // The fitted errors are honest: the true centre within 4 sigma.
    EXPECT_LT(std::fabs(disc.centreX - sun.centreX), 4 * found.fit.SigmaCentreX() + 0.05);
  }
}

TEST(LimbDetectionTest, ImagesWithoutADiscAreRefused) {
  const std::vector<float> flat(100 * 80, 7.0f);
  const TGrayImage empty{};
  const TGrayImage uniform{100, 80, flat.data(), nullptr};
  EXPECT_THROW(FindDisc(empty), ELimbNotFound);
  try {
    FindDisc(uniform);
    ADD_FAILURE() << "a flat image has no disc";
  } catch (const ELimbNotFound& e) {
    EXPECT_EQ(e.Message(), "the image has no disc brighter than its background");
  }
}

// Smaller discs (250 px in radius on 600 x 560 pixels) with what real images hold: no
// data off the limb or across it, a disc half outside the image. Each is found within
// 0.3 px, or refused with its reason; none is silently wrong.
TEST(LimbDetectionTest, NoDataAndPartialDiscsAreFoundOrRefusedWithTheReason) {
  struct TCase {
    const char* what;
    double centreX, centreY, radius;
    double noDataBeyond;
    bool missingBlock, cloud;
    const char* refusal;  // start of the message; nullptr: found
    const char* otherRefusal = nullptr;  // another fitting reason
    std::size_t side = 0;  // a square image of this side instead of 600 x 560
  };
  const std::vector<TCase> cases = {
      {"NaN two pixels beyond the limb, as HMI writes", 300.4, 280.7, 250.3, 252.3, false, false, nullptr},
      {"a block of missing data across the limb", 300.4, 280.7, 250.3, 0.0, true, false, nullptr},
      {"half the disc beyond the image's right edge", 599.2, 280.7, 250.3, 0.0, false, false, nullptr},
      {"a cloud edge over a disc cut by the image", 520.0, 250.0, 250.3, 0.0, false, true, nullptr},
      // So little of the disc that the bright pixels are mostly noise: the arc is short
      // or the points scatter, whichever the search meets first.
      {"a sliver of limb at a corner", 760.0, 720.0, 250.3, 0.0, false, false, "the limb found covers only",
       "the limb points lie"},
      {"a disc of 12 px", 30.4, 30.7, 12.0, 0.0, false, false, "the bright disc is about", nullptr,
       64},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    TSyntheticSun sun;
    sun.width = c.side ? c.side : 600;
    sun.height = c.side ? c.side : 560;
    sun.centreX = c.centreX;
    sun.centreY = c.centreY;
    sun.radius = c.radius;
    sun.noDataBeyond = c.noDataBeyond;
    sun.missingBlock = c.missingBlock;
    sun.cloud = c.cloud;
    const std::vector<float> samples = Render(sun, 7);
    const TGrayImage image{sun.width, sun.height, samples.data(), nullptr};
    try {
      const TDiscDetection found = FindDisc(image);
      ASSERT_EQ(c.refusal, nullptr) << "found " << found.fit.circle.centreX << " " << found.fit.circle.centreY << " "
                                    << found.fit.circle.radius;
      EXPECT_NEAR(found.fit.circle.centreX, sun.centreX, 0.3);
      EXPECT_NEAR(found.fit.circle.centreY, sun.centreY, 0.3);
      EXPECT_NEAR(found.fit.circle.radius, sun.radius, 0.3);
      for (const TImagePoint& edge : found.edges) ASSERT_TRUE(std::isfinite(edge.x) && std::isfinite(edge.y));
      EXPECT_GE(found.arcDegrees, kLeastLimbArcDegrees);
      EXPECT_LE(found.arcDegrees, 360.0);
    } catch (const ELimbNotFound& error) {
      ASSERT_NE(c.refusal, nullptr) << error.Message();
      const bool other = c.otherRefusal && error.Message().rfind(c.otherRefusal, 0) == 0;
      EXPECT_TRUE(error.Message().rfind(c.refusal, 0) == 0 || other) << error.Message();
    }
  }
}

TEST(LimbDetectionTest, DiscsThatCannotBeTheSunAreRefused) {
  // The checks on their own, on fits made to order.
  const auto detection = [](double x, double y, double r, double arc, double rms) {
    TDiscDetection d;
    d.fit.circle = {x, y, r};
    d.fit.rms = rms;
    d.arcDegrees = arc;
    return d;
  };
  struct TCase {
    const char* what;
    TDiscDetection d;
    const char* refusal;  // nullptr: accepted
  };
  const std::vector<TCase> cases = {
      {"a sound disc", detection(50, 60, 40, 300, 0.2), nullptr},
      {"a radius of 19.9 px", detection(50, 60, 19.9, 300, 0.2), "the fitted disc is 19.9 px in radius, too small"},
      {"larger than the diagonal", detection(50, 60, 200, 300, 0.2), "the fitted disc is 200 px in radius, larger"},
      {"a centre 45 px outside with a radius of 40", detection(-45, 60, 40, 300, 0.2),
       "the fitted centre lies outside the image by more than a radius"},
      {"a centre outside by less than its radius", detection(-30, 60, 40, 120, 0.2), nullptr},
      {"89 degrees of arc", detection(50, 60, 40, 89, 0.2), "the limb found covers only 89 degrees of arc"},
      {"an rms of 3.5 px", detection(50, 60, 40, 300, 3.5), "the limb points lie 3.5 px from a circle (rms)"},
  };
  for (const TCase& c : cases) {
    try {
      CheckDisc(c.d, 128, 128);
      EXPECT_EQ(c.refusal, nullptr) << c.what << ": accepted";
    } catch (const ELimbNotFound& error) {
      ASSERT_NE(c.refusal, nullptr) << c.what << ": " << error.Message();
      EXPECT_EQ(error.Message().rfind(c.refusal, 0), 0u) << c.what << ": " << error.Message();
    }
  }
}

}  // namespace
}  // namespace heliopos
