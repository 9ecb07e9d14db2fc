// A day's table read into spots: what each row gives, and the rows that cannot be used.

#include <gtest/gtest.h>

#include <string>

#include "observing/day/DayTable.h"
#include "tests/support/ComputationTestSupport.h"

namespace heliopos {
namespace {

class DayTableTest : public ::testing::Test {
private:
  testing_support::DecimalSeparatorScope separator_{'.'};
};

const std::string kHeader = "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tn\tclass\tA\n";

TEST_F(DayTableTest, EachRowGivesItsSpotWithTheColumnsOfTheDay) {
  const TDayTable table = ReadDayTable(
      kHeader + "2026-12-15 10:30\t100\t0\t0\t0\t10\t100\ta\t3\t dai \t6.28318531\n"
                "2026-12-15\t\t\t\t\t\t\t\t0\t\t\n",
      TReduction::Drawing);
  ASSERT_EQ(table.spots.size(), 2u);
  EXPECT_TRUE(table.hasGroups);
  EXPECT_TRUE(table.errors.empty());
  const TDaySpot& spot = table.spots[0];
  EXPECT_EQ(spot.time, "2026-12-15 10:30");
  EXPECT_EQ(spot.group, "a");
  EXPECT_EQ(spot.count, 3);
  EXPECT_EQ(spot.className, "dai");  // as typed; the group reads it in the catalogue's case
  EXPECT_DOUBLE_EQ(spot.b, 10.0);
  EXPECT_DOUBLE_EQ(spot.l, 100.0);
  EXPECT_DOUBLE_EQ(spot.CMD, 0.0);
  ASSERT_TRUE(spot.area.has_value());
  // 2 pi x 10^-4 of R^2 at the centre, 6.28318531 as given: 100 MSH, as computed and not
  // as the spot table's whole-number text.
  EXPECT_NEAR(*spot.area, 100.0, 1e-6);
  EXPECT_NE(*spot.area, 100.0);
  EXPECT_EQ(spot.line, 2u);
  // An observation that found no spots: a time, n 0, no group, no reduction.
  EXPECT_EQ(table.spots[1].count, 0);
  EXPECT_EQ(table.spots[1].group, "");
}

TEST_F(DayTableTest, ADecimalCommaTableReadsTheSame) {
  testing_support::DecimalSeparatorScope comma(',');
  const TDayTable table = ReadDayTable(
      "time;R;Vz;Q;P;b0;L0;group\n2026-12-15;100;0;0;0;10,5;100,25;a\n", TReduction::Drawing);
  ASSERT_EQ(table.spots.size(), 1u);
  EXPECT_DOUBLE_EQ(table.spots[0].b, 10.5);
  EXPECT_DOUBLE_EQ(table.spots[0].l, 100.25);
}

struct TRowErrorCase {
  const char* what;
  std::string row;
  const char* message;
};

TEST_F(DayTableTest, RowsThatCannotBeCountedAreNamedAndLeftOut) {
  const TRowErrorCase cases[] = {
      {"n not a count", "2026-12-15\t100\t0\t0\t0\t1\t1\ta\t2.5\t\t\n",
       "line 2: n '2.5' is not a count of spots (a whole number from 0 to 100000)"},
      {"negative n", "2026-12-15\t100\t0\t0\t0\t1\t1\ta\t-1\t\t\n",
       "line 2: n '-1' is not a count of spots (a whole number from 0 to 100000)"},
      {"no group", "2026-12-15\t100\t0\t0\t0\t1\t1\t\t\t\t\n", "line 2: the spot has no group"},
      {"bad time", "2026-13-15\t100\t0\t0\t0\t1\t1\ta\t\t\t\n",
       "line 2: '2026-13-15' is not a valid time (expected YYYY-MM-DD or DD.MM.YYYY[ HH:MM[:SS]][Z| UT| TT])"},
      {"failed reduction", "2026-12-15\t100\t120\t0\t0\t1\t1\ta\t\t\t\n",
       "line 2: the spot lies outside the disc (Vz > R)"},
      // Once the spot mirrored through the centre, without a word.
      {"negative radius", "2026-12-15\t-100\t-20\t0\t0\t1\t1\ta\t\t\t\n",
       "line 2: R '-100' is negative: a disc's radius is 0 or more"},
      {"negative distance", "2026-12-15\t100\t-20,5\t0\t0\t1\t1\ta\t\t\t\n",
       "line 2: Vz '-20,5' is negative: a distance from the centre is 0 or more"},
      {"b0 beyond the north pole", "2026-12-15\t100\t20\t0\t0\t90.5\t1\ta\t\t\t\n",
       "line 2: b0 '90.5' lies beyond the poles: a latitude is from -90 to 90 degrees"},
      {"b0 beyond the south pole", "2026-12-15\t100\t20\t0\t0\t-95\t1\ta\t\t\t\n",
       "line 2: b0 '-95' lies beyond the poles: a latitude is from -90 to 90 degrees"},
      {"bad area", "2026-12-15\t100\t0\t0\t0\t1\t1\ta\t\t\t-3\n",
       "line 2: A: the area must be a number of 0 or more"},
      // Once "'INF' is not a valid number" for the whole table, the good rows lost.
      {"area beyond the doubles once corrected", "2026-12-15\t100\t0\t0\t0\t1\t1\ta\t\t\t1e308\n",
       "line 2: A: the area corrects to more than the whole hemisphere's 1000000 MSH"},
  };
  for (const TRowErrorCase& c : cases) {
    const TDayTable table = ReadDayTable(
        kHeader + c.row + "2026-12-15\t100\t0\t0\t0\t5\t5\tb\t\t\t\n",
        TReduction::Drawing);
    ASSERT_EQ(table.errors.size(), 1u) << c.what;
    EXPECT_EQ(table.errors[0].message, c.message) << c.what;
    EXPECT_EQ(table.errors[0].line, 2u) << c.what;
    ASSERT_EQ(table.spots.size(), 1u) << c.what;
    EXPECT_EQ(table.spots[0].group, "b") << c.what;
  }
}

TEST_F(DayTableTest, ATableWithoutTimeCannotBeCounted) {
  EXPECT_THROW(ReadDayTable("R\tVz\tQ\tP\tb0\tL0\n100\t0\t0\t0\t0\t0\n", TReduction::Drawing),
               EDayTableError);
  EXPECT_THROW(ReadDayTable("\n\n", TReduction::Drawing), EDayTableError);
}

}  // namespace
}  // namespace heliopos
