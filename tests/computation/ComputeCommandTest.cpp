// The compute command: six field texts in, two result texts out, or an error and
// nothing else.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <typeinfo>

#include "computation/ComputeCommand.h"
#include "computation/Errors.h"
#include "computation/FormatSettings.h"
#include "tests/support/ComputationTestSupport.h"

namespace heliopos {
namespace {

using testing_support::DecimalSeparatorScope;

// Rows print as their names in failure reports.
template <typename Row>
void PrintRow(const Row& row, std::ostream* os) {
  *os << row.name;
}

struct RowName {
  template <typename Row>
  std::string operator()(const ::testing::TestParamInfo<Row>& row) const {
    return row.param.name;
  }
};

struct Fields {
  const char* R;
  const char* L0;
  const char* b0;
  const char* P;
  const char* Vz;
  const char* Q;
};

TResultTexts Compute(const Fields& f) { return ComputeFromFields(f.R, f.L0, f.b0, f.P, f.Vz, f.Q); }

const Fields kObservedSpot{"120", "250,3", "-3,2", "-18.5", "60,4", "45,7"};

// ---------------------------------------------------------------------------------------
// Results

struct ExampleCase {
  const char* name;
  Fields fields;
  char separator;
  const char* textB;
  const char* textL;
};

void PrintTo(const ExampleCase& c, std::ostream* os) { PrintRow(c, os); }

class ComputeExample : public ::testing::TestWithParam<ExampleCase> {};

TEST_P(ComputeExample, GivesTheResultTexts) {
  const ExampleCase& c = GetParam();
  const DecimalSeparatorScope separator(c.separator);
  const TResultTexts texts = Compute(c.fields);
  EXPECT_EQ(texts.textB, c.textB);
  EXPECT_EQ(texts.textL, c.textL);
}

INSTANTIATE_TEST_SUITE_P(
    ComputeFromFields, ComputeExample,
    ::testing::Values(
        ExampleCase{"SpotAtTheDiscCentre", {"100", "200", "5", "0", "0", "0"}, '.', "5.00",
                    "200.00"},
        ExampleCase{"SpotAtTheDiscCentreWithCommaSeparator",
                    {"100", "200", "5", "0", "0", "0"}, ',', "5,00", "200,00"},
        ExampleCase{"CommasAndPointsMixedInTheFields", kObservedSpot, '.', "9.82", "222.92"},
        ExampleCase{"CommaSeparatorInTheResults", kObservedSpot, ',', "9,82", "222,92"},
        ExampleCase{"PointsOnlyInTheFields",
                    {"120", "250.3", "-3.2", "-18.5", "60.4", "45.7"}, '.', "9.82", "222.92"},
        ExampleCase{"LeadingSpacesPlusSignsAndExponents",
                    {"  1.2e2", "+2,503E2", "-32e-1", " -18.5", "+60,4", "457e-1"}, '.',
                    "9.82", "222.92"},
        ExampleCase{"ResultTextsTypedBackIn", {"100", "200,00", "5,00", "0", "0,00", "0"},
                    ',', "5,00", "200,00"},
        // Blank fields read as 0: a spot at the centre of an equatorial view.
        ExampleCase{"BlankFieldsBesideTheRadius", {"100", "", "   ", "", "", ""}, '.', "0.00",
                    "0.00"},
        ExampleCase{"LongitudeAbove360NotReduced", {"100", "350", "0", "0", "50", "270"}, '.',
                    "0.00", "380.00"}),
    RowName());

// ---------------------------------------------------------------------------------------
// Failures

enum class Kind { InvalidOp, ZeroDivide, Overflow, ConvertError };

struct FailureCase {
  const char* name;
  Fields fields;
  Kind kind;
  const char* message;
};

constexpr const char* kInvalid = "Invalid floating point operation";
constexpr const char* kZeroDivide = "Floating point division by zero";
constexpr const char* kOverflow = "Floating point overflow";

const std::type_info& TypeOf(Kind kind) {
  switch (kind) {
    case Kind::InvalidOp: return typeid(EInvalidOp);
    case Kind::ZeroDivide: return typeid(EZeroDivide);
    case Kind::Overflow: return typeid(EOverflow);
    case Kind::ConvertError: return typeid(EConvertError);
  }
  return typeid(void);
}

void PrintTo(const FailureCase& c, std::ostream* os) { PrintRow(c, os); }

class ComputeFailure : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ComputeFailure, RaisesItsErrorWithItsMessage) {
  const FailureCase& c = GetParam();
  try {
    Compute(c.fields);
    ADD_FAILURE() << "no error raised";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(typeid(e).name()), TypeOf(c.kind).name());
    EXPECT_EQ(e.Message(), c.message);
    // Malformed text is not an arithmetic error; the three arithmetic ones are.
    EXPECT_EQ(dynamic_cast<const EMathError*>(&e) != nullptr, c.kind != Kind::ConvertError);
  }
}

