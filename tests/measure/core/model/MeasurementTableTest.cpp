// The saved table's day columns: groups, counts, classes and the seeing written so that
// the day's reader (heliopos-cli groups, count, report) takes them as the observer gave
// them, and the sidecar keeps them with the conditions of the observation.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "computation/ArithmeticMode.h"
#include "measure/core/session/Solution.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/errors/MeasureError.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/model/MeasurementTable.h"
#include "observing/day/DayTable.h"
#include "observing/reports/MonthReport.h"
#include "observing/sun/InstantText.h"

namespace heliopos::measure {
namespace {

constexpr double kPi = 3.14159265358979323846;

TMeasurement DayMeasurement() {
  TMeasurement m;
  m.timeText = "2026-12-16 09:30";
  for (int k = 0; k < 8; ++k) {
    m.limbPoints.push_back({500 + 400 * std::cos(2 * kPi * k / 8), 500 + 400 * std::sin(2 * kPi * k / 8)});
  }
  TSpot leader("1", {560, 420}, 900.0);
  leader.group = "13514";
  leader.mcIntoshClass = "Dko";
  TSpot follower("2", {600, 430}, 150.0);
  follower.group = "13514";
  TSpot pores("3", {380, 640});
  pores.group = "b";
  pores.count = 4;
  m.spots = {leader, follower, pores};
  m.conditions = {3, "good", "LUMA", std::nullopt};
  return m;
}

class MeasurementTableTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetArithmeticMode(); }
};

TEST_F(MeasurementTableTest, TheDaysReaderTakesTheGroupsCountsClassesAndSeeingAsGiven) {
  const TMeasurement m = DayMeasurement();
  const std::string table = SpotTableText(m);
  EXPECT_EQ(table.substr(0, table.find('\n')), "name\ttime\tR\tVz\tQ\tP\tb0\tL0\tA\tgroup\tn\tclass\tseeing\tobserver");
  const TDayTable day = ReadDayTable(table, TReduction::Drawing);
  ASSERT_TRUE(day.errors.empty()) << day.errors.front().message;
  EXPECT_TRUE(day.hasGroups);
  ASSERT_EQ(day.spots.size(), 3u);
  struct TCase {
    const char* name;
    std::string group;
    long count;
    std::string className;
    bool area;
  };
  const TCase cases[] = {
      {"leader", "13514", 1, "Dko", true},
      {"follower", "13514", 1, "", true},
      {"pores", "b", 4, "", false},
  };
  for (std::size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(cases[k].name);
    EXPECT_EQ(day.spots[k].group, cases[k].group);
    EXPECT_EQ(day.spots[k].count, cases[k].count);
    EXPECT_EQ(day.spots[k].className, cases[k].className);
    EXPECT_EQ(day.spots[k].seeing, "3");
    EXPECT_EQ(day.spots[k].area.has_value(), cases[k].area);
  }
  // The spot's position as the measurement reduces it.
  const std::vector<TSpotResult> results = SolveMeasurement(m).results;
  EXPECT_NEAR(day.spots[0].b, results[0].b, 0.01);
  EXPECT_NEAR(day.spots[0].l, results[0].l, 0.01);
}

TEST_F(MeasurementTableTest, AMonthOfSavedDaysMakesTheNetworksReport) {
  // Three days saved as the program saves them, read as heliopos-cli report reads them.
  // Each day: group 13514 (two spots, above the disc's centre: north), group b (four
  // pores, below: south), so g 2, s 6, W 26, north 1 group of 2, south 1 group of 4.
  const char* times[] = {"2026-12-17 10:05", "2026-12-03 08:15", "2026-12-16 09:30"};
  TDayTable month;
  for (const char* time : times) {
    TMeasurement m = DayMeasurement();
    m.timeText = time;
    TDayTable day = ReadDayTable(SpotTableText(m), TReduction::Drawing);
    ASSERT_TRUE(day.errors.empty()) << day.errors.front().message;
    AppendDayTable(month, std::move(day));
  }
  // A fourth day, the 20th, saved without spots by the station's second observer.
  TMeasurement spotless = DayMeasurement();
  spotless.spots.clear();
  spotless.timeText = "2026-12-20 11:40";
  spotless.conditions.observerCode = "NOVJ";
  spotless.conditions.quality = 2;
  TDayTable day = ReadDayTable(SpotTableText(spotless), TReduction::Drawing);
  ASSERT_TRUE(day.errors.empty()) << day.errors.front().message;
  AppendDayTable(month, std::move(day));

  TMonthReport report = SelectMonth(SummarizeObservations(month), 2026, 12);
  report.profile.code = "LUMA";
  report.profile.observers = {{1, "LUMA", ""}, {2, "NOVJ", ""}};
  const std::string aavso = AavsoReport(report);
  EXPECT_TRUE(aavso.ends_with("Day see   UT   g    s     W  ng  sg   ns   ss Obs.\n"
                              "  3   F 0815   2    6    26   1   1    2    4 LUMA\n"
                              " 16   F 0930   2    6    26   1   1    2    4 LUMA\n"
                              " 17   F 1005   2    6    26   1   1    2    4 LUMA\n"
                              " 20   F 1140   0    0     0   0   0    0    0 NOVJ\n"))
      << aavso;
  const std::string ceslopol = CeslopolReport(report);
  EXPECT_NE(ceslopol.find("\r\n20;11;40;2;2;3;0;0;0;;"), std::string::npos) << ceslopol;
}

