// Groups proposed from the spots' places by single linkage.

#include <gtest/gtest.h>

#include <vector>

#include "observing/day/GroupSuggestion.h"

namespace heliopos {
namespace {

using TMembers = std::vector<std::vector<std::size_t>>;

struct TSuggestionCase {
  const char* what;
  std::vector<TSpotPlace> places;
  TMembers groups;
};

TMembers MembersOf(const std::vector<TSuggestedGroup>& groups) {
  TMembers members;
  for (const TSuggestedGroup& group : groups) members.push_back(group.spots);
  return members;
}

TEST(GroupSuggestionTest, SpotsJoinWithinFiveDegreesOfLatitudeAndTenOfLongitude) {
  const TSuggestionCase cases[] = {
      {"no spots", {}, {}},
      {"one spot", {{10, 100}}, {{0}}},
      {"limits inclusive", {{10, 100}, {15, 110}}, {{0, 1}}},
      {"just beyond in latitude", {{10, 100}, {15.01, 101}}, {{0}, {1}}},
      {"just beyond in longitude", {{10, 100}, {11, 110.01}}, {{0}, {1}}},
      {"a chain links spots farther apart than the steps", {{10, 100}, {12, 108}, {14, 116}},
       {{0, 1, 2}}},
      {"across 0/360", {{-8, 357}, {-9, 3}}, {{0, 1}}},
      {"north and south of the equator apart", {{6, 50}, {-6, 52}, {7, 55}}, {{0, 2}, {1}}},
      {"a late spot joins two groups into one", {{10, 100}, {10, 120}, {10, 110}},
       {{0, 1, 2}}},
  };
  for (const TSuggestionCase& c : cases) {
    EXPECT_EQ(MembersOf(SuggestGroups(c.places)), c.groups) << c.what;
  }
}

TEST(GroupSuggestionTest, SettingsChangeTheSteps) {
  TGroupingSettings wide;
  wide.latitudeStep = 8;
  wide.longitudeStep = 15;
  const std::vector<TSpotPlace> places = {{10, 100}, {17, 114}};
  EXPECT_EQ(MembersOf(SuggestGroups(places)), (TMembers{{0}, {1}}));
  EXPECT_EQ(MembersOf(SuggestGroups(places, wide)), (TMembers{{0, 1}}));
}

TEST(GroupSuggestionTest, LongGroupsAreFlaggedForTheObserver) {
  const std::vector<TSpotPlace> chain = {{10, 355}, {10, 5}, {10, 15}, {10, 16}};
  const auto groups = SuggestGroups(chain);
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_DOUBLE_EQ(groups[0].longitudeExtent, 21.0);
  EXPECT_TRUE(groups[0].flagged);
  TGroupingSettings lenient;
  lenient.longGroup = 25;
  EXPECT_FALSE(SuggestGroups(chain, lenient)[0].flagged);
  EXPECT_FALSE(SuggestGroups({{10, 5}, {10, 15}})[0].flagged);
}

TEST(GroupSuggestionTest, EachGroupKeepsWhyItIsApartFromItsNearestNeighbour) {
  // Two groups 12 deg apart in longitude at their nearest spots, a third far away.
  const std::vector<TSpotPlace> places = {{10, 100}, {11, 104}, {12, 116}, {-20, 250}};
  const auto groups = SuggestGroups(places);
  ASSERT_EQ(groups.size(), 3u);
  ASSERT_TRUE(groups[0].hasNeighbour);
  EXPECT_EQ(groups[0].reason.otherGroup, 1u);
  EXPECT_EQ(groups[0].reason.spot, 1u);
  EXPECT_EQ(groups[0].reason.otherSpot, 2u);
  EXPECT_DOUBLE_EQ(groups[0].reason.latitudeGap, 1.0);
  EXPECT_DOUBLE_EQ(groups[0].reason.longitudeGap, 12.0);
  EXPECT_FALSE(SuggestGroups({{0, 0}})[0].hasNeighbour);

  const TSplitReason split = NearestSpots({{5, 10}, {6, 20}}, {{5, 33}, {9, 35}});
  EXPECT_EQ(split.spot, 1u);
  EXPECT_EQ(split.otherSpot, 0u);
  EXPECT_DOUBLE_EQ(split.longitudeGap, 13.0);
}

}  // namespace
}  // namespace heliopos
