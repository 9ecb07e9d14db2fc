// Field text to number and back: the reading grammar, exact values (sign of zero
// included), rejected texts and their messages, overflow, and the result form with
// either decimal separator.

#include "computation/NumberText.h"
#include "tests/support/ComputationTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

#include "computation/Errors.h"
#include "computation/FormatSettings.h"

namespace heliopos {
namespace {

// Formats with "%a", the hexadecimal form of the exact double, so a mismatch message shows every
// bit; for example, 12.5 prints as 0x1.9p+3.
std::string Hex(double value)
{
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// Builds the thousands-of-digits texts that probe the exponent limit and the length cut in
// messages.
std::string Repeat(char c, std::size_t count)
{
  return std::string(count, c);
}

// ---------------------------------------------------------------------------------------
// Accepted texts: the exact double, compared bit for bit so that -0 and +0 differ.

struct ReadCase {
  // Used both as the gtest name suffix and by PrintTo, so it must be unique in the table and hold
  // only letters, digits and underscores.
  const char* name;
  std::string text;
  double expected;
};

// gtest finds this overload by argument-dependent lookup and prints only the row name, instead of
// a byte dump that would include texts of 5000 characters.
void PrintTo(const ReadCase& row, std::ostream* out)
{
  *out << row.name;
}

class TextToNumberValue : public testing::TestWithParam<ReadCase> {};

TEST_P(TextToNumberValue, ReadsExactValue)
{
  const ReadCase& c = GetParam();
  // A texts-only row table; any text that should throw goes in the reject or overflow tables,
  // because an exception here fails the test as uncaught.
  const double got = TextToNumber(c.text);
  // EXPECT_EQ on doubles treats -0.0 as equal to 0.0, so the bit patterns are compared instead.
  // The text is cut to 60 characters so that long rows keep the message readable.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(c.expected))
      << "text \"" << c.text.substr(0, 60) << "\": got " << Hex(got) << ", expected "
      << Hex(c.expected);
}

// The rows show that the written exponent is judged on its own against the limit. "1e-5119" and
// "1e-5200" read as 0, and "1" with 5000 zeros and "e-5120" also reads as 0, although its value is
// 1e-120. "TieToEvenAbove2To53": 9007199254740993 lies halfway between 2^53 and 2^53+2, and the
// tie goes to the even 2^53.
const ReadCase kReadCases[] = {
    {"CommaIsThePoint", "12,5", 0x1.9p+3},
    {"Point", "12.5", 0x1.9p+3},
    {"LeadingSpacesSkipped", "  12.5", 0x1.9p+3},
    {"PlusSign", "+3", 0x1.8p+1},
    {"NegativeWithComma", "-0,25", -0x1p-2},
    {"Exponent", "1e2", 0x1.9p+6},
    {"CommaAndExponent", "1,5e1", 0x1.ep+3},
    {"UpperCaseNegativeExponent", "25E-1", 0x1.4p+1},
    {"ExponentWithPlus", "1e+3", 0x1.f4p+9},
    {"TrailingComma", "1,", 0x1p+0},
    {"NoIntegerDigits", ".5", 0x1p-1},
    {"LoneComma", ",", 0.0},
    {"LonePoint", ".", 0.0},
    {"ExponentWithoutSignificand", "E5", 0.0},
    {"NegativeZeroKeepsSign", "-0", -0.0},
    {"NegativeLonePointIsNegativeZero", "-.", -0.0},
    {"EmptyIsZero", "", 0.0},
    {"SpacesOnlyAreZero", "   ", 0.0},
    {"OneTenthCorrectlyRounded", "0.1", 0x1.999999999999ap-4},
    {"ThreeTenthsCorrectlyRounded", "0,3", 0x1.3333333333333p-2},
    {"DecimalsCostOneRounding", "6493,0107395", 0x1.95d02bfd2e947p+12},
    {"NineteenDigits", "1234567890123456789", 0x1.12210f47de981p+60},
    {"TieToEvenAbove2To53", "9007199254740993", 0x1p+53},
    {"DigitsBeyondTheSignificand", "3.14159265358979323846264338327950288",
     0x1.921fb54442d18p+1},
    {"LargeExponentFromInexactPowers", "6.02214076e23", 0x1.fe185ca57c517p+78},
    {"LargestPowerOfTen", "1e308", 0x1.1ccf385ebc8ap+1023},
    {"SmallPowerOfTen", "1e-300", 0x1.56e1fc2f8f359p-997},
    {"LargestDouble", "1.7976931348623157e308", 0x1.fffffffffffffp+1023},
    {"RoundsDownToLargestDouble", "1.7976931348623158e308", 0x1.fffffffffffffp+1023},
    {"SmallestNormal", "2.2250738585072014e-308", 0x1p-1022},
    {"SmallestSubnormal", "4.9406564584124654e-324", 0x1p-1074},
    {"UnderflowIsSilent", "1e-400", 0.0},
    {"NegativeUnderflowIsNegativeZero", "-1e-400", -0.0},
    {"ThousandsOfIntegerDigitsScaledBack", "1" + Repeat('0', 5000) + "e-5000", 0x1p+0},
    {"ThousandsOfFractionDigitsScaledBack", "0." + Repeat('0', 5000) + "1e5001", 0x1p+0},
    {"ManyLeadingZeros", Repeat('0', 300) + "12.5", 0x1.9p+3},
    {"ExponentJustInsideTheLimit", "1e-5119", 0.0},
    {"ExponentLimitNegativeGivesZero", "1e-5200", 0.0},
    {"ExponentLimitNegativeKeepsSign", "-1e-5200", -0.0},
    {"ExponentLimitGoesByTheWrittenExponent", "1" + Repeat('0', 5000) + "e-5120", 0.0},
    {"ExponentBeyondIntegerRange", "1e-99999999999999999999", 0.0},
    {"HugeExponentOnZeroSignificand", "0e99999999999999999999", 0.0},
    {"HugeExponentOnNegativeZero", "-0,000e5200", -0.0},
};

// The name generator turns each row's name into the test name, so a duplicate or a name with other
// characters makes gtest reject the instantiation.
INSTANTIATE_TEST_SUITE_P(Texts, TextToNumberValue, testing::ValuesIn(kReadCases),
                         [](const testing::TestParamInfo<ReadCase>& row) {
                           return row.param.name;
                         });

// ---------------------------------------------------------------------------------------
// Rejected texts: EConvertError, not an arithmetic error, quoting the text as typed.

struct RejectCase {
  const char* name;
  std::string text;
  std::string message;
};

void PrintTo(const RejectCase& row, std::ostream* out)
{
  *out << row.name;
}

class TextToNumberRejects : public testing::TestWithParam<RejectCase> {};

// Only EConvertError is caught. Any other exception type escapes and gtest fails the test as an
// uncaught exception, which is how an arithmetic error is kept out.
TEST_P(TextToNumberRejects, RaisesConvertErrorQuotingTheText)
{
  const RejectCase& c = GetParam();
  try {
    const double got = TextToNumber(c.text);
    // Reached only if the text was accepted. ADD_FAILURE records the failure together with the
    // value that was read.
    ADD_FAILURE() << "accepted as " << Hex(got);
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), c.message);
  }
}

// Ends in 'x' so that the text is invalid by itself, and is exactly 40 characters long, the
// longest text the message shows uncut.
const std::string kFortyCharacters = "1234567890" "1234567890" "1234567890" "123456789x";

// Forty characters of two bytes each.
const std::string kFortyCzechLetters = [] {
  // Each letter takes 2 bytes in UTF-8, so the text is 80 bytes but 40 characters. A cut by bytes
  // would shorten it, while a cut by characters shows it whole.
  std::string text;
  for (int i = 0; i < 40; ++i) text += "\u010d";
  return text;
}();

// The message quotes the text byte for byte, tab and high byte included.
// "CutKeepsAWholeTwoByteCharacter" has 39 ones, a two-byte sign and 'C', which makes 41 characters
// in 42 bytes. The cut after 40 characters keeps both bytes of the sign, then adds "...".
const RejectCase kRejectCases[] = {
    {"TrailingSpace", "12.5 ", "'12.5 ' is not a valid number"},
    {"SecondComma", "1,5,3", "'1,5,3' is not a valid number"},
    {"CommaAfterPoint", "1.5,", "'1.5,' is not a valid number"},
    {"TwoPoints", "1.5.3", "'1.5.3' is not a valid number"},
    {"ExponentWithoutDigits", "1e", "'1e' is not a valid number"},
    {"ExponentSignWithoutDigits", "1e-", "'1e-' is not a valid number"},
    {"LetterAfterExponent", "1e5x", "'1e5x' is not a valid number"},
    {"Letters", "abc", "'abc' is not a valid number"},
    {"LetterAfterDigits", "-3x", "'-3x' is not a valid number"},
    {"LoneMinus", "-", "'-' is not a valid number"},
    {"LonePlus", "+", "'+' is not a valid number"},
    {"SpacesThenSign", "  -", "'  -' is not a valid number"},
    {"SpaceAfterSign", "- 1", "'- 1' is not a valid number"},
    {"TwoSigns", "+-1", "'+-1' is not a valid number"},
    {"TabIsNotSkipped", "\t1", "'\t1' is not a valid number"},
    {"ByteAboveAscii", "12\xb0", "'12\xb0' is not a valid number"},
    {"FortyCharactersShownWhole", kFortyCharacters + "",
     "'" + kFortyCharacters + "' is not a valid number"},
    {"LongerTextCutAfterForty", kFortyCharacters + "5",
     "'" + kFortyCharacters + "...' is not a valid number"},
    {"LongPasteCutAfterForty", kFortyCharacters + Repeat('7', 5000),
     "'" + kFortyCharacters + "...' is not a valid number"},
    // UTF-8 from the window: the cut counts characters and never splits one.
    {"CutKeepsAWholeTwoByteCharacter", Repeat('1', 39) + "\u00b0C",
     "'" + Repeat('1', 39) + "\u00b0...' is not a valid number"},
    {"FortyTwoByteCharactersShownWhole", kFortyCzechLetters,
     "'" + kFortyCzechLetters + "' is not a valid number"},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextToNumberRejects, testing::ValuesIn(kRejectCases),
                         [](const testing::TestParamInfo<RejectCase>& row) {
                           return row.param.name;
                         });

// ---------------------------------------------------------------------------------------
// Values beyond the double range.

struct OverflowCase {
  const char* name;
  std::string text;
};

void PrintTo(const OverflowCase& row, std::ostream* out)
{
  *out << row.name;
}

class TextToNumberOverflow : public testing::TestWithParam<OverflowCase> {};

// Overflow must come out as EOverflow with this fixed message and no quoted text, unlike the
// EConvertError of rejected texts.
TEST_P(TextToNumberOverflow, RaisesOverflow)
{
  const OverflowCase& c = GetParam();
  try {
    const double got = TextToNumber(c.text);
    ADD_FAILURE() << "read as " << Hex(got);
  } catch (const EOverflow& error) {
    EXPECT_EQ(error.Message(), "Floating point overflow");
  }
}

// These mirror the reading rows: "1e5119" overflows while "1e-5119" reads as 0. "0,0001e5124" has
// the value 1e5120, reached only after the decimals are counted in. The 20-digit exponent is
// larger than any 64-bit integer.
const OverflowCase kOverflowCases[] = {
    {"JustAboveLargestPowerOfTen", "1e309"},
    {"NegativeBeyondRange", "-1e309"},
    {"RoundsUpToInfinity", "1.7976931348623159e308"},
    {"ManyDigitsBeyondRange", "17976931348623159" + Repeat('0', 292)},
    {"ThousandsOfDigits", "1" + Repeat('0', 5000)},
    {"ExponentJustInsideTheLimit", "1e5119"},
    {"ExponentAtTheLimit", "1e5120"},
    {"ExponentReachesLimitThroughDecimals", "0,0001e5124"},
    {"ExponentBeyondIntegerRange", "1e99999999999999999999"},
};

INSTANTIATE_TEST_SUITE_P(Texts, TextToNumberOverflow, testing::ValuesIn(kOverflowCases),
                         [](const testing::TestParamInfo<OverflowCase>& row) {
                           return row.param.name;
                         });

// ---------------------------------------------------------------------------------------
// Result texts, with "." and with ",".

struct WriteCase {
  const char* name;
  double value;
  const char* withPoint;
  const char* withComma;
};

void PrintTo(const WriteCase& row, std::ostream* out)
{
  *out << row.name;
}

// gtest builds a fresh fixture for each test, so the scope captures the separator in force before
// the test body and is destroyed after it.
class NumberToTextForm : public testing::TestWithParam<WriteCase> {
private:
  // Each test sets its own separator; none leaks into the next.
  testing_support::DecimalSeparatorScope separator_{DecimalSeparator()};
};

TEST_P(NumberToTextForm, WritesWithPoint)
{
  // Each row runs under both separators. The rows without a separator, such as "1E8", must give
  // the same text in both.
  SetDecimalSeparator('.');
  EXPECT_EQ(NumberToText(GetParam().value), GetParam().withPoint);
}

TEST_P(NumberToTextForm, WritesWithComma)
{
  SetDecimalSeparator(',');
  EXPECT_EQ(NumberToText(GetParam().value), GetParam().withComma);
}

// The rows show fixed form with two decimals up to 8 integer digits, after rounding to 8
// significant digits. For example, 1234567.891 becomes 1234567.9 and is written as "1234567.90".
// Rows that need 9 digits switch to mantissa and "E" exponent: 99999999.995 rounds to 100000000
// and is written "1E8", while 99999999.4 rounds to 99999999 and stays fixed.
const WriteCase kWriteCases[] = {
    {"Integer", 30.0, "30.00", "30,00"},
    {"TypicalLongitude", 222.92341, "222.92", "222,92"},
    {"TypicalLatitudeRoundsDown", 9.8249, "9.82", "9,82"},
    {"NegativeFixed", -250.3, "-250.30", "-250,30"},
    {"HalfCentRoundsUp", 0.005, "0.01", "0,01"},
    {"NegativeHalfCentRoundsAwayFromZero", -0.005, "-0.01", "-0,01"},
    {"NegativeRoundingToZeroHasNoMinus", -0.004, "0.00", "0,00"},
    {"Zero", 0.0, "0.00", "0,00"},
    {"NegativeZeroHasNoMinus", -0.0, "0.00", "0,00"},
    {"ThousandthsCarryIntoCents", 0.0099, "0.01", "0,01"},
    {"BelowAThousandthIsZero", 0.0009, "0.00", "0,00"},
    {"SmallestSubnormalIsZero", 0x1p-1074, "0.00", "0,00"},
    // The double nearest 1000.005 is 1000.00499999999999545..., whose 18-digit form is a
    // half; the one nearest 0.995 is 0.99499999999999999555..., whose form stays below.
    {"HalfJudgedOnEighteenDigitsUp", 1000.005, "1000.01", "1000,01"},
    {"HalfJudgedOnEighteenDigitsDown", 0.995, "0.99", "0,99"},
    {"EightSignificantDigitsThenZeros", 1234567.891, "1234567.90", "1234567,90"},
    {"RoundedToEightDigits", 12345678.9, "12345679.00", "12345679,00"},
    {"EightIntegerDigitsStayFixed", 12345678.0, "12345678.00", "12345678,00"},
    {"CarryAddsAnIntegerDigit", 9999999.995, "10000000.00", "10000000,00"},
    {"NineIntegerDigitsTakeGeneralForm", 123456789.0, "1.2345679E8", "1,2345679E8"},
    {"NegativeGeneralForm", -123456789.0, "-1.2345679E8", "-1,2345679E8"},
    {"GeneralFormSingleDigit", 100000000.0, "1E8", "1E8"},
    {"CarryIntoGeneralForm", 99999999.995, "1E8", "1E8"},
    {"JustBelowTheCarry", 99999999.4, "99999999.00", "99999999,00"},
    {"LargestDouble", 0x1.fffffffffffffp+1023, "1.7976931E308", "1,7976931E308"},
    {"Infinity", std::numeric_limits<double>::infinity(), "INF", "INF"},
    {"NegativeInfinity", -std::numeric_limits<double>::infinity(), "-INF", "-INF"},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN(), "NAN", "NAN"},
};

