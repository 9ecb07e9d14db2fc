// The observer's profile: read, written back, overridden value by value, and refused with
// the line named.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "observing/reports/ObserverProfile.h"

namespace heliopos {
namespace {

constexpr const char* kProfile =
    "# a station of two\n"
    "name = Ada Lumen\n"
    "code = LUMA\n"
    "address = Box 12\r\n"
    "address = Sunville\n"
    "station.ceslopol = 097\n"
    "aperture = 80\n"
    "focal_length = 1200,5\n"
    "method = projection\n"
    "filter = Baader AstroSolar\n"
    "k = 0.6\n"
    "observer = 1 LUMA Ada Lumen\n"
    "observer = 2 NOVJ\n";

TEST(ObserverProfileTest, ReadWrittenAndReadAgain) {
  const TObserverProfile profile = ReadObserverProfile(kProfile);
  EXPECT_EQ(profile.name, "Ada Lumen");
  EXPECT_EQ(profile.code, "LUMA");
  EXPECT_EQ(profile.address, (std::vector<std::string>{"Box 12", "Sunville"}));
  EXPECT_EQ(StationNumber(profile, "ceslopol"), "097");  // the leading zero kept
  EXPECT_EQ(StationNumber(profile, "baa"), "");
  EXPECT_EQ(profile.focalLengthMm, 1200.5);  // a decimal comma reads as the point
  EXPECT_EQ(profile.method, TObservingMethod::Projection);
  EXPECT_EQ(profile.k, 0.6);
  ASSERT_EQ(profile.observers.size(), 2u);
  EXPECT_EQ(profile.observers[1], (TStationObserver{2, "NOVJ", ""}));
  EXPECT_EQ(InstrumentText(profile), "80/1200.5 mm, projection, Baader AstroSolar");
  EXPECT_EQ(ReadObserverProfile(ObserverProfileText(profile)), profile);
}

TEST(ObserverProfileTest, TheDaysCodePicksTheObserver) {
  const TObserverProfile profile = ReadObserverProfile(kProfile);
  EXPECT_EQ(ObserverOfDay(profile, "NOVJ")->number, 2);
  EXPECT_EQ(ObserverOfDay(profile, "")->number, 1);  // the profile's own code
  EXPECT_FALSE(ObserverOfDay(profile, "XYZ"));
  EXPECT_FALSE(ObserverOfDay(TObserverProfile{}, ""));
}

TEST(ObserverProfileTest, TheCommandLineOverridesOneValue) {
  TObserverProfile profile = ReadObserverProfile(kProfile);
  SetProfileValue(profile, "station.ceslopol", "12");
  SetProfileValue(profile, "k", "0.8");
  SetProfileValue(profile, "observer", "3 KOPP Petr Kopecký");
  EXPECT_EQ(StationNumber(profile, "ceslopol"), "12");
  EXPECT_EQ(profile.stations.size(), 1u);
  EXPECT_EQ(profile.k, 0.8);
  EXPECT_EQ(ObserverOfDay(profile, "KOPP")->name, "Petr Kopecký");
}

TEST(ObserverProfileTest, TheSiteReadWrittenAndRefused) {
  const TObserverProfile profile = ReadObserverProfile("site = 50:04:31.8, 14.4378, 240\n");
  ASSERT_TRUE(profile.site);
  EXPECT_NEAR(profile.site->latitude, 50.0755, 1e-12);
  EXPECT_EQ(profile.site->longitude, 14.4378);
  EXPECT_EQ(profile.site->height, 240);
  EXPECT_EQ(ReadObserverProfile(ObserverProfileText(profile)), profile);
  try {
    ReadObserverProfile("name = Jan\nsite = 50, 190\n");
    ADD_FAILURE() << "a longitude of 190 read";
  } catch (const EProfileError& error) {
    EXPECT_EQ(error.Message(), "line 2: 'site': the site's longitude 190 is outside -180..180 degrees (east positive)");
  }
}

TEST(ObserverProfileTest, RefusedWithTheLineNamed) {
  const struct { const char* what; std::string_view text; const char* message; } cases[] = {
      {"no equals sign", "name Jan\n", "line 1: 'name Jan' is not 'key = value'"},
      {"an unknown key", "\ncolour = red\n", "line 2: 'colour' is not a setting of the observer's profile"},
      {"a key twice", "code = A\ncode = B\n", "line 2: 'code' is given twice"},
      {"a bad number", "k = much\n", "line 1: 'k': 'much' is not a number"},
      {"a bad method", "method = camera\n", "line 1: 'method': 'camera' is neither projection nor direct"},
      {"an observer without a number", "observer = LUMA\n",
       "line 1: 'observer': 'LUMA' does not start with the observer's number (1, 2, ...)"},
      {"an observer without a code", "observer = 4\n", "line 1: 'observer': '4' gives no code after the number"},
      {"one number twice", "observer = 1 A\nobserver = 1 B\n",
       "line 2: 'observer': number 1 or code 'B' is in the list twice"},
      // Once inside a CRLF row of the ČESLOPOL file: 34 rows for a CSV reader, not 32.
      {"a bare CR inside a value", "name = Jan\r\nfilter = Baader\rAstroSolar\r\n",
       "line 2: 'filter': the value holds a carriage return (CR), which no report's line can carry"},
      {"a tab inside a value", "address = Box\t12\n", "line 1: 'address': the value holds a tab, which no report's line can carry"},
      {"a NUL inside a value", std::string_view("name = Jan\0Nov\n", 15),
       "line 1: 'name': the value holds the control character U+0000, which no report's line can carry"},
      {"k beyond 10", "k = 1e300\n",
       "line 1: 'k': 1e+300 is not a personal reduction factor, which is more than 0 and at most 10"},
      {"k of 0", "k = 0\n", "line 1: 'k': 0 is not a personal reduction factor, which is more than 0 and at most 10"},
  };
  for (const auto& c : cases) {
    try {
      ReadObserverProfile(c.text);
      ADD_FAILURE() << c.what << ": read";
    } catch (const EProfileError& error) {
      EXPECT_EQ(error.Message(), c.message) << c.what;
    }
  }
}

#ifdef _WIN32
TEST(ObserverProfileTest, TheDefaultPlaceIsInTheUsersApplicationDataWhateverItsLetters) {
  const wchar_t* saved = _wgetenv(L"APPDATA");
  const std::wstring savedText = saved ? saved : L"";
  // ř is in no Western code page, 日 in no European one, 𝔖 beyond the basic plane.
  _wputenv_s(L"APPDATA", L"C:\\Users\\Ji\u0159\u00ed \u65e5 \U0001D516\\AppData\\Roaming");
  EXPECT_EQ(DefaultProfilePath(),
            "C:\\Users\\Ji\xc5\x99\xc3\xad \xe6\x97\xa5 \xf0\x9d\x94\x96\\AppData\\Roaming\\heliopos\\observer.ini");
  _wputenv_s(L"APPDATA", L"");
  EXPECT_EQ(DefaultProfilePath(), "");
  _wputenv_s(L"APPDATA", savedText.c_str());
}
#else
TEST(ObserverProfileTest, TheDefaultPlaceFollowsTheEnvironment) {
  const char* home = std::getenv("HOME");
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const std::string savedHome = home ? home : "", savedConfig = config ? config : "";
  setenv("XDG_CONFIG_HOME", "/cfg", 1);
  EXPECT_EQ(DefaultProfilePath(), "/cfg/heliopos/observer.ini");
  unsetenv("XDG_CONFIG_HOME");
  setenv("HOME", "/home/jan", 1);
  EXPECT_EQ(DefaultProfilePath(), "/home/jan/.config/heliopos/observer.ini");
  if (home) setenv("HOME", savedHome.c_str(), 1); else unsetenv("HOME");
  if (config) setenv("XDG_CONFIG_HOME", savedConfig.c_str(), 1);
}
#endif

}  // namespace
}  // namespace heliopos
