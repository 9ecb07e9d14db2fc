// The decimal separator read from the user's regional settings on Windows: the user's
// sDecimal, set here as Control Panel sets it (SetLocaleInfoW, which writes it to
// HKCU\Control Panel\International). Run under Wine in the tests' own prefix.

#include "computation/FormatSettings.h"

#include <gtest/gtest.h>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <string>

namespace heliopos {
namespace {

std::wstring UserDecimal() {
  wchar_t entry[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, entry, 8);
  return entry;
}

// The user's separator and the loaded one as they were, put back after each test.
class LoadFormatSettingsFrom : public testing::Test {
protected:
  void SetUp() override {
    savedSeparator_ = DecimalSeparator();
    savedEntry_ = UserDecimal();
  }

  void TearDown() override {
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, savedEntry_.c_str());
    SetDecimalSeparator(savedSeparator_);
  }

  // Sets the user's sDecimal; fails the test when the system refuses it, so that a
  // refused entry cannot look like a correct fallback to ".".
  static void SetUserDecimal(const wchar_t* entry) {
    ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, entry));
    ASSERT_EQ(UserDecimal(), entry);
  }

  // Loads with a separator that no setting gives still set, so the result is the load's.
  static char Load() {
    SetDecimalSeparator('#');
    LoadFormatSettings();
    return DecimalSeparator();
  }

private:
  char savedSeparator_ = '.';
  std::wstring savedEntry_;
};

struct TSeparatorCase {
  const char* name;
  const wchar_t* entry;
  char separator;
};

class UserDecimalEntry : public LoadFormatSettingsFrom,
                         public testing::WithParamInterface<TSeparatorCase> {};

TEST_P(UserDecimalEntry, GivesTheSeparator) {
  SetUserDecimal(GetParam().entry);
  EXPECT_EQ(Load(), GetParam().separator);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, UserDecimalEntry,
    testing::Values(TSeparatorCase{"point", L".", '.'},
                    TSeparatorCase{"comma", L",", ','},
                    TSeparatorCase{"any_one_ascii_character", L"'", '\''},
                    TSeparatorCase{"two_characters_give_point", L",,", '.'},
                    TSeparatorCase{"three_characters_give_point", L"dec", '.'},
                    // U+066B ARABIC DECIMAL SEPARATOR: two bytes in a UTF-8 field text.
                    TSeparatorCase{"non_ascii_gives_point", L"\u066B", '.'}),
    [](const testing::TestParamInfo<TSeparatorCase>& row) { return row.param.name; });

// The frame calls LoadFormatSettings again when the settings change: a second load sees
// the new entry, not a value kept from the first.
TEST_F(LoadFormatSettingsFrom, ReloadFollowsAChangedEntry) {
  SetUserDecimal(L",");
  ASSERT_EQ(Load(), ',');
  SetUserDecimal(L".");
  EXPECT_EQ(Load(), '.');
  SetUserDecimal(L",");
  EXPECT_EQ(Load(), ',');
}

// The user's default locale is read by name, whatever the calling thread's locale is.
TEST_F(LoadFormatSettingsFrom, ThreadLocaleDoesNotHideTheUsersEntry) {
  SetUserDecimal(L",");
  const LCID saved = GetThreadLocale();
  SetThreadLocale(MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT));
  const char separator = Load();
  SetThreadLocale(saved);
  EXPECT_EQ(separator, ',');
}

}  // namespace
}  // namespace heliopos
