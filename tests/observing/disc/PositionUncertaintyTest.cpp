// Error bars of b and l by linear propagation, against a Monte Carlo of the same
// measurement: clicks and disc fits drawn at random, reduced one by one.

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "computation/Pi.h"
#include "observing/Angles.h"
#include "observing/disc/DiscProjection.h"
#include "observing/disc/PositionUncertainty.h"

namespace heliopos {
namespace {

struct TUncertaintyCase {
  const char* what;
  double b, cmd;            // the spot
  double P, B0;
  bool mirrored;
  TReduction reduction;
  double clickSigma;        // pixels
  double sigmaX, sigmaY, sigmaR, correlationXR;  // the disc fit
  double northAngleSigma;   // degrees
};

const TUncertaintyCase kCases[] = {
    {"near the centre, click only", 10, 5, 12, 3, false, TReduction::Drawing, 1.0, 0, 0, 0, 0, 0},
    {"mid-disc with a fitted disc", -20, 40, -18, -5, true, TReduction::Drawing, 1.0, 0.3, 0.4, 0.5, 0.6, 0},
    {"towards the limb, exact view", 15, -65, 5, 7, false, TReduction::Exact, 1.5, 0.5, 0.5, 0.8, -0.4, 0},
    {"high latitude with an uncertain north", 60, 20, 25, 7, false, TReduction::Drawing, 1.0, 0.2, 0.2, 0.2, 0, 0.3},
};

class PositionUncertaintyTest : public testing::TestWithParam<TUncertaintyCase> {};

TEST_P(PositionUncertaintyTest, LinearPropagationAgreesWithMonteCarlo) {
  const TUncertaintyCase& c = GetParam();
  const double S = 16.1;
  const TDiscOnImage disc{1000.0, 980.0, 900.0, 37.0, c.mirrored};
  const TProjectedPoint p = c.reduction == TReduction::Exact
                                ? ProjectToDiscExact(c.b, c.cmd, c.P, c.B0, S)
                                : ProjectToDisc(c.b, c.cmd, c.P, c.B0);
  ASSERT_TRUE(p.visible);
  const TImagePoint click = DiscToImage(disc, p.disc);

  TMeasurementUncertainty errors;
  errors.clickSigma = c.clickSigma;
  errors.disc[0][0] = c.sigmaX * c.sigmaX;
  errors.disc[1][1] = c.sigmaY * c.sigmaY;
  errors.disc[2][2] = c.sigmaR * c.sigmaR;
  errors.disc[0][2] = errors.disc[2][0] = c.correlationXR * c.sigmaX * c.sigmaR;
  errors.northAngleSigma = c.northAngleSigma;
  const TPositionUncertainty linear =
      SpotUncertainty(disc, click, c.P, c.B0, c.reduction, S, errors);

  // Monte Carlo: the true click and disc, each measured with its errors (the centre x and
  // the radius correlated as the fit's covariance says).
  std::mt19937 random(4242);
  std::normal_distribution<double> normal(0.0, 1.0);
  const int trials = 20000;
  double sumB = 0, sumB2 = 0, sumL = 0, sumL2 = 0;
  const double rho = c.correlationXR;
  for (int t = 0; t < trials; ++t) {
    const double u = normal(random), v = normal(random);
    TDiscOnImage measured = disc;
    measured.centreX += c.sigmaX * u;
    measured.centreY += c.sigmaY * normal(random);
    measured.radius += c.sigmaR * (rho * u + std::sqrt(1 - rho * rho) * v);
    measured.northAngle += c.northAngleSigma * normal(random);
    const TImagePoint clicked{click.x + c.clickSigma * normal(random),
                              click.y + c.clickSigma * normal(random)};
    const TSpotPosition s =
        ImageToHeliographic(measured, clicked, c.P, c.B0, 0.0, c.reduction, S);
    const double db = s.b - c.b;
    const double dl = AngleInMinus180To180(static_cast<long double>(s.CMD) - c.cmd);
    sumB += db, sumB2 += db * db, sumL += dl, sumL2 += dl * dl;
  }
  const double sigmaB = std::sqrt(sumB2 / trials - (sumB / trials) * (sumB / trials));
  const double sigmaL = std::sqrt(sumL2 / trials - (sumL / trials) * (sumL / trials));
  std::printf("%s: sigma b %.5f (Monte Carlo %.5f), sigma l %.5f (%.5f) degrees\n", c.what,
              linear.sigmaB, sigmaB, linear.sigmaL, sigmaL);
  // 20000 trials estimate a sigma to 0.5 %: 2 % is four of those.
  EXPECT_NEAR(linear.sigmaB, sigmaB, 0.02 * sigmaB);
  EXPECT_NEAR(linear.sigmaL, sigmaL, 0.02 * sigmaL);
  EXPECT_GT(linear.sigmaB, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Spots, PositionUncertaintyTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<TUncertaintyCase>& param) {
                           std::string name;
                           for (const char* ch = param.param.what; *ch; ++ch) {
                             name += std::isalnum(static_cast<unsigned char>(*ch)) ? *ch : '_';
                           }
                           return name;
                         });

TEST(PositionUncertaintyScaleTest, ClickErrorScalesWithTheDiscAndTheDrawing) {
  // One pixel at the centre of a 900 px disc: rho moves by 1/900, so b by about
  // 1/900 radian.
  const TDiscOnImage disc{1000, 1000, 900, 0, false};
  TMeasurementUncertainty errors;
  const TPositionUncertainty atCentre =
      SpotUncertainty(disc, {1000, 1000}, 0, 0, TReduction::Drawing, 16, errors);
  EXPECT_NEAR(atCentre.sigmaB, 180.0 / static_cast<double>(kPi) / 900.0, 1e-6);
  EXPECT_NEAR(atCentre.sigmaL, 180.0 / static_cast<double>(kPi) / 900.0, 1e-6);
  // 0.5 mm on a 150 mm drawing scanned at 2000 px across is 6.67 px.
  EXPECT_DOUBLE_EQ(DrawingClickSigma(1000.0, 150.0), 0.5 * 2000.0 / 150.0);
  EXPECT_DOUBLE_EQ(DrawingClickSigma(1000.0, 150.0, 0.25), 0.25 * 2000.0 / 150.0);
}

}  // namespace
}  // namespace heliopos
