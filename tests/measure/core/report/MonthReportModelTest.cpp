// File > Monthly report... without a window: a month the format cannot hold is refused
// with the reason among the problems, and nothing is shown or saved.

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "computation/Errors.h"
#include "measure/core/report/MonthReportModel.h"

namespace heliopos::measure {
namespace {

TEST(MonthReportModelTest, AMonthTheAavsoColumnsCannotHoldIsRefusedNotSaved) {
  // 1,000 groups on one day: the AAVSO's g column holds 999.
  const std::string table = testing::TempDir() + "writers-thousand-groups.tsv";
  {
    std::ofstream file(table, std::ios::binary);
    file << "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\n";
    for (int g = 1; g <= 1000; ++g) file << "2026-12-03 09:00\t100\t0\t0\t0\t5\t100\t" << g << "\t1\n";
  }
  TMonthReportModel model;
  TObserverProfile profile;
  profile.code = "LUMA";
  model.SetProfile(profile);
  model.LoadTables({table});
  ASSERT_EQ(model.Month(), 202612);

  model.ChooseFormat(TReportFormat::Aavso);
  EXPECT_EQ(model.ReportBytes(), "");
  bool named = false;
  for (const TReportProblem& problem : model.Problems()) {
    if (problem.message == "day 3: g = 1000 does not fit the AAVSO's column g, which holds at most 999") {
      named = true;
      EXPECT_TRUE(problem.refused);
    }
  }
  EXPECT_TRUE(named);
  const std::string saved = testing::TempDir() + "writers-refused.RAW";
  std::remove(saved.c_str());
  EXPECT_THROW(model.SaveReport(saved), Exception);
  EXPECT_FALSE(std::ifstream(saved).good());

  // The same month in a layout without fixed columns is written.
  model.ChooseFormat(TReportFormat::Csv);
  EXPECT_NE(model.ReportBytes().find("\n2026-12-03,09:00,1000,1,"), std::string::npos);
  std::remove(table.c_str());
}

}  // namespace
}  // namespace heliopos::measure
