// Spot areas corrected for foreshortening, in millionths of the hemisphere.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "computation/Errors.h"
#include "observing/reduction/SpotArea.h"

namespace heliopos {
namespace {

// One row of the area tables: an area measured on a drawn disc of radius R, the spot's distance r
// from the disc centre, and the expected corrected area and near-limb flag; the refusal table
// leaves msh and nearLimb unused.
struct TAreaCase {
  const char* what;
  double measuredArea, R, r;
  double msh;
  // Set by the table for r/R 0.99 but not for exactly 0.98.
  bool nearLimb;
};

// pi x 10^-6 x M on a disc of radius 1: M millionths of the disc.
double DiscMillionths(double m) { return std::numbers::pi * 1e-6 * m; }

// Expected values follow msh = M / (2 mu), with M the area in disc millionths and mu = sqrt(1 -
// (r/R)^2): at r/R 0.6, mu is 0.8, so M = 100 gives 100 / 1.6 = 62.5.
TEST(SpotAreaTest, CorrectedAreaIsMillionthsOfTheDiscOverTwoMu) {
  const TAreaCase cases[] = {
      {"disc centre: half the disc millionths", DiscMillionths(100), 1.0, 0.0, 50.0, false},
      {"r/R 0.6, mu 0.8", DiscMillionths(100), 1.0, 0.6, 62.5, false},
      {"r/R 0.8, mu 0.6, east or west alike", DiscMillionths(120), 1.0, -0.8, 100.0, false},
      {"a drawing in millimetres: 10 mm^2 on R 50 mm", 10.0, 50.0, 0.0,
       1e7 / (2.0 * std::numbers::pi * 2500.0), false},
      {"R negative as a mirrored drawing gives it", DiscMillionths(100), -1.0, 0.6, 62.5, false},
      {"r/R 0.98 exactly is not yet near the limb", DiscMillionths(100), 1.0, 0.98,
       50.0 / std::sqrt(1.0 - 0.98 * 0.98), false},
      {"r/R 0.99: the area with the near-limb flag", DiscMillionths(100), 1.0, 0.99,
       50.0 / std::sqrt(1.0 - 0.99 * 0.99), true},
      {"no area", 0.0, 1.0, 0.5, 0.0, false},
  };
  for (const TAreaCase& c : cases) {
    const TSpotArea area = CorrectedSpotArea(c.measuredArea, c.R, c.r);
    // The tolerance is relative above an msh of 1 and absolute 1e-9 below it, so the zero-area row
    // is still checked.
    EXPECT_NEAR(area.msh, c.msh, 1e-9 * std::max(1.0, c.msh)) << c.what;
    EXPECT_EQ(area.nearLimb, c.nearLimb) << c.what;
  }
}

// The last row is refused only after correction: 2e4 on R 100 is about 636620 disc millionths, and
// mu at r/R 0.99 is about 0.141, giving about 2.26e6 msh, above the whole hemisphere's 1e6.
TEST(SpotAreaTest, ImpossibleAreasAreRefused) {
  const TAreaCase cases[] = {
      {"negative area", -1.0, 1.0, 0.0, 0, false},
      {"area not a number", std::nan(""), 1.0, 0.0, 0, false},
      {"R of 0", 1.0, 0.0, 0.0, 0, false},
      {"on the limb", 1.0, 1.0, 1.0, 0, false},
      {"beyond the limb", 1.0, 1.0, 1.2, 0, false},
      {"corrected beyond the doubles' range", 1e308, 100.0, 0.0, 0, false},
      {"1e200 on a disc of 100: far above the hemisphere", 1e200, 100.0, 0.0, 0, false},
      {"just above the hemisphere at the centre", 1.001 * 2.0 * std::numbers::pi * 1e4, 100.0, 0.0, 0, false},
      {"inside the hemisphere as seen, above it once corrected", 2e4, 100.0, 99.0, 0, false},
  };
  for (const TAreaCase& c : cases) {
    EXPECT_THROW(CorrectedSpotArea(c.measuredArea, c.R, c.r), Exception) << c.what;
  }
}

}  // namespace
}  // namespace heliopos
