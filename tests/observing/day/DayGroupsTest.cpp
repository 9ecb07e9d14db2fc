// A day's table read into groups and counted. The spots sit at the disc centre (Vz 0)
// with P, b0 and L0 given, so that each spot's place is exactly its row's b0 and L0.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "observing/day/DayGroups.h"
#include "observing/day/DayTable.h"
#include "tests/support/ComputationTestSupport.h"

namespace heliopos {
namespace {

class DayGroupsTest : public ::testing::Test {
private:
  testing_support::DecimalSeparatorScope separator_{'.'};
};

const std::string kHeader = "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\tclass\tA\n";

// A spot at latitude b and longitude l.
std::string Spot(const char* time, double b, double l, const char* group, const char* n = "",
                 const char* className = "", const char* area = "") {
  return std::string(time) + "\t100\t0\t0\t0\t" + std::to_string(b) + '\t' + std::to_string(l) +
         '\t' + group + '\t' + n + '\t' + className + '\t' + area + '\n';
}

std::vector<TObservation> Observe(const std::string& table) {
  return SummarizeObservations(ReadDayTable(table, TReduction::Drawing));
}

TEST_F(DayGroupsTest, GroupsSumTheirSpotsAndAverageTheirPlaces) {
  const auto observations = Observe(kHeader + Spot("2026-12-15 10:30", 10, 100, "a", "2") +
                                    Spot("2026-12-15 10:30", 12, 104, "a", "3") +
                                    Spot("2026-12-15 10:30", -20, 200, "b"));
  ASSERT_EQ(observations.size(), 1u);
  const auto& groups = observations[0].groups;
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].name, "a");
  EXPECT_EQ(groups[0].spots, 5);
  EXPECT_DOUBLE_EQ(groups[0].b, 11.0);  // the mean of the rows, not weighted by n
  EXPECT_DOUBLE_EQ(groups[0].l, 102.0);
  EXPECT_DOUBLE_EQ(groups[0].longitudeExtent, 4.0);
  EXPECT_FALSE(groups[0].area.has_value());
  EXPECT_EQ(groups[1].name, "b");
  EXPECT_EQ(groups[1].spots, 1);
  EXPECT_EQ(observations[0].time, "2026-12-15 10:30");
}

TEST_F(DayGroupsTest, AreasWeighThePlaceAndAddUp) {
  // 300 MSH at 10 N and 100 MSH at 14 N: the area-weighted latitude is 11.
  const auto groups = Observe(kHeader + Spot("2026-12-15", 10, 100, "a", "", "", "18.8495559") +
                              Spot("2026-12-15", 14, 108, "a", "", "", "6.28318531"))[0]
                          .groups;
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_TRUE(groups[0].area.has_value());
  EXPECT_NEAR(*groups[0].area, 400.0, 1.0);
  EXPECT_NEAR(groups[0].b, 11.0, 0.01);
  EXPECT_NEAR(groups[0].l, 102.0, 0.01);
  EXPECT_NEAR(groups[0].largestSpotArea, 300.0, 1.0);
}

TEST_F(DayGroupsTest, AGroupAcrossTheMeridianZeroKeepsItsExtent) {
  const auto groups = Observe(kHeader + Spot("2026-12-15", 10, 356, "a") +
                              Spot("2026-12-15", 10, 6, "a"))[0]
                          .groups;
  EXPECT_NEAR(groups[0].longitudeExtent, 10.0, 1e-9);
  EXPECT_NEAR(groups[0].l, 1.0, 1e-9);
}

struct TClassCase {
  const char* what;
  std::vector<const char*> classes;  // one row each
  const char* className;
  const char* check;
};

TEST_F(DayGroupsTest, TheClassComesFromAnyRowAndIsChecked) {
  const TClassCase cases[] = {
      {"on the second row", {"", "Cao"}, "Cao", ""},
      {"typed in capitals", {"CAO", "cao"}, "Cao", ""},
      {"not a class", {"Dxc", ""}, "", "'Dxc' is not a McIntosh class"},
      {"two classes", {"Cao", "Dao"}, "Cao", "the rows give the classes Cao and Dao"},
      {"against the extent (the rows span 4 deg)", {"Fkc", ""}, "Fkc",
       "F needs an extent of more than 15 deg, the group spans 4.0"},
  };
  for (const TClassCase& c : cases) {
    const auto groups = Observe(kHeader + Spot("2026-12-15", 10, 100, "a", "", c.classes[0]) +
                                Spot("2026-12-15", 10, 104, "a", "", c.classes[1]))[0]
                            .groups;
    EXPECT_EQ(groups[0].className, c.className) << c.what;
    EXPECT_EQ(groups[0].check, c.check) << c.what;
  }
}

TEST_F(DayGroupsTest, HemispheresByTheGroupsLatitude) {
  // Group a straddles the equator but lies north; group e sits on it; c is south.
  const auto observation = Observe(
      kHeader + Spot("2026-12-15", 3, 100, "a", "4") + Spot("2026-12-15", -1, 102, "a", "2") +
      Spot("2026-12-15", 0, 200, "e") + Spot("2026-12-15", -15, 300, "c", "3"))[0];
  const TDayCount count = CountObservation(observation);
  EXPECT_EQ(count.g, 3);
  EXPECT_EQ(count.f, 10);
  EXPECT_EQ(count.R, 40);
  EXPECT_EQ(count.gN, 2);
  EXPECT_EQ(count.fN, 7);
  EXPECT_EQ(count.RN, 27);
  EXPECT_EQ(count.gS, 1);
  EXPECT_EQ(count.fS, 3);
  EXPECT_EQ(count.RS, 13);
}

TEST_F(DayGroupsTest, ObservationsInTimeOrderAndSpotlessOnes) {
  const std::string table = kHeader + Spot("2026-12-16 08:00", 10, 100, "a") +
                            "2026-12-15 09:00\t\t\t\t\t\t\t\t0\t\t\n" +
                            Spot("2026-12-16 08:00:00", 10, 101, "a");
  const auto observations = Observe(table);
  ASSERT_EQ(observations.size(), 2u);
  EXPECT_EQ(observations[0].time, "2026-12-15 09:00");
  EXPECT_TRUE(observations[0].groups.empty());
  EXPECT_EQ(CountObservation(observations[0]).R, 0);
  // "08:00" and "08:00:00" are the same instant: one observation, one group of two.
  EXPECT_EQ(observations[1].groups.size(), 1u);
  EXPECT_EQ(observations[1].groups[0].spots, 2);
}

TEST_F(DayGroupsTest, WithoutAGroupColumnTheGroupsAreSuggested) {
  const std::string header = "time\tR\tVz\tQ\tP\tb0\tL0\n";
  auto spot = [](double b, double l) {
    return "2026-12-15\t100\t0\t0\t0\t" + std::to_string(b) + '\t' + std::to_string(l) + '\n';
  };
  const auto groups = Observe(header + spot(10, 100) + spot(-10, 100) + spot(11, 108) +
                              spot(-10, 200) + spot(-12, 209) + spot(-10, 218) +
                              spot(-11, 222))[0]
                          .groups;
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].name, "1");
  EXPECT_EQ(groups[0].spots, 2);
  EXPECT_EQ(groups[1].name, "2");
  EXPECT_EQ(groups[1].spots, 1);
  EXPECT_EQ(groups[2].spots, 4);
  EXPECT_EQ(groups[2].check, "longer than 20 deg: one group or two?");
}

}  // namespace
}  // namespace heliopos
