#include "computation/NumberText.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "computation/Errors.h"
#include "computation/FormatSettings.h"

namespace heliopos {

namespace {

// ---------------------------------------------------------------------------------------
// Reading
//
// The text is read as a significand M (its digits taken as a whole number, M := M * 10 + d)
// and a decimal exponent n (the exponent written after "E", less one for every digit after
// the point). The value M * 10^n is formed in 80 bits and rounded to double once.
//
// M is kept exactly as long as it fits the 64-bit significand of the 80-bit format (19 or
// 20 digits; held as an integer, which gives the same M faster). A further digit could only
// change M below its last bit, so it is not folded in but counted as a factor of ten: the
// significand is cut there, an error below 10^-18 of the value. A text of thousands of
// digits therefore still reads as its true value instead of overflowing the 80-bit range.
//
// Last-bit rounding: the reading rounds twice, first in 80 bits, then to double (double
// rounding). For up to 19 digits and |n| <= 27 both M and the power of ten are exact, so
// the 80-bit value is the correctly rounded one; longer texts and larger exponents add a
// few units in its 64th bit. The double is one unit off in its last bit when the 80-bit
// value lands on (or, after inexact steps, beside) a midpoint between two doubles: about
// one text in 2,600 with random digits, never more than one unit. Results are shown with
// two decimals; this never reaches them.
// ---------------------------------------------------------------------------------------

// The largest M for which M * 10 + 9 still fits 64 bits.
constexpr std::uint64_t kExactSignificandLimit = (UINT64_MAX - 9) / 10;

// The exponent's digits saturate here (10^17, so exponent * 10 + 9 stays inside 64 bits):
// no text has as many fraction digits as this, so a saturated exponent still decides the
// value the same way.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;

// A decimal exponent n of this magnitude or more: a positive one overflows, a negative one
// gives zero. It goes by n as written; only a text with thousands of integer digits could
// name a double with such an n, and that text reads as zero.
constexpr std::int64_t kExponentLimit = 5120;

// With 1 <= M < 2^64 (about 1.8e19): from 10^309 on the value is beyond the double range,
// and below 10^-343 it is below half the smallest subnormal double and rounds to zero.
// Scaling is only done between these, where no 80-bit step can leave its range.
constexpr std::int64_t kLargestScale = 308;
constexpr std::int64_t kSmallestScale = -343;

// 10^0 .. 10^27, every one exact in 80 bits (10^27 = 2^27 * 5^27, and 5^27 < 2^64).
constexpr int kExactPowerMax = 27;
constexpr std::array<long double, kExactPowerMax + 1> kExactPowers = [] {
  std::array<long double, kExactPowerMax + 1> powers{};
  long double power = 1.0L;
  for (long double& entry : powers) {
    entry = power;
    power *= 10.0L;
  }
  return powers;
}();

// 10^(2^k) for k = 0 .. 8, each correctly rounded to 64 bits (exact up to 10^16).
constexpr std::array<long double, 9> kBinaryPowers = {
    0xa.000000000000000p+0L,      // 10^1
    0xc.800000000000000p+3L,      // 10^2
    0x9.c40000000000000p+10L,     // 10^4
    0xb.ebc200000000000p+23L,     // 10^8
    0x8.e1bc9bf04000000p+50L,     // 10^16
    0x9.dc5ada82b70b59ep+103L,    // 10^32
    0xc.2781f49ffcfa6d5p+209L,    // 10^64
    0x9.3ba47c980e98ce0p+422L,    // 10^128
    0xa.a7eebfb9df9de8ep+847L,    // 10^256
};

// 10^e for 0 <= e < 512 in 80 bits: exact up to 10^27, beyond that a product of at most
// nine correctly rounded factors (a few units in the 64th bit).
long double PowerOfTen(std::int64_t e)
{
  if (e <= kExactPowerMax) {
    return kExactPowers[static_cast<std::size_t>(e)];
  }
  long double power = 1.0L;
  for (std::size_t k = 0; e != 0; ++k, e >>= 1) {
    if ((e & 1) != 0) {
      power *= kBinaryPowers[k];
    }
  }
  return power;
}

struct Reading {
  std::uint64_t significand = 0;  // M, exact
  std::int64_t uncounted = 0;     // digits past the 64-bit significand, each a factor of ten

  void AddDigit(unsigned digit)
  {
    if (significand <= kExactSignificandLimit) {
      significand = significand * 10 + digit;
    } else {
      ++uncounted;
    }
  }
};

bool IsDigit(char c)
{
  return c >= '0' && c <= '9';
}

unsigned DigitValue(char c)
{
  return static_cast<unsigned>(c - '0');
}

[[noreturn]] [[gnu::noinline]] void RejectText(std::string_view text)
{
  throw EConvertError(text);
}

// M * 10^e in 80 bits, for kSmallestScale <= e <= kLargestScale. Dividing by the
// positive power rather than multiplying by a negative one keeps the common cases (a few
// decimals, an exact power) to one rounding.
long double Scale(long double m, std::int64_t e)
{
  return e >= 0 ? m * PowerOfTen(e) : m / PowerOfTen(-e);
}

}  // namespace

double TextToNumber(std::string_view text)
{
  const char* p = text.data();
  const char* const end = p + text.size();

  while (p != end && *p == ' ') {
    ++p;
  }
  if (p == end) {
    return 0.0;  // a blank field
  }

  bool negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
    if (p == end) {
      RejectText(text);  // a sign alone
    }
  }