INSTANTIATE_TEST_SUITE_P(Values, NumberToTextForm, testing::ValuesIn(kWriteCases),
                         [](const testing::TestParamInfo<WriteCase>& row) {
                           return row.param.name;
                         });

// ---------------------------------------------------------------------------------------

class NumberTextSettings : public testing::Test {
private:
  // Each test sets its own separator; none leaks into the next.
  testing_support::DecimalSeparatorScope separator_{DecimalSeparator()};
};

TEST_F(NumberTextSettings, CommaResultTypedBackReadsTheSameValue)
{
  SetDecimalSeparator(',');
  const std::string text = NumberToText(30.0);
  ASSERT_EQ(text, "30,00");
  // Reading "30,00" back as 30 relies on TextToNumber taking a comma as the point, as the
  // "CommaIsThePoint" row requires.
  EXPECT_EQ(TextToNumber(text), 30.0);
}

// Qt sets the C library's locale from the environment at start-up; a Czech one would make
// strtod and printf use a comma. Neither conversion may follow it.
TEST_F(NumberTextSettings, IgnoresTheProcessWideLocale)
{
  // Copied into a string because the C library may overwrite the name that setlocale returns on
  // its next call.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  // glibc names the locale cs_CZ.UTF-8; the Windows C runtime, Czech_Czechia.1250.
  ASSERT_TRUE(std::setlocale(LC_ALL, "cs_CZ.UTF-8") != nullptr ||
              std::setlocale(LC_ALL, "Czech_Czechia.1250") != nullptr)
      << "no Czech C locale; `make test` generates cs_CZ.UTF-8";
  // Confirms that the C library's decimal point really became a comma; otherwise the test would
  // pass without exercising anything.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  SetDecimalSeparator('.');
  // Both conversions run while the Czech locale is active. Their results are only stored here, so
  // the original locale can be put back right after them.
  const std::string written = NumberToText(-1234.567);
  const double read = TextToNumber("12.5e-1");
  std::setlocale(LC_ALL, before.c_str());

  // -1234.567 has 4 integer digits, so it is written in fixed form rounded to cents, with a point
  // rather than the locale's comma.
  EXPECT_EQ(written, "-1234.57");
  // "12.5e-1" is 1.25, whose exact double is 0x1.4p+0. A reader that followed the locale would
  // stop at the point.
  EXPECT_EQ(read, 0x1.4p+0);
}

}  // namespace
}  // namespace heliopos
