// The Groups menu's commands: what each needs selected and says when it is not, the
// question before the suggestion replaces the observer's groups, and what a split says.

#include <gtest/gtest.h>

#include "measure/core/document/GroupCommands.h"

namespace heliopos::measure {
namespace {

// Two spots on a measured disc, both in the observer's group "A".
TSession TwoSpots() {
  TSession session;
  TSessionState state;
  state.measurement.limbPoints = {{0, 100}, {100, 0}, {200, 100}, {100, 200}};
  state.measurement.timeText = "2013-04-01 08:15";
  state.measurement.spots = {TSpot("1", {110, 95}), TSpot("2", {60, 140})};
  state.measurement.spots[0].group = state.measurement.spots[1].group = "A";
  session.Reset(std::move(state));
  return session;
}

// Runs the flow, answering each question with the answer given; the asks' kinds and English.
std::vector<std::pair<TAskKind, std::string>> Asked(TFlow flow, TAnswer answer, bool* result) {
  std::vector<std::pair<TAskKind, std::string>> asked;
  *result = Converse(std::move(flow), [&](const TAsk& ask) {
    asked.emplace_back(ask.kind, EnglishText(ask.text));
    return TReply{answer, {}, {}};
  });
  return asked;
}

TEST(GroupCommands, EachSaysWhatItNeedsSelected) {
  TSession session = TwoSpots();
  const struct {
    const char* name;
    std::function<TFlow()> flow;
    const char* says;
  } cases[] = {
      {"Merge one group", [&] { return MergeGroups(session, {"A"}); }, "Select two groups or more"},
      {"Split no spots", [&] { return SplitSpots(session, {}); }, "Select the spots to split out"},
      {"Split two groups", [&] { return SplitGroupAsSuggested(session, {"A", "B"}); }, "Select one group"},
      {"Merge an unknown group", [&] { return MergeGroups(session, {"A", "Z"}); }, ""},
  };
  for (const auto& c : cases) {
    bool result = true;
    const auto asked = Asked(c.flow(), TAnswer::Ok, &result);
    EXPECT_FALSE(result) << c.name;
    ASSERT_EQ(asked.size(), 1u) << c.name;
    EXPECT_EQ(asked[0].first, TAskKind::Message) << c.name;
    EXPECT_NE(asked[0].second.find(c.says), std::string::npos) << c.name << ": " << asked[0].second;
    EXPECT_EQ(session.Measurement().spots[0].group, "A") << c.name;
  }
}

TEST(GroupCommands, TheObserversGroupsAreReplacedOnlyWhenSoAnswered) {
  TSession session = TwoSpots();
  bool result = true;
  auto asked = Asked(SuggestGroups(session), TAnswer::No, &result);
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked[0].first, TAskKind::Question);
  EXPECT_FALSE(result);
  EXPECT_EQ(session.Measurement().spots[0].group, "A");
  asked = Asked(SuggestGroups(session), TAnswer::Yes, &result);
  EXPECT_TRUE(result) << (asked.size() > 1 ? asked[1].second : "");
  EXPECT_NE(session.Measurement().spots[0].group, "A");
}

TEST(GroupCommands, ASplitSaysTheNewGroup) {
  TSession session = TwoSpots();
  bool result = false;
  const auto asked = Asked(SplitSpots(session, {1}), TAnswer::Ok, &result);
  EXPECT_TRUE(result);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].first, TAskKind::Status);
  EXPECT_EQ(asked[0].second, "Split off as group " + session.Measurement().spots[1].group);
}

}  // namespace
}  // namespace heliopos::measure