TEST_F(MeasurementTableTest, ATimeAsTypedIsSavedInTheFormEveryReaderTakes) {
  // The field takes the observer's forms; the table and the sidecar get the ISO one, so
  // that heliopos-cli count, groups and report reduce the saved day.
  struct TCase {
    const char* typed;
    const char* saved;
  };
  const TCase cases[] = {
      {"31.1.2023 9:15", "2023-01-31 09:15"},
      {"2023-01-31 3:39", "2023-01-31 03:39"},
      {"2023-01-31 03:39 UT", "2023-01-31 03:39"},
      {"2023-01-31T03:39:12.5Z", "2023-01-31 03:39:12.5"},
      {"31.1.2023 9:15 TT", "2023-01-31 09:15 TT"},
      {"31.1.2023 9:15 CET", "31.1.2023 9:15 CET"},  // not read: kept as typed, not lost
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.typed);
    TMeasurement m = DayMeasurement();
    m.timeText = c.typed;
    const std::string table = SpotTableText(m);
    EXPECT_NE(table.find(std::string("\t") + c.saved + "\t"), std::string::npos) << table;
    TSessionState state;
    state.measurement = m;
    EXPECT_EQ(ReadSidecarText(SidecarText(state, "/tmp"), "/tmp").measurement.timeText, c.saved);
  }
  TMeasurement m = DayMeasurement();
  m.timeText = "31.1.2023 9:15";
  const TDayTable day = ReadDayTable(SpotTableText(m), TReduction::Drawing);
  EXPECT_TRUE(day.errors.empty()) << day.errors.front().message;
  ASSERT_EQ(SummarizeObservations(day).size(), 1u);
  EXPECT_EQ(DateTextFromJulianDay(SummarizeObservations(day).front().julianDay), "2023-01-31");
}

TEST_F(MeasurementTableTest, TheSidecarKeepsTheGroupingAndTheConditions) {
  TSessionState state;
  state.measurement = DayMeasurement();
  const TSessionState read = ReadSidecarText(SidecarText(state, "/tmp"), "/tmp");
  const TMeasurement& m = read.measurement;
  ASSERT_EQ(m.spots.size(), 3u);
  EXPECT_EQ(m.spots[0].group, "13514");
  EXPECT_EQ(m.spots[0].mcIntoshClass, "Dko");
  EXPECT_FALSE(m.spots[0].count);
  EXPECT_EQ(m.spots[2].count, 4);
  EXPECT_EQ(m.conditions.seeing, 3);
  EXPECT_EQ(m.conditions.transparency, "good");
  EXPECT_EQ(m.conditions.observerCode, "LUMA");
  EXPECT_EQ(SpotTableText(m), SpotTableText(state.measurement));
}

TEST_F(MeasurementTableTest, ConditionsAndCountsOutOfRangeAreRefusedByName) {
  struct TCase {
    const char* name;
    const char* from;
    const char* to;
    const char* field;
  };
  const TCase cases[] = {
      {"seeing_six", "\"seeing\":3", "\"seeing\":6", "conditions.seeing"},
      {"seeing_half", "\"seeing\":3", "\"seeing\":2.5", "conditions.seeing"},
      {"count_fraction", "\"n\":4", "\"n\":1.5", "spots[2].n"},
      {"count_negative", "\"n\":4", "\"n\":-1", "spots[2].n"},
      {"observer_number", "\"observer\":\"LUMA\"", "\"observer\":7", "conditions.observer"},
  };
  TSessionState state;
  state.measurement = DayMeasurement();
  const std::string good = SidecarText(state, "/tmp");
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = good;
    std::string compact;  // the text without spaces after colons, as the cases write it
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == ' ' && i > 0 && text[i - 1] == ':') continue;
      compact += text[i];
    }
    const std::size_t at = compact.find(c.from);
    ASSERT_NE(at, std::string::npos);
    compact.replace(at, std::string(c.from).size(), c.to);
    try {
      ReadSidecarText(compact, "/tmp");
      ADD_FAILURE() << "accepted";
    } catch (const ESessionFileError& error) {
      EXPECT_NE(std::string(error.what()).find(c.field), std::string::npos) << error.what();
    }
  }
}

}  // namespace
}  // namespace heliopos::measure
