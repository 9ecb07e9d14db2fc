// The heliographic reduction, its two angle functions, the checked 80-bit operations it
// is written in, and the arithmetic mode they rely on.

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <numbers>
#include <optional>
#include <ostream>
#include <string>

#include <xmmintrin.h>

#include "computation/ArithmeticMode.h"
#include "computation/Errors.h"
#include "computation/ExtendedArithmetic.h"
#include "computation/FormatSettings.h"
#include "computation/HeliographicReduction.h"
#include "computation/NumberText.h"
#include "tests/support/ComputationTestSupport.h"

namespace heliopos {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr long double kInfL = std::numeric_limits<long double>::infinity();
constexpr long double kNaNL = std::numeric_limits<long double>::quiet_NaN();
constexpr double kLargestBelowOne = 0x1.fffffffffffffp-1;

// Rows print as their names in failure reports.
template <typename Row>
void PrintRow(const Row& row, std::ostream* os) {
  *os << row.name;
}

// Names the instances of a parameterised test after the rows of its table.
struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

enum class Outcome { Value, InvalidOp, ZeroDivide, Overflow };

const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Value: return "a value";
    case Outcome::InvalidOp: return "EInvalidOp";
    case Outcome::ZeroDivide: return "EZeroDivide";
    case Outcome::Overflow: return "EOverflow";
  }
  return "?";
}

// Runs f and tells which arithmetic error, if any, left it; checks the error's message.
template <typename F>
Outcome OutcomeOf(F&& f) {
  try {
    f();
    return Outcome::Value;
  } catch (const EInvalidOp& e) {
    EXPECT_STREQ(e.what(), "Invalid floating point operation");
    return Outcome::InvalidOp;
  } catch (const EZeroDivide& e) {
    EXPECT_STREQ(e.what(), "Floating point division by zero");
    return Outcome::ZeroDivide;
  } catch (const EOverflow& e) {
    EXPECT_STREQ(e.what(), "Floating point overflow");
    return Outcome::Overflow;
  }
}

// ---------------------------------------------------------------------------------------
// pi and the degree conversion

TEST(PiConstant, HasTheBitsOfTheExtendedValueNearestPi) {
  static_assert(sizeof(long double) >= 10);
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &extended::kPi, sizeof bytes);
  std::uint64_t significand = 0;
  std::memcpy(&significand, bytes, 8);
  const unsigned signExponent = bytes[8] | (unsigned{bytes[9]} << 8);
  EXPECT_EQ(significand, 0xC90FDAA22168C235u);
  EXPECT_EQ(signExponent, 0x4000u);
  EXPECT_EQ(extended::kPi, std::numbers::pi_v<long double>);
}

struct DegreesCase {
  const char* name;
  double degrees;
  double radians;
};

// Expected values come from exact rational arithmetic with the 80-bit pi and two
// 64-bit roundings before the final rounding to double. Where a plain double
// computation (x * M_PI / 180) ends one bit away, the row says so.
const DegreesCase kDegreesCases[] = {
    {"180 degrees is pi rounded to double", 180, 0x1.921fb54442d18p+1},
    {"-180 degrees", -180, -0x1.921fb54442d18p+1},
    {"90 degrees is half of the same pi", 90, 0x1.921fb54442d18p+0},
    {"30 degrees (double arithmetic gives ...365)", 30, 0x1.0c152382d7366p-1},
    {"3 degrees (double arithmetic gives ...bd5)", 3, 0x1.acee9f37bebd6p-5},
    {"89 degrees (double arithmetic gives ...2a4)", 89, 0x1.8da7e39bae2a3p+0},
    {"359 degrees (double arithmetic gives ...a7a)", 359, 0x1.9101c0da1da7bp+2},
    {"zero", 0, 0},
};

TEST(DegreesToRadians, MatchesTheExtendedComputationToTheLastBit) {
  for (const DegreesCase& c : kDegreesCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DegreesToRadians(c.degrees), c.radians);
  }
}

TEST(DegreesToRadians, OneEightyGivesPiRoundedToDouble) {
  EXPECT_EQ(DegreesToRadians(180), static_cast<double>(extended::kPi));
}

TEST(DegreesToRadians, KeepsTheSignOfZeroAndInfinities) {
  EXPECT_TRUE(std::signbit(DegreesToRadians(-0.0)));
  EXPECT_EQ(DegreesToRadians(-kInf), -kInf);
  EXPECT_EQ(DegreesToRadians(DBL_MAX), 0x1.1df46a2529d39p+1018);
}

// ---------------------------------------------------------------------------------------
// ArcSinDegrees

