#include "computation/NumberText.h"

#include <algorithm>
#include <array>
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
// The text is read as a significand M (its digits taken as a whole number, accumulated as
// M := M * 10 + d in 80-bit arithmetic) and a decimal exponent n (the exponent written
// after "E", less one for every digit after the point). The value M * 10^n is formed in
// 80 bits and rounded to double once.
//
// Last-bit rounding: the reading rounds twice, first in 80 bits, then to double. Up to 19
// digits M is exact, and for |n| <= 27 the power of ten is exact too, so the 80-bit value
// is the correctly rounded one; longer texts and larger exponents add a few units in the
// 64th bit. The double is therefore the correctly rounded one except for values lying
// within about 2^-60 of the midpoint between two doubles, where it can be one unit off in
// the last bit. Results are shown with two decimals; this never reaches them.
// ---------------------------------------------------------------------------------------

// While M fits in 64 bits it is kept as an integer: M * 10 + d is then exact both ways, so
// this is the same running significand, only faster.
constexpr std::uint64_t kExactSignificandLimit = (UINT64_MAX - 9) / 10;

// Beyond this M * 10 + 9 would leave the 80-bit range (about 1.19e4932). A digit arriving
// then is not folded into M but counted, and scales the value by ten like the digit would.
// Only texts with thousands of digits get here.
constexpr long double kSignificandCap = 1e4920L;

// The exponent's digits saturate here (10^17, so exponent * 10 + 9 stays inside 64 bits):
// no text has as many fraction digits as this, so a saturated exponent still decides the
// value the same way.
constexpr std::int64_t kExponentCap = 100'000'000'000'000'000;

// A decimal exponent of this magnitude is beyond every double with any significand that
// fits 80 bits: positive overflows, negative gives zero.
constexpr std::int64_t kExponentLimit = 5120;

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

// 10^(2^k) for k = 0 .. 12, each correctly rounded to 64 bits (exact up to 10^16).
constexpr std::array<long double, 13> kBinaryPowers = {
    0xa.000000000000000p+0L,      // 10^1
    0xc.800000000000000p+3L,      // 10^2
    0x9.c40000000000000p+10L,     // 10^4
    0xb.ebc200000000000p+23L,     // 10^8
    0x8.e1bc9bf04000000p+50L,     // 10^16
    0x9.dc5ada82b70b59ep+103L,    // 10^32
    0xc.2781f49ffcfa6d5p+209L,    // 10^64
    0x9.3ba47c980e98ce0p+422L,    // 10^128
    0xa.a7eebfb9df9de8ep+847L,    // 10^256
    0xe.319a0aea60e91c7p+1697L,   // 10^512
    0xc.976758681750c17p+3398L,   // 10^1024
    0x9.e8b3b5dc53d5de5p+6800L,   // 10^2048
    0xc.46052028a20979bp+13603L,  // 10^4096
};

// 10^e for 0 <= e < 8192 in 80 bits; beyond 10^4932 the result is infinity.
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
  std::uint64_t exact = 0;     // M while it fits in 64 bits
  long double wide = 0.0L;     // M once it does not
  bool isWide = false;
  std::int64_t uncounted = 0;  // digits past kSignificandCap, each a factor of ten

  void AddDigit(unsigned digit)
  {
    if (!isWide) {
      if (exact <= kExactSignificandLimit) {
        exact = exact * 10 + digit;
        return;
      }
      isWide = true;
      wide = static_cast<long double>(exact);
    }
    if (wide < kSignificandCap) {
      wide = wide * 10.0L + static_cast<long double>(digit);
    } else {
      ++uncounted;
    }
  }

  bool IsZero() const { return !isWide && exact == 0; }
  long double Significand() const { return isWide ? wide : static_cast<long double>(exact); }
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

// M * 10^e in 80 bits, M >= 1 an integer, -5120 < e.
long double Scale(long double m, std::int64_t e)
{
  if (e >= 0) {
    return m * PowerOfTen(e);
  }
  // Dividing by exact powers keeps the common cases (a few decimals) to one rounding.
  // The quotient only falls, and never below the double range before the true value does.
  std::int64_t down = -e;
  if (down >= 4096) {
    m /= kBinaryPowers[12];
    down -= 4096;
  }
  return m / PowerOfTen(down);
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
  if (reading.IsZero()) {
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
  // M >= 1, so from 10^309 on the value is beyond the double range whatever M is.
  if (e > 308) {
    throw EOverflow();
  }
  const double value = static_cast<double>(Scale(reading.Significand(), e));
  // An 80-bit value beyond the double range rounds to infinity; so does one that
  // overflowed in 80 bits, which a true value inside the double range cannot do.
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

}  // namespace

std::string NumberToText(double value)
{
  if (std::isnan(value)) {
    return "NAN";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-INF" : "INF";
  }

  const bool negative = std::signbit(value);

  // The 18-digit form "d.ddddddddddddddddde+XX". Widening a double to 80 bits is exact, so
  // this is also the 18-digit form of the widened value; to_chars rounds it correctly and
  // reads no locale.
  char form[32];
  // The longest form, "1.23456789012345678e-308", has 24 characters.
  const std::to_chars_result formed = std::to_chars(
      form, form + sizeof form, std::fabs(value), std::chars_format::scientific, kFormDigits - 1);

  char digits[kFormDigits];
  digits[0] = form[0];
  std::copy(form + 2, form + 1 + kFormDigits, digits + 1);
  const char* exponentText = form + 2 + kFormDigits;  // just after the 'e'
  const bool exponentNegative = *exponentText == '-';
  int exponent10 = 0;
  for (const char* q = exponentText + 1; q != formed.ptr; ++q) {
    exponent10 = exponent10 * 10 + (*q - '0');
  }
  // E: the number of digits standing before the decimal point.
  int e = (exponentNegative ? -exponent10 : exponent10) + 1;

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

  const char separator = DecimalSeparator();
  char out[24];
  int length = 0;

  if (kept == 0) {  // rounds to zero: never "-0.00"
    out[length++] = '0';
    out[length++] = separator;
    out[length++] = '0';
    out[length++] = '0';
    return std::string(out, static_cast<std::size_t>(length));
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
    const std::to_chars_result written = std::to_chars(out + length, out + sizeof out, shownExponent);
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
