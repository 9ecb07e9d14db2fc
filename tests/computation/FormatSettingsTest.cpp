// The decimal separator read from the numeric locale of the environment. The locales
// come from glibc's locale data; `make test` generates the ones used here.

#include "computation/FormatSettings.h"

#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace heliopos {
namespace {

constexpr const char* kLocaleVariables[] = {"LC_ALL", "LC_NUMERIC", "LANG"};

// The environment and the separator as they were, put back after each test.
class LoadFormatSettingsFrom : public testing::Test {
protected:
  void SetUp() override
  {
    savedSeparator_ = DecimalSeparator();
    for (std::size_t i = 0; i < std::size(kLocaleVariables); ++i) {
      const char* value = std::getenv(kLocaleVariables[i]);
      saved_[i] = value != nullptr ? std::optional<std::string>(value) : std::nullopt;
      unsetenv(kLocaleVariables[i]);
    }
    globalNumeric_ = setlocale(LC_NUMERIC, nullptr);
  }

  void TearDown() override
  {
    for (std::size_t i = 0; i < std::size(kLocaleVariables); ++i) {
      if (saved_[i]) {
        setenv(kLocaleVariables[i], saved_[i]->c_str(), 1);
      } else {
        unsetenv(kLocaleVariables[i]);
      }
    }
    SetDecimalSeparator(savedSeparator_);
  }

  // The radix string of an installed locale; fails the test when it is missing, so that a
  // missing locale cannot look like a correct fallback to ".".
  static std::string RadixOf(const char* name)
  {
    locale_t loc = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) {
      ADD_FAILURE() << "locale " << name << " is not installed; `make test` generates it";
      return {};
    }
    std::string radix = nl_langinfo_l(RADIXCHAR, loc);
    freelocale(loc);
    return radix;
  }

  // Loads with a separator that no locale gives still set, so the result is the load's.
  char Load()
  {
    SetDecimalSeparator('#');
    LoadFormatSettings();
    return DecimalSeparator();
  }

  std::string globalNumeric_;

private:
  char savedSeparator_ = '.';
  std::optional<std::string> saved_[std::size(kLocaleVariables)];
};

TEST_F(LoadFormatSettingsFrom, CLocaleGivesPoint)
{
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(Load(), '.');
}

TEST_F(LoadFormatSettingsFrom, CzechLocaleGivesComma)
{
  ASSERT_EQ(RadixOf("cs_CZ.UTF-8"), ",");
  setenv("LC_ALL", "cs_CZ.UTF-8", 1);
  EXPECT_EQ(Load(), ',');
}

TEST_F(LoadFormatSettingsFrom, NumericCategoryAloneIsEnough)
{
  ASSERT_EQ(RadixOf("cs_CZ.UTF-8"), ",");
  setenv("LC_NUMERIC", "cs_CZ.UTF-8", 1);
  EXPECT_EQ(Load(), ',');
}

TEST_F(LoadFormatSettingsFrom, LangAloneIsEnough)
{
  ASSERT_EQ(RadixOf("cs_CZ.UTF-8"), ",");
  setenv("LANG", "cs_CZ.UTF-8", 1);
  EXPECT_EQ(Load(), ',');
}

TEST_F(LoadFormatSettingsFrom, LcAllOverridesNumericCategory)
{
  ASSERT_EQ(RadixOf("cs_CZ.UTF-8"), ",");
  setenv("LC_NUMERIC", "cs_CZ.UTF-8", 1);
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(Load(), '.');
}

// Pashto (Afghanistan) writes U+066B ARABIC DECIMAL SEPARATOR: two bytes in UTF-8.
TEST_F(LoadFormatSettingsFrom, MultiByteSeparatorGivesPoint)
{
  ASSERT_EQ(RadixOf("ps_AF.UTF-8"), "\xd9\xab");
  setenv("LC_ALL", "ps_AF.UTF-8", 1);
  EXPECT_EQ(Load(), '.');
}

TEST_F(LoadFormatSettingsFrom, UnknownLocaleGivesPoint)
{
  ASSERT_EQ(newlocale(LC_NUMERIC_MASK, "xx_YY.UTF-8", static_cast<locale_t>(0)),
            static_cast<locale_t>(0));
  setenv("LC_ALL", "xx_YY.UTF-8", 1);
  EXPECT_EQ(Load(), '.');
}

TEST_F(LoadFormatSettingsFrom, LeavesTheProcessWideLocaleAlone)
{
  ASSERT_EQ(RadixOf("cs_CZ.UTF-8"), ",");
  setenv("LC_ALL", "cs_CZ.UTF-8", 1);
  ASSERT_EQ(Load(), ',');
  EXPECT_EQ(setlocale(LC_NUMERIC, nullptr), globalNumeric_);
  EXPECT_STREQ(localeconv()->decimal_point, ".");
}

}  // namespace
}  // namespace heliopos