struct ArcSinCase {
  const char* name;
  double x;
  Outcome outcome;
  double degrees;  // for Outcome::Value
};

const ArcSinCase kArcSinCases[] = {
    {"one half is exactly 30", 0.5, Outcome::Value, 30},
    {"minus one half is exactly -30", -0.5, Outcome::Value, -30},
    {"zero", 0, Outcome::Value, 0},
    {"one: root is zero, x / 0", 1, Outcome::ZeroDivide, 0},
    {"minus one: root is zero, x / 0", -1, Outcome::ZeroDivide, 0},
    {"just above one: root of a negative", 0x1.0000000000001p+0, Outcome::InvalidOp, 0},
    {"minus one and a half", -1.5, Outcome::InvalidOp, 0},
    {"huge: x*x stays inside the 80-bit range", DBL_MAX, Outcome::InvalidOp, 0},
    {"infinity", kInf, Outcome::InvalidOp, 0},
};

TEST(ArcSinDegrees, GivesTheAngleOrTheErrorOfItsArctangentForm) {
  for (const ArcSinCase& c : kArcSinCases) {
    SCOPED_TRACE(c.name);
    double result = 0;
    const Outcome outcome = OutcomeOf([&] { result = ArcSinDegrees(c.x); });
    ASSERT_STREQ(OutcomeName(outcome), OutcomeName(c.outcome));
    if (outcome == Outcome::Value) {
      EXPECT_EQ(result, c.degrees);
    }
  }
}

TEST(ArcSinDegrees, NegativeZeroStaysNegative) {
  EXPECT_TRUE(std::signbit(ArcSinDegrees(-0.0)));
}

TEST(ArcSinDegrees, LargestArgumentBelowOneStaysBelowNinety) {
  // 89.999999146226353748406..., from a 40-digit evaluation.
  const double angle = ArcSinDegrees(kLargestBelowOne);
  EXPECT_LT(angle, 90.0);
  EXPECT_NEAR(angle, 89.999999146226353748, 1e-13);
}

// ---------------------------------------------------------------------------------------
// Worked examples

struct ExampleCase {
  const char* name;
  double R, L0, b0, P, Vz, Q;
  const char* textB;
  const char* textL;
  std::optional<double> b;  // where the double result is a round figure
  std::optional<double> l;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { PrintRow(c, os); }

class WorkedExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(WorkedExample, GivesTheShownResults) {
  const ExampleCase& c = GetParam();
  const THeliographicPosition p = HeliographicCoordinates(c.R, c.L0, c.b0, c.P, c.Vz, c.Q);
  {
    const testing_support::DecimalSeparatorScope point('.');
    EXPECT_EQ(NumberToText(p.b), c.textB);
    EXPECT_EQ(NumberToText(p.l), c.textL);
  }
  if (c.b) {
    EXPECT_EQ(p.b, *c.b);
  }
  if (c.l) {
    EXPECT_EQ(p.l, *c.l);
  }
}

INSTANTIATE_TEST_SUITE_P(
    HeliographicCoordinates, WorkedExample,
    ::testing::Values(
        ExampleCase{"SpotAtTheDiscCentre", 100, 200, 5, 0, 0, 0, "5.00", "200.00", 5, 200},
        ExampleCase{"ThirtyDegreesNorthOnTheCentralMeridian", 100, 100, 0, 0, 50, 0,
                    "30.00", "100.00", 30, 100},
        ExampleCase{"ThirtyDegreesEastOnTheEquator", 100, 100, 0, 0, 50, 90, "0.00",
                    "70.00", std::nullopt, 70},
        ExampleCase{"ThirtyDegreesWestOnTheEquator", 100, 100, 0, 0, 50, 270, "0.00",
                    "130.00", std::nullopt, 130},
        ExampleCase{"LongitudeNotReducedBelow360", 100, 350, 0, 0, 50, 270, "0.00",
                    "380.00", std::nullopt, 380},
        ExampleCase{"ObservedSpot", 120, 250.3, -3.2, -18.5, 60.4, 45.7, "9.82", "222.92",
                    std::nullopt, std::nullopt}),
    RowName());

TEST(HeliographicCoordinates, WestOfTheMeridianLatitudeIsATinyNegativeShownAsZero) {
  const THeliographicPosition p = HeliographicCoordinates(100, 100, 0, 0, 50, 270);
  EXPECT_LT(p.b, 0.0);
  EXPECT_GT(p.b, -1e-13);
}

TEST(HeliographicCoordinates, ObservedSpotAgreesWithA40DigitEvaluation) {
  // The same formulas evaluated with 40 significant digits from the same doubles.
  const THeliographicPosition p = HeliographicCoordinates(120, 250.3, -3.2, -18.5, 60.4, 45.7);
  EXPECT_NEAR(p.b, 9.8162988353470860262, 4e-15);
  EXPECT_NEAR(p.l, 222.91976146054148875, 6e-14);
}

// ---------------------------------------------------------------------------------------
// Failures: exactly these raise, and they raise the error of the step where they occur.

struct FailureCase {
  const char* name;
  double R, L0, b0, P, Vz, Q;
  Outcome outcome;
};

void PrintTo(const FailureCase& c, std::ostream* os) { PrintRow(c, os); }

class ReductionFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ReductionFailure, RaisesItsError) {
  const FailureCase& c = GetParam();
  const Outcome outcome =
      OutcomeOf([&] { HeliographicCoordinates(c.R, c.L0, c.b0, c.P, c.Vz, c.Q); });
  EXPECT_STREQ(OutcomeName(outcome), OutcomeName(c.outcome));
}

