// The time field as observers type it, brought to the ephemeris' form.

#include <gtest/gtest.h>

#include <ostream>

#include "measure/core/model/ObserverTime.h"

namespace heliopos::measure {
namespace {

struct TTimeCase {
  const char* what;
  const char* typed;
  const char* instant;  // what the ephemeris is given
  bool terrestrial;
  bool dateOnly;
};

const TTimeCase kCases[] = {
    {"iso with a space", "2013-04-01 08:15", "2013-04-01 08:15", false, false},
    {"with UT after it", "2013-04-01 08:15 UT", "2013-04-01 08:15", false, false},
    {"with UTC after it", "2013-04-01 08:15 UTC", "2013-04-01 08:15", false, false},
    {"with utc in lower case", "2013-04-01 08:15 utc", "2013-04-01 08:15", false, false},
    {"with Z", "2013-04-01T08:15Z", "2013-04-01 08:15", false, false},
    {"joined by T", "2013-04-01T08:15", "2013-04-01 08:15", false, false},
    {"one-digit month, day and hour", "2013-4-1 8:15", "2013-04-01 08:15", false, false},
    {"day first", "1.4.2013 8:15", "2013-04-01 08:15", false, false},
    {"day first with two digits", "01.04.2013 08:15", "2013-04-01 08:15", false, false},
    {"seconds and a fraction kept", "2013-4-1 8:15:30.25", "2013-04-01 08:15:30.25", false, false},
    {"terrestrial time", "2013-04-01 08:15 TT", "2013-04-01 08:15 TT", true, false},
    {"day first in terrestrial time", "1.4.2013 8:15 TT", "2013-04-01 08:15 TT", true, false},
    {"spaces around and between", "  2013-04-01   08:15  ", "2013-04-01 08:15", false, false},
    {"a date alone", "2013-04-01", "2013-04-01", false, true},
    {"a day-first date alone", "1.4.2013", "2013-04-01", false, true},
    {"no known form passes as typed", "yesterday noon", "yesterday noon", false, false},
    {"an empty field", "   ", "", false, false},
};

void PrintTo(const TTimeCase& c, std::ostream* out) { *out << c.what; }

class ObserverTimeTest : public ::testing::TestWithParam<TTimeCase> {};

TEST_P(ObserverTimeTest, ReadsTheFormsObserversType) {
  const TTimeCase& c = GetParam();
  const TObserverTime time = ReadObserverTime(c.typed);
  EXPECT_EQ(time.instantText, c.instant);
  EXPECT_EQ(time.terrestrial, c.terrestrial);
  EXPECT_EQ(time.dateOnly, c.dateOnly);
  // A date without a time of day is said on the field, with what it costs.
  if (c.dateOnly) {
    EXPECT_NE(time.warning.find("no time of day"), std::string::npos);
    EXPECT_NE(time.warning.find("13°"), std::string::npos);
  } else {
    EXPECT_EQ(time.warning, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, ObserverTimeTest, ::testing::ValuesIn(kCases),
                         [](const auto& testInfo) {
                           std::string name;
                           for (const char* p = testInfo.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

}  // namespace
}  // namespace heliopos::measure
