// The lists of choices both windows offer: a stored grid step found in the list (10°
// for one that is not there), an index back to its step, the grades with their "not
// given" first, the networks' formats in the order offered.

#include <gtest/gtest.h>

#include <cctype>

#include "measure/core/present/OptionLists.h"

namespace heliopos::measure {
namespace {

TEST(OptionLists, GridStepsBothWays) {
  const struct {
    double stored;
    int index;
    int back;
  } cases[] = {{5, 0, 5}, {10, 1, 10}, {30, 3, 30}, {20, 1, 10}, {0, 1, 10}};
  for (const auto& c : cases) {
    EXPECT_EQ(GridStepIndex(c.stored), c.index) << c.stored;
    EXPECT_EQ(GridStepAt(GridStepIndex(c.stored)), c.back) << c.stored;
  }
  EXPECT_EQ(GridStepAt(-1), 10);
  EXPECT_EQ(GridStepAt(4), 10);
  ASSERT_EQ(GridStepItems().size(), kGridSteps.size());
  EXPECT_EQ(EnglishOf(GridStepItems()[2]), "15\u00b0");
}

TEST(OptionLists, GradesAndFormats) {
  const std::vector<TShownText> grades = GradeItems();
  ASSERT_EQ(grades.size(), 6u);
  EXPECT_EQ(grades[0].context, kPanelContext);  // "–": not given, translated
  EXPECT_EQ(EnglishOf(grades[5]), "5");
  ASSERT_EQ(ReportFormatItems().size(), kReportFormats.size());
  for (std::size_t k = 0; k < kReportFormats.size(); ++k) {
    std::string name(ReportFormatName(kReportFormats[k]));
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The shown name is the format's own, ČESLOPOL with its háček.
    EXPECT_EQ(EnglishOf(ReportFormatItems()[k]), name == "CESLOPOL" ? "\u010cESLOPOL" : name) << k;
  }
}

}  // namespace
}  // namespace heliopos::measure