INSTANTIATE_TEST_SUITE_P(
    HeliographicCoordinates, ReductionFailure,
    ::testing::Values(
        FailureCase{"SpotOnTheLimb", 100, 0, 0, 0, 100, 0, Outcome::ZeroDivide},
        FailureCase{"SpotOnTheLimbWithNegativeLengths", -100, 0, 0, 0, 100, 0,
                    Outcome::ZeroDivide},
        FailureCase{"SpotBeyondTheLimb", 100, 0, 0, 0, 101, 0, Outcome::InvalidOp},
        FailureCase{"EmptyFieldsNoDiscNoSpot", 0, 0, 0, 0, 0, 0, Outcome::InvalidOp},
        FailureCase{"NoDiscButASpot", 0, 0, 0, 0, 5, 0, Outcome::ZeroDivide},
        FailureCase{"NorthPoleAtTheDiscCentre", 100, 0, 90, 0, 0, 0, Outcome::ZeroDivide},
        FailureCase{"SouthPoleAtTheDiscCentre", 100, 0, -90, 0, 0, 0, Outcome::ZeroDivide},
        // sin(l - L0) rounds to -1 although Vz < R.
        FailureCase{"LimbNearSpotWhoseLongitudeArgumentRoundsToOne", 1, 0, 45, 0,
                    kLargestBelowOne, 90, Outcome::ZeroDivide},
        // Rounding the ratio fails before its arcsine could report Vz > R.
        FailureCase{"RatioBeyondTheDoubleRange", 1e-10, 0, 0, 0, 1e300, 0,
                    Outcome::Overflow},
        FailureCase{"RatioOverTheSmallestDenormal", 0x1p-1074, 0, 0, 0, 1, 0,
                    Outcome::Overflow},
        FailureCase{"DifferenceOfPositionAnglesBeyondTheDoubleRange", 100, 0, 0, 1.7e308,
                    50, -1.7e308, Outcome::Overflow},
        // DBL_MAX has an odd significand: half an ulp above it rounds to infinity.
        FailureCase{"DifferenceOfPositionAnglesHalfAnUlpAboveDblMax", 100, 0, 0, DBL_MAX,
                    50, -0x1p970, Outcome::Overflow},
        FailureCase{"SineOfAnInfiniteLatitudeOfTheCentre", 100, 0, kInf, 0, 50, 0,
                    Outcome::InvalidOp},
        FailureCase{"CosineOfAnInfinitePositionAngle", 100, 0, 0, kInf, 50, 0,
                    Outcome::InvalidOp},
        FailureCase{"InfiniteMinusInfinitePositionAngles", 100, 0, 0, kInf, 50, kInf,
                    Outcome::InvalidOp}),
    RowName());

// Inputs that must give results and raise nothing, however close to a failure.
struct ValidCase {
  const char* name;
  double R, L0, b0, P, Vz, Q;
  std::optional<double> b;  // where the result is exact by construction
  std::optional<double> l;
};

void PrintTo(const ValidCase& c, std::ostream* os) { PrintRow(c, os); }

class ReductionWithoutError : public ::testing::TestWithParam<ValidCase> {};

TEST_P(ReductionWithoutError, RaisesNothing) {
  const ValidCase& c = GetParam();
  THeliographicPosition p{};
  ASSERT_STREQ(OutcomeName(OutcomeOf([&] {
                 p = HeliographicCoordinates(c.R, c.L0, c.b0, c.P, c.Vz, c.Q);
               })),
               OutcomeName(Outcome::Value));
  EXPECT_GT(p.b, -90.0);
  EXPECT_LT(p.b, 90.0);
  EXPECT_TRUE(std::isfinite(p.l));
  if (c.b) {
    EXPECT_EQ(p.b, *c.b);
  }
  if (c.l) {
    EXPECT_EQ(p.l, *c.l);
  }
}

