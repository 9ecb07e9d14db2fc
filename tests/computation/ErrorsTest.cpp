// The error box's full stop: appended after a letter, digit or quote, not after the
// punctuation at or below code 46 (so "...", "-" and a sentence's own "." stay as they are).

#include "computation/Errors.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace heliopos {
namespace {

struct FullStopCase {
  const char* name;
  std::string message;
  std::string shown;
};

void PrintTo(const FullStopCase& row, std::ostream* out)
{
  *out << row.name;
}

class WithFullStopRule : public testing::TestWithParam<FullStopCase> {};

TEST_P(WithFullStopRule, AppendsStopOnlyAfterCodesAbove46)
{
  EXPECT_EQ(WithFullStop(GetParam().message), GetParam().shown);
}

const FullStopCase kFullStopCases[] = {
    {"AfterLetter", "Invalid floating point operation", "Invalid floating point operation."},
    {"AfterConvertMessage", "'12.5 ' is not a valid number", "'12.5 ' is not a valid number."},
    {"AfterDigit", "error 7", "error 7."},
    {"AfterSlashCode47", "a/", "a/."},
    {"NotAfterFullStop", "Done.", "Done."},
    {"NotAfterHyphenCode45", "x-", "x-"},
    {"NotAfterQuoteCode39", "it is 'x'", "it is 'x'"},
    {"NotAfterSpace", "trailing ", "trailing "},
    {"EmptyStaysEmpty", "", ""},
    {"AfterByteAboveAscii", "12\xb0", "12\xb0."},
};

INSTANTIATE_TEST_SUITE_P(Messages, WithFullStopRule, testing::ValuesIn(kFullStopCases),
                         [](const testing::TestParamInfo<FullStopCase>& row) {
                           return row.param.name;
                         });

TEST(ConvertErrorMessage, IsAnErrorOfTheSystemButNotArithmetic)
{
  const EConvertError error("x");
  const Exception& asBase = error;
  EXPECT_EQ(asBase.Message(), "'x' is not a valid number");
  EXPECT_EQ(dynamic_cast<const EMathError*>(&asBase), nullptr);
}

}  // namespace
}  // namespace heliopos
