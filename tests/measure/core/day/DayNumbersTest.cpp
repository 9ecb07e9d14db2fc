// The day's numbers of the image measured: the observer's groups counted by hemisphere,
// pores counted by n, the suggested groups when none is named, nothing before the spots
// can be reduced.

#include <gtest/gtest.h>

#include <cmath>

#include "computation/ArithmeticMode.h"
#include "measure/core/day/DayNumbers.h"

namespace heliopos::measure {
namespace {

constexpr double kPi = 3.14159265358979323846;

TMeasurement Disc() {
  TMeasurement m;
  m.timeText = "2026-12-16 09:30";
  for (int k = 0; k < 8; ++k) {
    m.limbPoints.push_back({500 + 400 * std::cos(2 * kPi * k / 8), 500 + 400 * std::sin(2 * kPi * k / 8)});
  }
  return m;
}

TSpot Spot(const char* name, TImagePoint at, const char* group, std::optional<long> n = std::nullopt) {
  TSpot spot(name, at);
  spot.group = group;
  spot.count = n;
  return spot;
}

class DayNumbersTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetArithmeticMode(); }
};

TEST_F(DayNumbersTest, GroupsAndSpotsAreCountedByHemisphere) {
  // North is up (y smaller), so y < 500 lies north of the equator for B0 near zero.
  struct TCase {
    const char* name;
    std::vector<TSpot> spots;
    TDayCount expected;
  };
  const TCase cases[] = {
      {"no spots", {}, {}},
      {"one northern group of two", {Spot("1", {520, 300}, "a"), Spot("2", {540, 305}, "a")},
       {1, 2, 12, 1, 2, 12, 0, 0, 0}},
      {"pores counted by n",
       {Spot("1", {520, 300}, "a"), Spot("2", {400, 700}, "b", 4)},
       {2, 5, 25, 1, 1, 11, 1, 4, 14}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMeasurement m = Disc();
    m.spots = c.spots;
    const auto count = CountDay(m);
    ASSERT_TRUE(count);
    const TDayCount& e = c.expected;
    EXPECT_EQ(count->g, e.g);
    EXPECT_EQ(count->f, e.f);
    EXPECT_EQ(count->R, e.R);
    EXPECT_EQ(count->gN, e.gN);
    EXPECT_EQ(count->fN, e.fN);
    EXPECT_EQ(count->RN, e.RN);
    EXPECT_EQ(count->gS, e.gS);
    EXPECT_EQ(count->fS, e.fS);
    EXPECT_EQ(count->RS, e.RS);
  }
}

TEST_F(DayNumbersTest, UnnamedSpotsAreGroupedByTheirPositions) {
  TMeasurement m = Disc();
  // Two close spots in the north and one far in the south: two suggested groups.
  m.spots = {TSpot("1", {520, 300}), TSpot("2", {530, 302}), TSpot("3", {380, 720})};
  const auto count = CountDay(m);
  ASSERT_TRUE(count);
  EXPECT_EQ(count->g, 2);
  EXPECT_EQ(count->f, 3);
  EXPECT_EQ(count->gN, 1);
  EXPECT_EQ(count->gS, 1);
}

TEST_F(DayNumbersTest, NothingIsCountedBeforeTheSpotsCanBeReduced) {
  TMeasurement noTime = Disc();
  noTime.timeText.clear();
  noTime.spots = {TSpot("1", {520, 300})};
  EXPECT_FALSE(CountDay(noTime));
  TMeasurement noDisc;
  noDisc.timeText = "2026-12-16 09:30";
  noDisc.spots = {TSpot("1", {520, 300})};
  EXPECT_FALSE(CountDay(noDisc));
}

}  // namespace
}  // namespace heliopos::measure
