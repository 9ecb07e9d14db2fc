// The shared error vocabulary: the error box's full stop, appended after a letter, digit
// or quote, not after the punctuation at or below code 46 (so "...", "-" and a sentence's
// own "." stay as they are); the quoting of a text in a message; the silent error.

#include "errors/Errors.h"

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

struct QuotedCase {
  const char* name;
  std::string text;
  std::string quoted;
};

void PrintTo(const QuotedCase& row, std::ostream* out)
{
  *out << row.name;
}

class QuotedExcerptRule : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedExcerptRule, QuotesTheFirstFortyCharacters)
{
  EXPECT_EQ(QuotedExcerpt(GetParam().text), GetParam().quoted);
}

const QuotedCase kQuotedCases[] = {
    {"ShortTextWhole", "12,5x", "'12,5x'"},
    {"EmptyText", "", "''"},
    {"FortyCharactersWhole", std::string(40, 'a'), "'" + std::string(40, 'a') + "'"},
    {"FortyOneCut", std::string(41, 'a'), "'" + std::string(40, 'a') + "...'"},
    // 39 letters and then a two-byte character: the cut keeps that character whole.
    {"CutNeverInsideACharacter", std::string(39, 'a') + "\xc4\x8d" + "zz",
     "'" + std::string(39, 'a') + "\xc4\x8d" + "...'"},
    {"NulByteKept", std::string("a\0b", 3), std::string("'a\0b'", 5)},
};

INSTANTIATE_TEST_SUITE_P(Messages, QuotedExcerptRule, testing::ValuesIn(kQuotedCases),
                         [](const testing::TestParamInfo<QuotedCase>& row) {
                           return row.param.name;
                         });

class QuotedTextRule : public testing::TestWithParam<QuotedCase> {};

TEST_P(QuotedTextRule, QuotesTheWholeTextOnOneLine)
{
  EXPECT_EQ(QuotedText(GetParam().text), GetParam().quoted);
}

const QuotedCase kQuotedTextCases[] = {
    {"PlainName", "drawing.tsv", "'drawing.tsv'"},
    {"LongNameWhole", std::string(60, 'a'), "'" + std::string(60, 'a') + "'"},
    {"NewlineEscaped", "no\nname", "'no\\nname'"},
    {"CarriageReturnAndTab", "a\rb\tc", "'a\\rb\\tc'"},
    {"OtherControlsInHex", std::string("\x01\x1f\x7f\0", 4), "'\\x01\\x1F\\x7F\\x00'"},
    {"BackslashDoubled", "C:\\obs\\a.tsv", "'C:\\\\obs\\\\a.tsv'"},
    {"Utf8Kept", "skvrna \xc4\x8d.tsv", "'skvrna \xc4\x8d.tsv'"},
};

INSTANTIATE_TEST_SUITE_P(Messages, QuotedTextRule, testing::ValuesIn(kQuotedTextCases),
                         [](const testing::TestParamInfo<QuotedCase>& row) {
                           return row.param.name;
                         });

TEST(AbortError, IsASystemErrorWhoseCopySharesTheMessage)
{
  const EAbort abort("stopped");
  const EAbort copy = abort;
  const Exception& asBase = copy;
  EXPECT_EQ(&asBase.Message(), &abort.Message());
  EXPECT_STREQ(asBase.what(), "stopped");
}

}  // namespace
}  // namespace heliopos