INSTANTIATE_TEST_SUITE_P(
    HeliographicCoordinates, ReductionWithoutError,
    ::testing::Values(
        ValidCase{"OrdinarySpot", 80, 12.5, 4.1, 22.0, 31.7, 301.2, {}, {}},
        ValidCase{"LimbNearOnTheCentralMeridian", 1, 0, 0, 0, kLargestBelowOne, 0, {}, 0},
        ValidCase{"LimbNearEastOfTheMeridian", 1, 0, 0, 0, kLargestBelowOne, 90, {}, {}},
        ValidCase{"LimbNearWithTiltedAxis", 1, 0, 7.25, 0, kLargestBelowOne, 45, {}, {}},
        ValidCase{"CentreLatitudeJustShortOfThePole", 100, 0, 89.999, 0, 0, 0, {}, 0},
        ValidCase{"NegativeSpotDistance", 100, 100, 0, 0, -50, 0, -30, 100},
        ValidCase{"HugeDiscHalfwayOut", DBL_MAX, 0, 0, 0, DBL_MAX / 2, 0, 30, 0},
        ValidCase{"DenormalDiscHalfwayOut", 0x1p-1073, 0, 0, 0, 0x1p-1074, 0, 30, 0},
        ValidCase{"RatioUnderflowsToADenormal", 1e10, 5, 0, 0, 1e-300, 0, {}, 5},
        // l = DBL_MAX + 30 in 80 bits, which rounds down to DBL_MAX: no overflow.
        ValidCase{"LongitudeOfCentreAtDblMax", 100, DBL_MAX, 0, 0, 50, 270, {}, DBL_MAX},
        ValidCase{"LongitudeOfCentreAtMinusDblMax", 100, -DBL_MAX, 0, 0, 50, 90, {},
                  -DBL_MAX},
        // 2^53 + 1.000435... rounds to 2^53 + 1 in 80 bits, a tie that goes to even as a
        // double; a sum formed directly in double would give 2^53 + 2.
        ValidCase{"LongitudeSumRoundedOnceFrom80Bits", 100, 0x1p53, 0, 0, 1.746, 270, {},
                  0x1p53},
        ValidCase{"HugeEqualPositionAngles", 100, 0, 0, 1e300, 50, 1e300, 30, 0},
        // A quarter ulp above DBL_MAX rounds down; sin and cos of it are 0.
        ValidCase{"DifferenceOfPositionAnglesAQuarterUlpAboveDblMax", 100, 0, 0, DBL_MAX,
                  50, -0x1p969, 0, 0},
        // 1e21 degrees is beyond 2^63 radians: sin b0 = cos b0 = 0, so b = 0 and the
        // longitude term is that of an equatorial centre.
        ValidCase{"CentreLatitudeBeyondTrigonometricReduction", 100, 100, 1e21, 0, 50, 90,
                  0, 70}),
    RowName());

TEST(HeliographicCoordinates, DifferenceOfPositionAnglesIsRoundedOnceFrom80Bits) {
  // 2^53 - (-1.0004) rounds to 2^53 + 1 in 80 bits and then, a tie, to 2^53 as a double;
  // a difference formed directly in double would be 2^53 + 2, a different angle.
  const THeliographicPosition viaTie = HeliographicCoordinates(100, 0, 3, 0x1p53, 50, -1.0004);
  const THeliographicPosition direct = HeliographicCoordinates(100, 0, 3, 0x1p53, 50, 0);
  const THeliographicPosition nextUp = HeliographicCoordinates(100, 0, 3, 0x1p53 + 2, 50, 0);
  EXPECT_EQ(viaTie.b, direct.b);
  EXPECT_EQ(viaTie.l, direct.l);
  ASSERT_NE(nextUp.b, direct.b) << "the two candidate angles must be told apart";
}

// ---------------------------------------------------------------------------------------
// Sine and cosine are the processor's: the argument is reduced by the unit's 66-bit pi,
// 0xC90FDAA22168C234C / 2^66, instead of by pi itself. The expected values come from
// that reduction done in exact rational arithmetic and the sine and cosine of the
// remainder to 600 bits, rounded to 64 bits (tools/x87_reduction_model.py); the comments
// give the exact sine where it differs, which is what a library sine that reduces
// exactly (glibc's) returns.

