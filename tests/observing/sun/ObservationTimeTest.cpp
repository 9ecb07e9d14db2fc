// The one time grammar of every program and table: the forms observers write, the
// warnings they get, and the text a program saves.

#include <gtest/gtest.h>

#include <string>

#include "observing/sun/ObservationTime.h"

namespace heliopos {
namespace {

TEST(ObservationTimeTest, EveryFormGivesTheInstantOfItsIsoText) {
  struct TCase {
    const char* written;
    const char* iso;
  };
  const TCase cases[] = {
      {"31.1.2023 9:15", "2023-01-31 09:15"},
      {"2023-01-31 3:39", "2023-01-31 03:39"},
      {"2023-01-31 03:39 UT", "2023-01-31 03:39"},
      {"2023-01-31 03:39 utc", "2023-01-31 03:39"},
      {"2023-01-31T03:39Z", "2023-01-31 03:39"},
      {" 2023-01-31  03:39:30.25 ", "2023-01-31 03:39:30.25"},
      {"31.1.2023 9:15 TT", "2023-01-31 09:15 TT"},
      {"17. 12. 2026 9:15", "2026-12-17 09:15"},  // Czech typography's spaces
      {"17.12. 2026 9:15", "2026-12-17 09:15"},
  };
  for (const TCase& c : cases) {
    std::string warning = "unset";
    const TInstant instant = ParseObservationTime(c.written, &warning);
    const TInstant expected = ParseInstant(c.iso);
    EXPECT_EQ(instant.julianDay, expected.julianDay) << c.written;
    EXPECT_EQ(instant.scale, expected.scale) << c.written;
    EXPECT_EQ(warning, "") << c.written;
    EXPECT_EQ(SavedTimeText(c.written), c.iso) << c.written;
  }
}

TEST(ObservationTimeTest, ADateAloneIsMidnightWithItsWarning) {
  std::string warning;
  EXPECT_EQ(ParseObservationTime("31.1.2023", &warning).julianDay, ParseInstant("2023-01-31").julianDay);
  EXPECT_EQ(warning, kDateOnlyWarning);
  EXPECT_EQ(SavedTimeText("31.1.2023"), "2023-01-31");
}

TEST(ObservationTimeTest, AnotherTimeZoneIsRefusedByName) {
  const char* zones[] = {"2023-01-31 10:15 CET", "31.1.2023 10:15 SEL\xC4\x8C", "2023-01-31 10:15 +01:00",
                         "2023-01-31T10:15-0500", "2023-01-31 10:15 EST"};
  for (const char* text : zones) {
    const TObservationTime read = ReadObservationTime(text);
    EXPECT_TRUE(read.otherZone) << text;
    EXPECT_NE(read.warning.find("is not read: give the time in UT (UTC, Z) or TT"), std::string::npos) << text;
    EXPECT_THROW((void)ParseObservationTime(text), ETimeZoneNotRead) << text;
    EXPECT_EQ(SavedTimeText(text), text);  // kept as typed, nothing lost
  }
  EXPECT_EQ(ReadObservationTime("2023-01-31 10:15 CET").warning,
            "the time zone 'CET' is not read: give the time in UT (UTC, Z) or TT");
}

TEST(ObservationTimeTest, NoKnownFormIsNamedAsWritten) {
  try {
    (void)ParseObservationTime("  yesterday noon ");
    FAIL() << "accepted";
  } catch (const EInvalidTime& error) {
    EXPECT_EQ(error.Message(), EInvalidTime("yesterday noon").Message());
  }
  // A day-first date that is no date is refused with both forms named, not the ISO alone.
  try {
    (void)ParseObservationTime("32.12.2026 9:15");
    FAIL() << "accepted";
  } catch (const EInvalidTime& error) {
    EXPECT_EQ(error.Message(),
              "'32.12.2026 9:15' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])");
  }
  EXPECT_THROW((void)ParseObservationTime("31.2.2023 9:15"), EInvalidTime);
  EXPECT_THROW((void)ParseObservationTime("2300-01-01 10:00"), ETimeOutOfRange);
}

}  // namespace
}  // namespace heliopos