INSTANTIATE_TEST_SUITE_P(
    ComputeFromFields, ComputeFailure,
    ::testing::Values(
        FailureCase{"AllSixFieldsEmpty", {"", "", "", "", "", ""}, Kind::InvalidOp, kInvalid},
        FailureCase{"AllSixFieldsBlank", {" ", "  ", " ", " ", "   ", " "}, Kind::InvalidOp,
                    kInvalid},
        FailureCase{"SpotBeyondTheLimb", {"100", "0", "0", "0", "101", "0"}, Kind::InvalidOp,
                    kInvalid},
        FailureCase{"SpotOnTheLimb", {"100", "0", "0", "0", "100", "0"}, Kind::ZeroDivide,
                    kZeroDivide},
        FailureCase{"SpotOnTheLimbWrittenDifferently", {"1e2", "0", "0", "0", "100,0", "0"},
                    Kind::ZeroDivide, kZeroDivide},
        FailureCase{"EmptyRadiusWithASpot", {"", "0", "0", "0", "5", "0"}, Kind::ZeroDivide,
                    kZeroDivide},
        FailureCase{"OverflowInR", {"1e309", "0", "0", "0", "0", "0"}, Kind::Overflow,
                    kOverflow},
        FailureCase{"OverflowInL0", {"100", "-2e308", "0", "0", "0", "0"}, Kind::Overflow,
                    kOverflow},
        FailureCase{"OverflowInb0", {"100", "0", "1e400", "0", "0", "0"}, Kind::Overflow,
                    kOverflow},
        FailureCase{"OverflowInP", {"100", "0", "0", "1,8e308", "0", "0"}, Kind::Overflow,
                    kOverflow},
        FailureCase{"OverflowInVz", {"100", "0", "0", "0", "1e309", "0"}, Kind::Overflow,
                    kOverflow},
        FailureCase{"OverflowInQ", {"100", "0", "0", "0", "0", "1e5120"}, Kind::Overflow,
                    kOverflow},
        FailureCase{"PositionAnglesWhoseDifferenceOverflows",
                    {"100", "0", "0", "1.7e308", "50", "-1.7e308"}, Kind::Overflow, kOverflow},
        FailureCase{"TrailingSpaceAfterAPaste", {"12.5 ", "0", "0", "0", "0", "0"},
                    Kind::ConvertError, "'12.5 ' is not a valid number"},
        FailureCase{"SecondComma", {"100", "1,5,3", "0", "0", "0", "0"}, Kind::ConvertError,
                    "'1,5,3' is not a valid number"},
        FailureCase{"ExponentWithoutDigits", {"100", "0", "1e", "0", "0", "0"},
                    Kind::ConvertError, "'1e' is not a valid number"},
        FailureCase{"LoneMinus", {"100", "0", "0", "-", "0", "0"}, Kind::ConvertError,
                    "'-' is not a valid number"},
        FailureCase{"TabIsNotSkipped", {"100", "0", "0", "0", "\t5", "0"}, Kind::ConvertError,
                    "'\t5' is not a valid number"},
        FailureCase{"Letters", {"100", "0", "0", "0", "0", "abc"}, Kind::ConvertError,
                    "'abc' is not a valid number"},
        FailureCase{"LongTextCutInTheMessage",
                    {"100", "0", "0", "0", "0", "1234567890123456789012345678901234567890 pasted"},
                    Kind::ConvertError,
                    "'1234567890123456789012345678901234567890...' is not a valid number"},
        // The fields are read R, L0, b0, P, Vz, Q: the first failing one is reported, and
        // every field is read before the reduction starts.
        FailureCase{"FirstOfTwoMalformedFields", {"x", "y", "0", "0", "0", "0"},
                    Kind::ConvertError, "'x' is not a valid number"},
        FailureCase{"OverflowBeforeALaterMalformedField", {"100", "1e400", "0", "abc", "0", "0"},
                    Kind::Overflow, kOverflow},
        FailureCase{"MalformedBeforeALaterOverflow", {"100", "0", "abc", "0", "0", "1e400"},
                    Kind::ConvertError, "'abc' is not a valid number"},
        FailureCase{"MalformedQBeforeTheLimbIsChecked", {"100", "0", "0", "0", "101", "zz"},
                    Kind::ConvertError, "'zz' is not a valid number"},
        FailureCase{"OverflowInVzBeforeTheRadiusIsChecked", {"", "0", "0", "0", "1e999", "0"},
                    Kind::Overflow, kOverflow}),
    RowName());

// ---------------------------------------------------------------------------------------
// A failed command leaves nothing behind

TEST(ComputeFromFields, FailedCommandDoesNotDisturbTheNextOne) {
  const DecimalSeparatorScope separator('.');
  const TResultTexts first = Compute(kObservedSpot);
  ASSERT_EQ(first.textB, "9.82");
  ASSERT_EQ(first.textL, "222.92");

  EXPECT_THROW(Compute({"120", "250,3", "-3,2", "-18.5", "120,4", "45,7"}), EInvalidOp);
  EXPECT_THROW(Compute({"120", "250,3", "-3,2", "-18.5", "60,4", "45,7x"}), EConvertError);

  // A different spot right after the failures gets its own results, not stale ones,
  // and the first spot computed again gives exactly what it gave before.
  const TResultTexts centre = Compute({"100", "200", "5", "0", "0", "0"});
  EXPECT_EQ(centre.textB, "5.00");
  EXPECT_EQ(centre.textL, "200.00");
  EXPECT_THROW(Compute({"0", "0", "0", "0", "5", "0"}), EZeroDivide);
  const TResultTexts again = Compute(kObservedSpot);
  EXPECT_EQ(again.textB, first.textB);
  EXPECT_EQ(again.textL, first.textL);
}

TEST(ComputeFromFields, LaterResultsUseAChangedSeparator) {
  const DecimalSeparatorScope point('.');
  EXPECT_EQ(Compute(kObservedSpot).textL, "222.92");
  SetDecimalSeparator(',');
  EXPECT_EQ(Compute(kObservedSpot).textL, "222,92");
}

}  // namespace
}  // namespace heliopos