struct ProcessorTrigCase {
  const char* name;
  long double radians;
  long double sine;
  long double cosine;
};

const ProcessorTrigCase kProcessorTrigCases[] = {
    {"half a radian", 0.5L, 0xf.57743a2582f7f44p-5L, 0xe.0a94032dbea7ceep-4L},
    // pi - the 66-bit pi is 2^-64: the sine of the 80-bit pi is -2^-64 (exact: -5.0166e-20).
    {"the 80-bit pi", 0xc.90fdaa22168c235p-2L, -0x8p-67L, -1},
    // exact sine 1.2246467991e-16
    {"pi rounded to double", 0x1.921fb54442d18p+1L, 0x8.d3p-56L, -1},
    // exact sine -0.3499935021712929
    {"a million radians", 1e6L, -0xb.332592b46c28c7fp-5L, 0xe.fcefcc8369983cfp-4L},
    // 1e15 degrees; exact sine -0.98495454228
    {"1e15 degrees as radians", 0xf.dfa94d02074b8p+40L, -0xf.c25fb0a7fdad3dap-4L,
     0xb.0f60faab1910dafp-6L},
    // 1e20 degrees; exact sine 0.30610863203
    {"1e20 degrees as radians", 0xc.1c53da909c31p+57L, 0x9.ba1cb1a4b6475b4p-5L,
     -0xf.3e2f7b076786167p-4L},
    // exact sine 0.99296932074
    {"minus 1e18 radians", -1e18L, 0xf.e293239d98b5dc4p-4L, 0xf.50b31631bcfd88cp-7L},
    // exact sine 0.87186420363
    {"2^63 less one ulp", 0xf.fffffffffffffffp+59L, 0xe.0ab9300da6d2684p-4L,
     0xf.56ec1e0a37c4176p-5L},
    {"2^63, which the unit cannot reduce", 0x1p63L, 0, 0},
    {"minus 1e300", -1e300L, 0, 0},
};

TEST(ProcessorTrigonometry, ReducesByTheUnitsOwnPi) {
  using namespace extended;
  for (const ProcessorTrigCase& c : kProcessorTrigCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Sine(c.radians), c.sine);
    EXPECT_EQ(Cosine(c.radians), c.cosine);
  }
}

TEST(ProcessorTrigonometry, SineCosineGivesTheValuesOfSineAndCosine) {
  using namespace extended;
  // The same arguments passed through memory, so that nothing is folded at compile time.
  for (const ProcessorTrigCase& c : kProcessorTrigCases) {
    SCOPED_TRACE(c.name);
    volatile long double argument = c.radians;
    const TSineCosine sc = SineCosine(argument);
    EXPECT_EQ(sc.sine, Sine(argument));
    EXPECT_EQ(sc.cosine, Cosine(argument));
    EXPECT_EQ(std::signbit(sc.sine), std::signbit(c.sine));
  }
}

