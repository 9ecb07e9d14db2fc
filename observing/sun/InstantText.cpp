// The time texts heliopos-cli accepts, and the calendar arithmetic behind them.

#include <cmath>
#include <string>
#include <string_view>

#include "observing/sun/InstantText.h"

namespace heliopos {

namespace {

// Floor division, for the calendar formulas at years 0 and below.
long long FloorDiv(long long a, long long b) {
  long long q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Reads the text left to right; every method either consumes what it expects and
// returns true, or consumes nothing and returns false.
class TTimeReader {
public:
  explicit TTimeReader(std::string_view text) : text_(text) {}

  bool AtEnd() const { return pos_ == text_.size(); }

  bool Take(char c) {
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool Take(std::string_view s) {
    if (text_.substr(pos_).starts_with(s)) {
      pos_ += s.size();
      return true;
    }
    return false;
  }

  bool NextIsDigitAfter(std::size_t skip) const {
    const std::size_t at = pos_ + skip;
    return at < text_.size() && IsDigit(text_[at]);
  }

  // Exactly `count` digits as a number.
  bool TakeDigits(int count, int& value) {
    const std::size_t n = static_cast<std::size_t>(count);
    if (text_.size() - pos_ < n) return false;
    int v = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const char c = text_[pos_ + i];
      if (!IsDigit(c)) return false;
      v = v * 10 + (c - '0');
    }
    pos_ += n;
    value = v;
    return true;
  }

  // One to nine digits of a decimal fraction: value = digits / 10^count.
  bool TakeFraction(long double& value) {
    long double numerator = 0.0L;
    long double scale = 1.0L;
    std::size_t i = pos_;
    while (i < text_.size() && IsDigit(text_[i]) && i - pos_ < 9) {
      numerator = numerator * 10.0L + static_cast<long double>(text_[i] - '0');
      scale *= 10.0L;
      ++i;
    }
    if (i == pos_ || (i < text_.size() && IsDigit(text_[i]))) return false;
    pos_ = i;
    value = numerator / scale;
    return true;
  }

private:
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

EInvalidTime::EInvalidTime(std::string_view text)
    : Exception(QuotedExcerpt(text) +
                " is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])") {}

double JulianDayFromDate(int year, int month, int day) {
  // Meeus 7.1 with the Gregorian correction B, in integers: floor(365.25 (Y + 4716)) and
  // floor(30.6001 (M + 1)) as exact quotients.
  long long y = year;
  long long m = month;
  if (m <= 2) {
    y -= 1;
    m += 12;
  }
  const long long a = FloorDiv(y, 100);
  const long long b = 2 - a + FloorDiv(a, 4);
  const long long days = FloorDiv(1461 * (y + 4716), 4) + (306001 * (m + 1)) / 10000 + day + b;
  return static_cast<double>(days) - 1524.5;
}

TTimeScale CivilTimeScaleAt(double julianDay) {
  return julianDay >= kFirstUtcJulianDay ? TTimeScale::UTC : TTimeScale::UT;
}

TInstant InstantFromPosixTime(long double seconds) {
  return TInstant{static_cast<double>(2440587.5L + seconds / 86400.0L), TTimeScale::UTC};
}

std::string TimeTextFromJulianDay(double julianDay, bool withSeconds) {
  // Whole units (seconds or minutes) from the day's start, rounded once; the day then
  // follows from the rounded count, so 23:59:59.7 becomes the next day's 00:00:00.
  const long double unit = withSeconds ? 1.0L : 60.0L;
  const long double fromMidnightJd = static_cast<long double>(julianDay) - 0.5L;
  const long double dayStart = std::floor(fromMidnightJd);
  long long units = std::llround((fromMidnightJd - dayStart) * 86400.0L / unit);
  long long dayNumber = static_cast<long long>(dayStart);
  const long long perDay = static_cast<long long>(86400.0L / unit);
  if (units >= perDay) {
    units -= perDay;
    ++dayNumber;
  }
  const long long secondsOfDay = units * static_cast<long long>(unit);
  // Appended field by field: a separator put before a temporary string would be an
  // insertion at its front, a needless copy.
  std::string text = DateTextFromJulianDay(static_cast<double>(dayNumber) + 0.5);
  const auto append = [&text](char separator, long long value) {
    text += separator;
    text += static_cast<char>('0' + value / 10);
    text += static_cast<char>('0' + value % 10);
  };
  append(' ', secondsOfDay / 3600);
  append(':', secondsOfDay / 60 % 60);
  if (withSeconds) append(':', secondsOfDay % 60);
  return text;
}

ETimeOutOfRange::ETimeOutOfRange(double julianDay)
    : Exception(std::isfinite(julianDay) && std::fabs(julianDay) < 1e11
                    ? DateTextFromJulianDay(julianDay) + " is outside the years 1800-2200"
                    : std::string("the time is outside the years 1800-2200")) {}

std::string DateTextFromJulianDay(double julianDay) {
  // Days since 1970-01-01 (JD 2440587.5), then the civil date of that day count
  // (H. Hinnant's days-to-civil algorithm: proleptic Gregorian, valid for any sign).
  const long long z0 = static_cast<long long>(std::floor(julianDay + 0.5)) - 2440588 + 719468;
  const long long era = FloorDiv(z0, 146097);
  const long long doe = z0 - era * 146097;
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  const long long day = doy - (153 * mp + 2) / 5 + 1;
  const long long month = mp < 10 ? mp + 3 : mp - 9;
  const long long year = yoe + era * 400 + (month <= 2 ? 1 : 0);

  auto padded = [](long long value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
    return (value < 0 ? "-" : "") + digits;
  };
  return padded(year, 4) + "-" + padded(month, 2) + "-" + padded(day, 2);
}

TInstant ParseInstant(std::string_view text) {
  TTimeReader reader(text);
  int year = 0;
  int month = 0;
  int day = 0;
  if (!(reader.TakeDigits(4, year) && reader.Take('-') && reader.TakeDigits(2, month) &&
        reader.Take('-') && reader.TakeDigits(2, day))) {
    throw EInvalidTime(text);
  }
  if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
    throw EInvalidTime(text);
  }

  long double secondsOfDay = 0.0L;
  bool hasTime = false;
  // "T" always starts a time; a space only when a digit follows (" TT" is the scale).
  if (reader.Take('T') || (reader.NextIsDigitAfter(1) && reader.Take(' '))) {
    int hour = 0;
    int minute = 0;
    if (!(reader.TakeDigits(2, hour) && reader.Take(':') && reader.TakeDigits(2, minute))) {
      throw EInvalidTime(text);
    }
    if (hour > 23 || minute > 59) throw EInvalidTime(text);
    long double seconds = 0.0L;
    if (reader.Take(':')) {
      int wholeSeconds = 0;
      if (!reader.TakeDigits(2, wholeSeconds) || wholeSeconds > 59) throw EInvalidTime(text);
      long double fraction = 0.0L;
      if (reader.Take('.') && !reader.TakeFraction(fraction)) throw EInvalidTime(text);
      seconds = static_cast<long double>(wholeSeconds) + fraction;
    }
    secondsOfDay = static_cast<long double>(hour * 3600 + minute * 60) + seconds;
    hasTime = true;
  }

  bool terrestrial = false;
  if (hasTime && reader.Take('Z')) {
    // UTC stated outright: a " TT" after it would contradict it, and is left unread.
  } else if (reader.Take(" TT")) {
    terrestrial = true;
  }
  if (!reader.AtEnd()) throw EInvalidTime(text);

  // The years covered are those of the calendar date as written, before any rounding:
  // the last moments of 1799 are outside even where their Julian Day rounds to
  // 1800-01-01 0h, and those of 2200 inside.
  const double dayStart = JulianDayFromDate(year, month, day);
  if (year < 1800 || year > 2200) throw ETimeOutOfRange(dayStart);

  // One rounding to double, of the date's half-day plus the exact time of day. Within the
  // last 20 microseconds of 2200 that rounding reaches 2201-01-01 0h; the instant is then
  // the last Julian Day before it, 40 microseconds earlier, still on the day written.
  const long double julianDay =
      static_cast<long double>(dayStart) + secondsOfDay / 86400.0L;
  double rounded = static_cast<double>(julianDay);
  if (rounded >= kEndJulianDay) rounded = std::nextafter(kEndJulianDay, 0.0);
  return TInstant{rounded, terrestrial ? TTimeScale::TT : CivilTimeScaleAt(rounded)};
}

}  // namespace heliopos
