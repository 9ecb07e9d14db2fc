// North on the image from a north-south line, from a drift, from a typed angle: each
// checked by where celestial north and east then fall.

#include <gtest/gtest.h>

#include <cmath>

#include "observing/disc/DiscImageMapping.h"
#include "observing/disc/ImageOrientation.h"

namespace heliopos {
namespace {

struct TOrientationCase {
  const char* what;
  TImagePoint a, b;  // line: north end, south end; drift: first, later (westward)
  bool mirrored;
  double expected;   // north angle, degrees counter-clockwise from image up
};

TEST(ImageOrientationTest, NorthSouthLine) {
  const TOrientationCase cases[] = {
      {"north up", {100, 10}, {100, 90}, false, 0},
      {"north left", {10, 50}, {90, 50}, false, 90},
      {"north down", {100, 90}, {100, 10}, false, 180},
      {"north right", {90, 50}, {10, 50}, false, 270},
      {"north up and left, 45 degrees", {0, 0}, {10, 10}, false, 45},
  };
  for (const TOrientationCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(NorthAngleFromLine(c.a, c.b), c.expected, 1e-12);
  }
  EXPECT_THROW(NorthAngleFromLine({3, 4}, {3, 4}), EOrientationError);
}

// A feature drifts west. Direct view (north up, east left): it moves to the right, and
// north is up. Mirrored (north up, east right): it moves to the left.
TEST(ImageOrientationTest, DriftLine) {
  const TOrientationCase cases[] = {
      {"direct: drift to the right means north up", {10, 50}, {90, 50}, false, 0},
      {"direct: drift to the left means north down", {90, 50}, {10, 50}, false, 180},
      {"direct: drift upwards means north left", {50, 90}, {50, 10}, false, 90},
      {"mirrored: drift to the left means north up", {90, 50}, {10, 50}, true, 0},
      {"mirrored: drift to the right means north down", {10, 50}, {90, 50}, true, 180},
      {"mirrored: drift upwards means north right", {50, 90}, {50, 10}, true, 270},
  };
  for (const TOrientationCase& c : cases) {
    SCOPED_TRACE(c.what);
    const double north = NorthAngleFromDrift(c.a, c.b, c.mirrored);
    EXPECT_NEAR(north, c.expected, 1e-12);
    // The drift runs towards position angle 270 (west) on the image so oriented.
    const TDiscOnImage disc{c.a.x, c.a.y, 1.0, north, c.mirrored};
    EXPECT_NEAR(ImageToDisc(disc, c.b).Q, 270.0, 1e-12);
  }
  EXPECT_THROW(NorthAngleFromDrift({1, 1}, {1, 1}, false), EOrientationError);
}

TEST(ImageOrientationTest, TypedAngle) {
  EXPECT_EQ(NorthAngleFromTyped(30.5), 30.5);
  EXPECT_EQ(NorthAngleFromTyped(-90), 270.0);
  EXPECT_EQ(NorthAngleFromTyped(720), 0.0);
  EXPECT_THROW(NorthAngleFromTyped(INFINITY), EOrientationError);
}

}  // namespace
}  // namespace heliopos