// Angles far beyond any drawing give the digits of the processor's sine on every system:
// from 1e15 degrees on, reduction by the unit's pi moves the second decimal (at 1e20
// degrees by a tenth of a degree). Each row's texts come from tools/x87_reduction_model.py,
// the reduction in exact arithmetic with its fixed rounding points and the unit's pi;
// where an exactly reducing sine gives other texts (its --exact), the comment says which.
INSTANTIATE_TEST_SUITE_P(
    ProcessorTrigonometry, WorkedExample,
    ::testing::Values(
        ExampleCase{"CentreLatitude1e15Degrees", 100, 100, 1e15, -10, 60, 45, "-46.76",
                    "54.16", {}, {}},
        ExampleCase{"AxisAngle1e15Degrees", 100, 100, 5, 1e15, 60, 45, "-15.87", "69.29", {},
                    {}},
        ExampleCase{"CentreLatitude1e17Degrees", 100, 100, 1e17, -10, 60, 45, "-49.70",
                    "50.55", {}, {}},
        // exact: 43.56
        ExampleCase{"CentreLatitude8e17Degrees", 100, 100, 8e17, -10, 60, 45, "53.86",
                    "43.55", {}, {}},
        // exact: 72.44
        ExampleCase{"AxisAngle2e18Degrees", 100, 100, 5, 2e18, 60, 45, "-20.01", "72.43", {},
                    {}},
        // exact: 20.20
        ExampleCase{"CentreLatitude7e18Degrees", 100, 100, 7e18, -10, 60, 45, "-60.04",
                    "20.22", {}, {}},
        // exact: -12.71 and 132.55
        ExampleCase{"AxisAngle9e18Degrees", 100, 100, 5, 9e18, 60, 45, "-12.72", "132.54", {},
                    {}},
        // exact: -45.83 and 55.14
        ExampleCase{"CentreLatitude2To63Degrees", 100, 100, 0x1p63, -10, 60, 45, "-45.84",
                    "55.13", {}, {}},
        ExampleCase{"AxisAngle2To63Degrees", 100, 100, 5, 0x1p63, 60, 45, "-25.86", "79.20", {},
                    {}},
        // exact: -4.75 and 70.45
        ExampleCase{"CentreLatitude1e20Degrees", 100, 100, 1e20, -10, 60, 45, "-4.86",
                    "70.44", {}, {}},
        // exact: -29.95 and 112.24
        ExampleCase{"AxisAngle1e20Degrees", 100, 100, 5, 1e20, 60, 45, "-29.98", "112.15", {},
                    {}},
        // 5.2e20 degrees is just below 2^63 radians; exact: -32.90 and 64.17
        ExampleCase{"CentreLatitudeJustInsideTheUnitsRange", 100, 100, 5.2e20, -10, 60, 45,
                    "-33.44", "63.91", {}, {}},
        // 5.3e20 degrees is beyond 2^63 radians: sine and cosine of b0 are 0.
        ExampleCase{"CentreLatitudeBeyondTheUnitsRange", 100, 100, 5.3e20, -10, 60, 45,
                    "0.00", "70.56", 0, {}},
        // ... and of P - Q: cos(P - Q) and sin(P - Q) are 0, l = L0.
        ExampleCase{"AxisAngleBeyondTheUnitsRange", 100, 100, 5, 5.3e20, 60, 45, "4.00",
                    "100.00", {}, 100}),
    RowName());

// ---------------------------------------------------------------------------------------
// An independent double-precision evaluation, to catch a wrong order, sign or term.

TEST(HeliographicCoordinates, AgreesWithAnIndependentDoubleComputation) {
  struct Geometry {
    double R, L0, b0, P, Vz, Q;
  };
  const Geometry geometries[] = {
      {120, 250.3, -3.2, -18.5, 60.4, 45.7},  {100, 17.9, 6.8, 24.1, 72.5, 133.0},
      {95.5, 301.2, -7.1, -11.3, 12.8, 287.4}, {64, 88.0, 1.4, 26.2, 40.2, 12.9},
      {150, 4.6, -5.9, -25.7, 101.3, 201.6},  {110, 359.1, 7.25, 3.3, 5.5, 333.3},
      {80, 142.7, 0.3, -2.8, 79.1, 77.7},     {200, 210.0, -1.9, 19.6, 150.0, 160.4},
      {77.7, 63.3, 4.4, -21.0, 33.3, 255.5},  {123.4, 190.2, -6.6, 8.8, 99.9, 9.9},
      {90, 275.5, 2.2, -16.6, 0.75, 180.0},   {100, 12.0, -4.0, 14.0, 86.6, 300.0},
      {60, 333.0, 5.5, -26.3, 45.0, 98.0},    {140, 97.3, -7.2, 22.2, 130.0, 250.0},
      {101, 155.5, 3.9, -9.4, 64.2, 35.6},    {85, 240.8, -2.5, 11.1, 21.7, 271.8},
      {130, 45.0, 6.1, -19.9, 88.8, 145.5},   {70, 300.0, -3.3, 25.0, 66.6, 320.1},
      {115, 0.5, 1.0, -1.0, 57.5, 90.0},      {99, 181.8, -0.8, 17.7, 98.0, 222.2},
  };
  constexpr double kDegree = std::numbers::pi / 180;
  for (const Geometry& g : geometries) {
    SCOPED_TRACE(::testing::Message() << "R " << g.R << " L0 " << g.L0 << " b0 " << g.b0
                                      << " P " << g.P << " Vz " << g.Vz << " Q " << g.Q);
    const double rho = std::asin(g.Vz / g.R);
    const double b0 = g.b0 * kDegree;
    const double pq = (g.P - g.Q) * kDegree;
    const double b =
        std::asin(std::sin(b0) * std::cos(rho) + std::cos(b0) * std::sin(rho) * std::cos(pq));
    const double l = g.L0 + std::asin(std::sin(rho) * std::sin(pq) / std::cos(b)) / kDegree;

    const THeliographicPosition p = HeliographicCoordinates(g.R, g.L0, g.b0, g.P, g.Vz, g.Q);
    EXPECT_NEAR(p.b, b / kDegree, 1e-9);
    EXPECT_NEAR(p.l, l, 1e-9);
  }
}

