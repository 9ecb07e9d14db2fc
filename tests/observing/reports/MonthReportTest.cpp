// A small month of measurements in each network's layout, against files written by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "observing/day/DayGroups.h"
#include "observing/day/DayTable.h"
#include "observing/reports/MonthReport.h"
#include "tests/support/ComputationTestSupport.h"

namespace heliopos {
namespace {

std::string ReadData(const std::string& name) {
  std::ifstream file(std::string(HELIOPOS_TEST_DATA_DIR) + "/reports/" + name, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  EXPECT_TRUE(file.good() || file.eof()) << name;
  return text.str();
}

class MonthReportTest : public ::testing::Test {
protected:
  // December 2026 of month-2026-12.tsv: three observing days (one of them without spots),
  // a second observation on the first day and one day of November that stay out.
  TMonthReport December() const {
    const auto observations =
        SummarizeObservations(ReadDayTable(ReadData("month-2026-12.tsv"), TReduction::Drawing));
    TMonthReport report = SelectMonth(observations, 2026, 12);
    report.observer = "HUZR";
    report.haveK = true;
    report.k = 0.6;
    return report;
  }

private:
  // The reports write a point whatever the separator of the results.
  testing_support::DecimalSeparatorScope separator_{','};
};

TEST_F(MonthReportTest, TheMonthsDaysByTheirFirstObservation) {
  const TMonthReport report = December();
  ASSERT_EQ(report.days.size(), 3u);
  EXPECT_EQ(report.days[0].day, 1);
  EXPECT_EQ(report.days[0].hour, 8);
  EXPECT_EQ(report.days[0].minute, 15);
  EXPECT_EQ(report.days[0].count.f, 6);  // not the 14:00 observation's 9
  EXPECT_EQ(report.days[1].day, 3);
  EXPECT_EQ(report.days[2].day, 12);
}

struct TLayoutCase {
  const char* format;
  std::string (*write)(const TMonthReport&);
  const char* expectedFile;
};

TEST_F(MonthReportTest, EachLayoutAsTheNetworkTakesIt) {
  const TLayoutCase cases[] = {
      {"aavso", AavsoReport, "expected-aavso.txt"},
      {"baa", BaaReport, "expected-baa.txt"},
      {"ceslopol (Windows-1250, CRLF)", CeslopolReport, "expected-ceslopol.txt"},
      {"csv", CsvReport, "expected-csv.txt"},
  };
  const TMonthReport report = December();
  for (const TLayoutCase& c : cases) {
    EXPECT_EQ(c.write(report), ReadData(c.expectedFile)) << c.format;
  }
}

TEST_F(MonthReportTest, FileNamesTheNetworksUse) {
  const TMonthReport report = December();
  EXPECT_EQ(AavsoFileName(report), "HUZR2612.RAW");
  EXPECT_EQ(CeslopolFileName(report), "202612_HUZR");
}

TEST_F(MonthReportTest, AnEmptyMonthHasEmptyRowsAndNoMeanToDivideByZero) {
  TMonthReport empty = SelectMonth({}, 2026, 2);
  empty.observer = "7";
  EXPECT_EQ(AavsoReport(empty), "");
  EXPECT_EQ(BaaReport(empty), "date time gn gs g fn fs f R\nMDF 0.00\n");
  const std::string ceslopol = CeslopolReport(empty);
  EXPECT_NE(ceslopol.find("\r\n31;;;;;;;;\r\n"), std::string::npos);
  EXPECT_EQ(ceslopol.find("HUZR"), std::string::npos);
}

}  // namespace
}  // namespace heliopos