  Reading reading;
  while (p != end && IsDigit(*p)) {
    reading.AddDigit(DigitValue(*p));
    ++p;
  }

  // The first comma stands for the point. A comma anywhere else is rejected: before the
  // point position only spaces, a sign and digits are accepted, so the first comma of the
  // text is always the one met here.
  std::int64_t fractionDigits = 0;
  if (p != end && (*p == '.' || *p == ',')) {
    ++p;
    while (p != end && IsDigit(*p)) {
      reading.AddDigit(DigitValue(*p));
      ++fractionDigits;
      ++p;
    }
  }

  std::int64_t exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool exponentNegative = false;
    if (p != end && (*p == '+' || *p == '-')) {
      exponentNegative = *p == '-';
      ++p;
    }
    if (p == end || !IsDigit(*p)) {
      RejectText(text);  // an exponent needs a digit
    }
    while (p != end && IsDigit(*p)) {
      if (exponent < kExponentCap) {
        exponent = std::min(exponent * 10 + DigitValue(*p), kExponentCap);
      }
      ++p;
    }
    if (exponentNegative) {
      exponent = -exponent;
    }
  }

  if (p != end) {
    RejectText(text);  // anything after the number, even a space
  }

  const double zero = negative ? -0.0 : 0.0;
  if (reading.significand == 0) {
    return zero;
  }
  const std::int64_t n = exponent - fractionDigits;
  if (n >= kExponentLimit) {
    throw EOverflow();
  }
  if (n <= -kExponentLimit) {
    return zero;  // underflow is silent
  }

  const std::int64_t e = n + reading.uncounted;
  if (e > kLargestScale) {
    throw EOverflow();
  }
  if (e < kSmallestScale) {
    return zero;
  }
  const double value =
      static_cast<double>(Scale(static_cast<long double>(reading.significand), e));
  // An 80-bit value beyond the double range rounds to infinity.
  if (std::isinf(value)) {
    throw EOverflow();
  }
  return negative ? -value : value;
}

// ---------------------------------------------------------------------------------------
// Writing
// ---------------------------------------------------------------------------------------