// ---------------------------------------------------------------------------------------
// The checked operations

struct OperationCase {
  const char* name;
  std::function<long double()> operation;
  Outcome outcome;
  long double value;  // for Outcome::Value; a NaN here means "a NaN"
};

TEST(ExtendedArithmetic, RaisesExactlyTheErrorsOfTheUnmaskedUnit) {
  using namespace extended;
  const long double kMax = std::numeric_limits<long double>::max();
  const long double kMin = std::numeric_limits<long double>::min();
  const long double kBelowTrigLimit = 0x1.fffffffffffffffep62L;
  const OperationCase cases[] = {
      {"finite / 0", [] { return Divide(1, 0); }, Outcome::ZeroDivide, 0},
      {"negative / -0", [] { return Divide(-3, -0.0L); }, Outcome::ZeroDivide, 0},
      {"0 / 0", [] { return Divide(0, 0); }, Outcome::InvalidOp, 0},
      {"inf / 0 is an exact infinity", [&] { return Divide(kInfL, 0); }, Outcome::Value,
       kInfL},
      {"NaN / 0 stays quiet", [&] { return Divide(kNaNL, 0); }, Outcome::Value, kNaNL},
      {"inf / inf", [&] { return Divide(kInfL, -kInfL); }, Outcome::InvalidOp, 0},
      {"finite / inf", [&] { return Divide(1, kInfL); }, Outcome::Value, 0},
      {"quotient leaves the 80-bit range", [&] { return Divide(kMax, 0.5L); },
       Outcome::Overflow, 0},
      {"0 * inf", [&] { return Multiply(0, kInfL); }, Outcome::InvalidOp, 0},
      {"product leaves the 80-bit range", [&] { return Multiply(kMax, 2); },
       Outcome::Overflow, 0},
      {"inf * 2 is no new overflow", [&] { return Multiply(kInfL, 2); }, Outcome::Value,
       kInfL},
      {"product underflows silently", [&] { return Multiply(kMin, kMin); }, Outcome::Value,
       0},
      {"denormal product is silent", [&] { return Multiply(kMin, 0.5L); }, Outcome::Value,
       0x1p-16383L},
      {"sum leaves the 80-bit range", [&] { return Add(kMax, kMax); }, Outcome::Overflow, 0},
      {"inf + -inf", [&] { return Add(kInfL, -kInfL); }, Outcome::InvalidOp, 0},
      {"inf - inf", [&] { return Subtract(kInfL, kInfL); }, Outcome::InvalidOp, 0},
      {"NaN + 1 stays quiet", [&] { return Add(kNaNL, 1); }, Outcome::Value, kNaNL},
      {"difference leaves the 80-bit range", [&] { return Subtract(-kMax, kMax); },
       Outcome::Overflow, 0},
      {"root of a negative", [] { return SquareRoot(-1); }, Outcome::InvalidOp, 0},
      {"root of -inf", [&] { return SquareRoot(-kInfL); }, Outcome::InvalidOp, 0},
      {"root of -0 is -0", [] { return SquareRoot(-0.0L); }, Outcome::Value, -0.0L},
      {"root of a quarter", [] { return SquareRoot(0.25L); }, Outcome::Value, 0.5L},
      {"sin of inf", [&] { return Sine(kInfL); }, Outcome::InvalidOp, 0},
      {"cos of -inf", [&] { return Cosine(-kInfL); }, Outcome::InvalidOp, 0},
      {"sin of NaN stays quiet", [&] { return Sine(kNaNL); }, Outcome::Value, kNaNL},
      {"sin of 2^63", [] { return Sine(0x1p63L); }, Outcome::Value, 0},
      {"sin of -2^63", [] { return Sine(-0x1p63L); }, Outcome::Value, 0},
      {"cos of 2^63", [] { return Cosine(0x1p63L); }, Outcome::Value, 0},
      {"cos of 1e300", [] { return Cosine(1e300L); }, Outcome::Value, 0},
      // Reduced by the unit's 66-bit pi; the exact sine would be 0.87186420...
      {"sin just below 2^63 is reduced", [&] { return Sine(kBelowTrigLimit); },
       Outcome::Value, 0xe.0ab9300da6d2684p-4L},
      {"sincos of 2^63 is 0 and 0",
       [] {
         const TSineCosine sc = SineCosine(0x1p63L);
         return sc.sine + sc.cosine;
       },
       Outcome::Value, 0},
      {"sincos of inf", [&] { return SineCosine(kInfL).sine; }, Outcome::InvalidOp, 0},
      {"cos of 0", [] { return Cosine(0); }, Outcome::Value, 1},
      {"atan2 of inf over 1", [&] { return ArcTangent2(kInfL, 1); }, Outcome::Value,
       std::atan2(kInfL, 1.0L)},
      {"rounding 80-bit max to double", [&] { return RoundToDouble(kMax); },
       Outcome::Overflow, 0},
      {"rounding half an ulp above DBL_MAX",
       [] { return RoundToDouble(static_cast<long double>(DBL_MAX) + 0x1p970L); },
       Outcome::Overflow, 0},
      {"rounding a quarter ulp above DBL_MAX gives DBL_MAX",
       [] { return RoundToDouble(static_cast<long double>(DBL_MAX) + 0x1p969L); },
       Outcome::Value, DBL_MAX},
      {"rounding infinity is no new overflow", [&] { return RoundToDouble(-kInfL); },
       Outcome::Value, -kInfL},
      {"rounding below the double range is silent", [] { return RoundToDouble(1e-4000L); },
       Outcome::Value, 0},
  };
  for (const OperationCase& c : cases) {
    SCOPED_TRACE(c.name);
    long double result = 0;
    const Outcome outcome = OutcomeOf([&] { result = c.operation(); });
    ASSERT_STREQ(OutcomeName(outcome), OutcomeName(c.outcome));
    if (outcome != Outcome::Value) continue;
    if (std::isnan(c.value)) {
      EXPECT_TRUE(std::isnan(result));
    } else {
      EXPECT_EQ(result, c.value);
      EXPECT_EQ(std::signbit(result), std::signbit(c.value));
    }
  }
}

