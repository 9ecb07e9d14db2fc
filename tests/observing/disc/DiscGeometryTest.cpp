// The disc on the image and the projection of the solar sphere onto it: a spot at a known
// b and l, projected and placed on an image in every orientation, is measured back.

#include <gtest/gtest.h>

#include <cmath>

#include "computation/HeliographicReduction.h"
#include "observing/Angles.h"
#include "observing/disc/DiscImageMapping.h"
#include "observing/disc/DiscProjection.h"
#include "observing/reduction/ExactReduction.h"

namespace heliopos {
namespace {

// ---------------------------------------------------------------------------------------
// Image <-> disc

TEST(DiscOnImageTest, CompassPointsLieWhereTheObserverSeesThem) {
  struct TCase {
    const char* what;
    double northAngle;
    bool mirrored;
    double Q;           // position angle of the point
    double x, y;        // where it lies, disc of radius 100 at (500, 400)
  };
  const TCase cases[] = {
      {"direct view: north up", 0, false, 0, 500, 300},
      {"direct view: east left", 0, false, 90, 400, 400},
      {"direct view: south down", 0, false, 180, 500, 500},
      {"direct view: west right", 0, false, 270, 600, 400},
      {"mirrored: north up", 0, true, 0, 500, 300},
      {"mirrored: east right", 0, true, 90, 600, 400},
      {"north turned 90 counter-clockwise: north left", 90, false, 0, 400, 400},
      {"north turned 90 counter-clockwise: east down", 90, false, 90, 500, 500},
      {"north turned 90, mirrored: east up", 90, true, 90, 500, 300},
      {"north down: east right in the direct view", 180, false, 90, 600, 400},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TDiscOnImage disc{500, 400, 100, c.northAngle, c.mirrored};
    const TImagePoint p = DiscToImage(disc, {1.0, c.Q});
    EXPECT_NEAR(p.x, c.x, 1e-12);
    EXPECT_NEAR(p.y, c.y, 1e-12);
    const TDiscPoint back = ImageToDisc(disc, {c.x, c.y});
    EXPECT_DOUBLE_EQ(back.rho, 1.0);
    EXPECT_NEAR(AngleInMinus180To180(static_cast<long double>(back.Q) - c.Q), 0.0, 1e-12);
  }
}

TEST(DiscOnImageTest, PolarPositionGivesPixelsAndTheCentreHasAngleZero) {
  const TDiscOnImage disc{10, 20, 50, 33, false};
  const TPolarOnImage atCentre = PolarPositionOnImage(disc, {10, 20});
  EXPECT_EQ(atCentre.Vz, 0.0);
  EXPECT_EQ(atCentre.Q, 0.0);
  const TPolarOnImage off = PolarPositionOnImage(disc, {13, 24});
  EXPECT_DOUBLE_EQ(off.Vz, 5.0);
  EXPECT_EQ(SkyToDisc({-0.0, 0.0}).Q, 0.0);
  const TSkyPoint sky = DiscToSky({0.5, 30});
  const TDiscPoint polar = SkyToDisc(sky);
  EXPECT_DOUBLE_EQ(polar.rho, 0.5);
  EXPECT_NEAR(polar.Q, 30.0, 1e-13);
}

// ---------------------------------------------------------------------------------------
// Heliographic -> disc -> image -> heliographic

struct TSyntheticSpot {
  const char* what;
  double b, l;             // the spot, degrees
  double P, B0, L0;        // the Sun, degrees
  double northAngle;       // the image's orientation
  bool mirrored;
  bool pastMeridian90 = false;  // |CMD| > 90, seen over the tilted pole: the window's
                                // arcsine gives |l - L0| < 90, only the exact one recovers it
};

const TSyntheticSpot kSyntheticSpots[] = {
    {"centre of the disc, direct view", 7.0, 200.0, 0.0, 7.0, 200.0, 0.0, false},
    {"northern spot east of the meridian", 25.0, 150.0, 20.0, 3.0, 170.0, 0.0, false},
    {"southern spot west, mirrored", -18.0, 75.0, -24.0, -6.5, 40.0, 0.0, true},
    {"rotated image, large P", 12.0, 310.0, 26.3, 1.2, 290.0, 137.0, false},
    {"rotated and mirrored", -33.0, 5.0, -15.0, 7.2, 350.0, 251.5, true},
    {"across the 0/360 seam", 10.0, 355.0, 5.0, 4.0, 20.0, 10.0, false},
    {"near the limb", 5.0, 160.0, 0.0, 0.0, 80.0, 45.0, true},
    {"high latitude beyond the meridian 90", 80.0, 340.0, 10.0, 7.25, 100.0, 300.0, false, true},
};

class SyntheticSpotTest : public testing::TestWithParam<TSyntheticSpot> {};

// The plain projection and the window's reduction, through an image of radius 987.6 px.
TEST_P(SyntheticSpotTest, PlainProjectionIsMeasuredBack) {
  const TSyntheticSpot& s = GetParam();
  const double cmd = AngleInMinus180To180(static_cast<long double>(s.l) - s.L0);
  const TProjectedPoint p = ProjectToDisc(s.b, cmd, s.P, s.B0);
  ASSERT_TRUE(p.visible);
  const TDiscOnImage disc{1234.5, 1100.25, 987.6, s.northAngle, s.mirrored};
  const TImagePoint click = DiscToImage(disc, p.disc);
  const TSpotPosition back =
      ImageToHeliographic(disc, click, s.P, s.B0, s.L0, TReduction::Drawing, 16.0);
  EXPECT_NEAR(back.b, s.b, 1e-8);
  // Past the meridian 90 the window's arcsine gives the mirror image 180 - CMD.
  const double expectedCmd = !s.pastMeridian90 ? cmd : cmd > 0 ? 180.0 - cmd : -180.0 - cmd;
  EXPECT_NEAR(back.CMD, expectedCmd, 1e-8);
  // The window's own routine on the same R, Vz and Q.
  const TPolarOnImage polar = PolarPositionOnImage(disc, click);
  const THeliographicPosition window =
      HeliographicCoordinates(disc.radius, s.L0, s.B0, s.P, polar.Vz, polar.Q);
  EXPECT_EQ(back.b, window.b);
  EXPECT_EQ(back.l, LongitudeIn0To360(window.l));
}

TEST_P(SyntheticSpotTest, ExactProjectionIsMeasuredBack) {
  const TSyntheticSpot& s = GetParam();
  const double S = 16.27;
  const double cmd = AngleInMinus180To180(static_cast<long double>(s.l) - s.L0);
  const TProjectedPoint p = ProjectToDiscExact(s.b, cmd, s.P, s.B0, S);
  ASSERT_TRUE(p.visible);
  const TDiscOnImage disc{801.0, 799.5, 760.0, s.northAngle, s.mirrored};
  const TImagePoint click = DiscToImage(disc, p.disc);
  const TSpotPosition back = ImageToHeliographic(disc, click, s.P, s.B0, s.L0, TReduction::Exact, S);
  EXPECT_NEAR(back.b, s.b, 1e-8);
  EXPECT_NEAR(AngleInMinus180To180(static_cast<long double>(back.l) - s.l), 0.0, 1e-8);
  const TPolarOnImage polar = PolarPositionOnImage(disc, click);
  const TExactPosition exact = ExactHeliographicCoordinates(disc.radius, s.B0, s.P, polar.Vz, polar.Q, S);
  EXPECT_EQ(back.b, exact.b);
  EXPECT_EQ(back.CMD, exact.centralMeridianDistance);
}

INSTANTIATE_TEST_SUITE_P(KnownSpots, SyntheticSpotTest, testing::ValuesIn(kSyntheticSpots),
                         [](const testing::TestParamInfo<TSyntheticSpot>& param) {
                           std::string name;
                           for (const char* c = param.param.what; *c; ++c) {
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           }
                           return name;
                         });

TEST(ProjectionTest, FarSideIsHiddenAndTheLimbIsAtRadiusOne) {
  struct TCase {
    const char* what;
    double b, cmd, B0;
    bool visible;
  };
  const TCase cases[] = {
      {"central meridian", 0, 0, 0, true},
      {"just in front of the limb", 0, 89.9, 0, true},
      {"just behind the limb", 0, 90.1, 0, false},
      {"far side", 10, 180, 0, false},
      {"north pole with B0 > 0", 90, 0, 3, true},
      {"north pole with B0 < 0", 90, 0, -3, false},
      {"behind the meridian 90 but tilted towards us", 60, 100, 7, true},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ProjectToDisc(c.b, c.cmd, 0, c.B0).visible, c.visible);
  }
  // On the limb of the plain view rho is 1; in the exact view the last visible point, the
  // one where the line of sight grazes the sphere, lies at 90 - S from the centre and on
  // the drawn limb.
  EXPECT_NEAR(ProjectToDisc(0, 90, 0, 0).disc.rho, 1.0, 1e-15);
  const double S = 16.0;
  const TProjectedPoint grazing = ProjectToDiscExact(0, 90.0 - S / 60.0, 0, 0, S);
  EXPECT_NEAR(grazing.disc.rho, 1.0, 1e-12);
  EXPECT_FALSE(ProjectToDiscExact(0, 90.0 - S / 60.0 + 0.001, 0, 0, S).visible);
  EXPECT_TRUE(ProjectToDiscExact(0, 90.0 - S / 60.0 - 0.001, 0, 0, S).visible);
}

TEST(ProjectionTest, WestOfTheMeridianHasSmallerPositionAngle) {
  // With P = 0 and B0 = 0 solar west is celestial west: Q = 270 for a spot on the equator
  // at CMD = +30 (west), 90 for CMD = -30.
  EXPECT_NEAR(ProjectToDisc(0, 30, 0, 0).disc.Q, 270.0, 1e-12);
  EXPECT_NEAR(ProjectToDisc(0, -30, 0, 0).disc.Q, 90.0, 1e-12);
  EXPECT_NEAR(ProjectToDisc(0, 30, 0, 0).disc.rho, 0.5, 1e-15);
  // The north pole lies at position angle P.
  EXPECT_NEAR(ProjectToDisc(90, 0, 21.5, 4).disc.Q, 21.5, 1e-12);
  EXPECT_THROW(ProjectToDiscExact(0, 0, 0, 0, 0), EExactReductionError);
}

}  // namespace
}  // namespace heliopos