namespace {

constexpr int kFormDigits = 18;         // significant digits judged when rounding
constexpr int kShownDigitsMax = 8;      // significant digits ever shown
constexpr int kDecimals = 2;            // digits after the separator in the fixed form

// GCC's and clang's 128-bit integer (__extension__: no pedantic warning for it).
__extension__ typedef unsigned __int128 UInt128;

constexpr std::uint64_t kFormLow = 100'000'000'000'000'000;    // 10^17
constexpr std::uint64_t kFormHigh = 1'000'000'000'000'000'000;  // 10^18

// 5^0 .. 5^21.
constexpr std::array<std::uint64_t, 22> kPowersOfFive = [] {
  std::array<std::uint64_t, 22> powers{};
  std::uint64_t power = 1;
  for (std::uint64_t& entry : powers) {
    entry = power;
    power *= 5;
  }
  return powers;
}();

// The 18-digit form of a value from 10^-3 up to 10^17 (every angle a drawing gives lies
// there, and so does every value that is not written as zero or in the general form) in
// exact integer arithmetic: the double is m * 2^q, and
// N = round(m * 2^q * 10^s) with s = 17 - exponent10 is m * 5^s shifted by q + s, which
// fits 128 bits. Ties go to even, as std::to_chars rounds. Returns false outside the range.
bool FormInRange(double magnitude, std::uint64_t& n, int& exponent10)
{
  if (!(magnitude >= 1e-3 && magnitude < 1e17)) {
    return false;
  }
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
  const int q = static_cast<int>(bits >> 52) - 1075;

  // magnitude lies in [2^(q+52), 2^(q+53)), so its decimal exponent is this floor of
  // (q + 52) * log10(2) or one more (78913 / 2^18 is log10(2) to within 2^-22).
  exponent10 = ((q + 52) * 78913) >> 18;
  for (;;) {
    const int s = 17 - exponent10;
    const UInt128 scaled = static_cast<UInt128>(m) * kPowersOfFive[static_cast<std::size_t>(s)];
    const int shift = q + s;
    std::uint64_t whole;
    UInt128 rest = 0;
    UInt128 half = 0;
    if (shift >= 0) {
      whole = static_cast<std::uint64_t>(scaled << shift);
    } else {
      whole = static_cast<std::uint64_t>(scaled >> -shift);
      rest = scaled & ((UInt128{1} << -shift) - 1);
      half = UInt128{1} << (-shift - 1);
    }
    if (whole >= kFormHigh) {
      ++exponent10;  // the estimate was one low
      continue;
    }
    if (rest > half || (rest == half && rest != 0 && (whole & 1) != 0)) {
      ++whole;
    }
    if (whole == kFormHigh) {  // 9.99..95 rounded up to 10
      whole = kFormLow;
      ++exponent10;
    }
    n = whole;
    return true;
  }
}

// The leading digits of the value's 18-digit form (rounded to nearest at the 18th digit):
// the eight that can be shown and the one that rounds them. Returns the decimal exponent
// of the first digit (as in d.ddd x 10^exponent).
constexpr int kLeadingDigits = kShownDigitsMax + 1;

int EighteenDigitForm(double magnitude, char (&digits)[kLeadingDigits])
{
  std::uint64_t n = 0;
  int exponent10 = 0;
  if (FormInRange(magnitude, n, exponent10)) {
    auto leading = static_cast<std::uint32_t>(n / 1'000'000'000);  // 9 of the 18 digits
    for (int i = kLeadingDigits - 1; i >= 0; --i) {
      digits[i] = static_cast<char>('0' + leading % 10);
      leading /= 10;
    }
    return exponent10;
  }

  // Elsewhere (the general form's range, zero and tiny values) std::to_chars, which rounds
  // correctly and reads no locale: "d.ddddddddddddddddde+XX", at most 24 characters.
  char form[32];
  const std::to_chars_result formed = std::to_chars(
      form, form + sizeof form, magnitude, std::chars_format::scientific, kFormDigits - 1);
  digits[0] = form[0];
  std::copy(form + 2, form + 1 + kLeadingDigits, digits + 1);
  const char* exponentText = form + 2 + kFormDigits;  // the exponent's sign, after the 'e'
  for (const char* c = exponentText + 1; c != formed.ptr; ++c) {
    exponent10 = exponent10 * 10 + (*c - '0');
  }
  return *exponentText == '-' ? -exponent10 : exponent10;
}

}  // namespace

std::string NumberToText(double value)
{
  if (std::isnan(value)) {
    return "NAN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-INF" : "INF";
  }

  const char separator = DecimalSeparator();
  char out[24];
  int length = 0;
  const auto zeroText = [&] {
    out[length++] = '0';
    out[length++] = separator;
    out[length++] = '0';
    out[length++] = '0';
    return std::string(out, static_cast<std::size_t>(length));
  };

  // A magnitude below 10^-3 has E <= -3, or E = -2 with the first digit 1 when its 18-digit
  // form rounds up to 10^-3: either way it rounds to zero, and the form need not be made.
  if (std::fabs(value) < 1e-3) {
    return zeroText();  // never "-0.00"
  }

  const bool negative = std::signbit(value);

  // The 18-digit form of the value widened to 80 bits. Widening a double is exact, so it
  // is the double's own 18-digit form.
  char digits[kLeadingDigits];
  const int exponent10 = EighteenDigitForm(std::fabs(value), digits);

  // E: the number of digits standing before the decimal point.
  int e = exponent10 + 1;

  // Keep k = min(E + 2, 8) digits, rounding half away from zero on the next digit.
  int kept = 0;
  if (e + 2 >= 0) {
    kept = std::min(e + 2, kShownDigitsMax);
    if (digits[kept] >= '5') {
      int i = kept - 1;
      while (i >= 0 && digits[i] == '9') {
        digits[i] = '0';
        --i;
      }
      if (i >= 0) {
        ++digits[i];
      } else {
        digits[0] = '1';  // carried out of the first digit: 9.99.. became 10
        kept = 1;
        ++e;
      }
    }
  }
  while (kept > 0 && digits[kept - 1] == '0') {
    --kept;
  }

  if (kept == 0) {
    return zeroText();  // a negative value rounding to zero: never "-0.00"
  }

  if (negative) {
    out[length++] = '-';
  }

  if (e > kShownDigitsMax) {
    // General form, for values needing more than 8 integer digits: 1.2345679E8.
    out[length++] = digits[0];
    if (kept > 1) {
      out[length++] = separator;
      for (int i = 1; i < kept; ++i) {
        out[length++] = digits[i];
      }
    }
    out[length++] = 'E';
    int shownExponent = e - 1;
    if (shownExponent < 0) {
      out[length++] = '-';
      shownExponent = -shownExponent;
    }
    const std::to_chars_result written =
        std::to_chars(out + length, out + sizeof out, shownExponent);
    length = static_cast<int>(written.ptr - out);
    return std::string(out, static_cast<std::size_t>(length));
  }

  // Fixed form: integer part, separator, exactly two decimals, no thousands separator.
  if (e <= 0) {
    out[length++] = '0';
  } else {
    for (int i = 0; i < e; ++i) {
      out[length++] = i < kept ? digits[i] : '0';
    }
  }
  out[length++] = separator;
  for (int j = 0; j < kDecimals; ++j) {
    const int i = e + j;  // the digit standing at this decimal place, if any
    out[length++] = (i >= 0 && i < kept) ? digits[i] : '0';
  }
  return std::string(out, static_cast<std::size_t>(length));
}

}  // namespace heliopos