// ---------------------------------------------------------------------------------------
// The arithmetic mode

// The x87 control word, read and written with the unit's own instructions, the same
// on every system the tests run on.
std::uint16_t X87ControlWord() {
  std::uint16_t cw;
  __asm__ volatile("fnstcw %0" : "=m"(cw));
  return cw;
}

void SetX87ControlWord(std::uint16_t cw) { __asm__ volatile("fldcw %0" : : "m"(cw)); }

constexpr std::uint16_t kX87DoublePrecision = 0x0200;
constexpr std::uint16_t kX87ExtendedPrecision = 0x0300;
constexpr std::uint16_t kX87RoundUp = 0x0800;
constexpr std::uint16_t kX87RoundToNearest = 0x0000;

// Puts back the x87 control word and MXCSR a test changed.
class FloatingPointEnvironmentGuard {
public:
  FloatingPointEnvironmentGuard() : cw_(X87ControlWord()), mxcsr_(_mm_getcsr()) {}
  ~FloatingPointEnvironmentGuard() {
    SetX87ControlWord(cw_);
    _mm_setcsr(mxcsr_);
  }
  FloatingPointEnvironmentGuard(const FloatingPointEnvironmentGuard&) = delete;
  FloatingPointEnvironmentGuard& operator=(const FloatingPointEnvironmentGuard&) = delete;

private:
  std::uint16_t cw_;
  unsigned mxcsr_;
};

TEST(SetArithmeticMode, RestoresFullPrecisionAndRoundingToNearestWithExceptionsMasked) {
  const FloatingPointEnvironmentGuard guard;
  // A 53-bit significand rounding upwards, as some environments leave the x87 unit;
  // SSE rounding towards zero with its usual masks.
  SetX87ControlWord(kX87DoublePrecision | kX87RoundUp | 0x3F);
  const unsigned sseMasks = _mm_getcsr() & 0x1F80u;
  _mm_setcsr(_mm_getcsr() | 0x6000u);

  SetArithmeticMode();

  const std::uint16_t cw = X87ControlWord();
  EXPECT_EQ(cw & 0x0300u, kX87ExtendedPrecision);
  EXPECT_EQ(cw & 0x0C00u, kX87RoundToNearest);
  EXPECT_EQ(cw & 0x003Fu, 0x3Fu) << "every x87 exception stays masked";
  EXPECT_EQ(_mm_getcsr() & 0x6000u, 0u);
  EXPECT_EQ(_mm_getcsr() & 0x1F80u, sseMasks);

  // The 64th significant bit survives an addition, and a tie rounds to even.
  volatile long double one = 1;
  volatile long double lastBit = 0x1p-63L;
  EXPECT_NE(one + lastBit, 1.0L);
  volatile long double halfLastBit = 0x1p-64L;
  EXPECT_EQ(one + halfLastBit, 1.0L);
}

}  // namespace
}  // namespace heliopos
