// The disc flattened: synthetic discs with known limb-darkening laws (and spots the fit
// leaves out) come out flat to 1 % within 0.95 radii, blank outside, and the normalised
// profile is the law's.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "observing/photo/FlattenedDisc.h"

namespace heliopos {
namespace {

struct TLawCase {
  const char* name;
  double u, v;  // I(mu) / I(1) = 1 - u (1 - mu) - v (1 - mu^2)
  double scale; // I(1) in the image's units
};

// A linear law, and Allen's quadratic one at 550 nm (u2 = 0.93, v2 = -0.23).
const TLawCase kLaws[] = {
    {"Linear", 0.6, 0.0, 200.0},
    {"Allen550nm", 0.93, -0.23, 41000.0},
};

class FlattenedLaw : public ::testing::TestWithParam<TLawCase> {};

TEST_P(FlattenedLaw, FlatWithinOnePercentOutTo95PerCent) {
  const TLawCase& law = GetParam();
  const std::size_t w = 900, h = 860;
  const TDiscCircle disc{451.3, 428.7, 400.2};
  const struct {
    double x, y, r;
  } spots[] = {{300, 350, 12}, {600, 500, 20}, {450, 700, 8}};
  std::vector<float> pixels(w * h, 3.0f);  // a little sky light
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      const double dx = (x + 0.5 - disc.centreX) / disc.radius, dy = (y + 0.5 - disc.centreY) / disc.radius;
      const double r2 = dx * dx + dy * dy;
      if (r2 >= 1) continue;
      const double mu = std::sqrt(1 - r2);
      double value = law.scale * (1 - law.u * (1 - mu) - law.v * (1 - mu * mu));
      for (const auto& s : spots) {
        if (std::hypot(x + 0.5 - s.x, y + 0.5 - s.y) < s.r) value *= 0.3;
      }
      pixels[y * w + x] = static_cast<float>(value);
    }
  }
  const TPhotoImage image{w, h, pixels.data()};
  const TLimbDarkening fit = FitLimbDarkening(image, disc);
  const TNormalisedLimbDarkening n = Normalised(fit);
  EXPECT_NEAR(n.centreIntensity / law.scale, 1, 0.005);
  EXPECT_NEAR(n.a[0], 1 - law.u - law.v, 0.01);
  EXPECT_NEAR(n.a[1], law.u, 0.01);
  EXPECT_NEAR(n.a[2], law.v, 0.01);

  const std::vector<float> flat = FlattenedDisc(image, disc, fit);
  ASSERT_EQ(flat.size(), w * h);
  double worst = 0;
  std::size_t inside = 0, blankOutside = 0, outside = 0;
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      const double r = std::hypot(x + 0.5 - disc.centreX, y + 0.5 - disc.centreY) / disc.radius;
      const float f = flat[y * w + x];
      if (r >= 1) {
        ++outside;
        blankOutside += std::isnan(f) ? 1 : 0;
        continue;
      }
      bool inSpot = false;
      for (const auto& s : spots) inSpot = inSpot || std::hypot(x + 0.5 - s.x, y + 0.5 - s.y) < s.r + 1;
      if (r > 0.95 || inSpot) continue;
      ++inside;
      worst = std::max(worst, std::abs(f - 1.0));
    }
  }
  EXPECT_GT(inside, 400000u);
  EXPECT_LT(worst, 0.01);
  EXPECT_EQ(blankOutside, outside);
  // A spot keeps its contrast against the quiet Sun.
  EXPECT_NEAR(flat[500 * w + 600], 0.3, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rows, FlattenedLaw, ::testing::ValuesIn(kLaws),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(FlattenedDisc, NoDiscLightIsAFlatProfileAndABlankImage) {
  const TNormalisedLimbDarkening n = Normalised(TLimbDarkening{{0, 0, 0}});
  EXPECT_EQ(n.centreIntensity, 1);
  EXPECT_EQ(n.a[0], 1);
  const std::vector<float> none = FlattenedDisc(TPhotoImage{4, 3, nullptr}, TDiscCircle{2, 2, 1}, TLimbDarkening{});
  ASSERT_EQ(none.size(), 12u);
  for (const float f : none) EXPECT_TRUE(std::isnan(f));
}

}  // namespace
}  // namespace heliopos
