// The window's commands as both shells build them: the table's consistency (what a shell
// would trip over: two commands on one key, a tool bar entry that is no command), the
// texts a button shows, the keys' texts, and each command's state from the session.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "computation/ArithmeticMode.h"
#include "measure/core/present/Commands.h"
#include "measure/core/session/Session.h"

namespace heliopos::measure {
namespace {

TEST(CommandsTest, EveryNumberKeyAndToolIsOneCommands) {
  std::set<int> ids;
  std::set<std::string> keys;
  std::set<TTool> tools;
  for (const TCommand& command : Commands()) {
    if (command.id == TCommandId::None) continue;
    EXPECT_TRUE(ids.insert(static_cast<int>(command.id)).second) << command.text;
    EXPECT_FALSE(std::string(command.text).empty()) << static_cast<int>(command.id);
    for (const TCommandKey& key : {command.key, command.otherKey}) {
      if (!key.Empty()) {
        EXPECT_TRUE(keys.insert(KeyText(key)).second) << KeyText(key) << " twice";
      }
    }
    if (command.isTool) {
      EXPECT_TRUE(tools.insert(command.tool).second) << command.text;
      EXPECT_TRUE(command.checkable && command.onToolBar) << command.text;
      EXPECT_EQ(ToolCommand(command.tool), command.id);
    }
    EXPECT_EQ(FindCommand(static_cast<int>(command.id)), &command);
  }
  EXPECT_EQ(tools.size(), 6u);  // Select, Limb, Spot, North-south line, Drift line, Area
  EXPECT_EQ(FindCommand(0), nullptr);
  EXPECT_EQ(FindCommand(999), nullptr);
}

TEST(CommandsTest, TheToolBarHoldsTheTableCommandsMarkedForIt) {
  std::set<TCommandId> onBar;
  for (const TCommandId id : ToolBar()) {
    if (id == TCommandId::None) continue;
    const TCommand* command = FindCommand(id);
    ASSERT_NE(command, nullptr) << static_cast<int>(id);
    EXPECT_TRUE(command->onToolBar) << command->text;
    onBar.insert(id);
  }
  for (const TCommand& command : Commands()) {
    if (command.onToolBar) {
      EXPECT_TRUE(onBar.count(command.id)) << command.text << " is missing on the bar";
    }
  }
  // The tools first, then the searches and the view, as both windows show them.
  for (const TCommandId id : {TCommandId::ToolSelect, TCommandId::FindDisc, TCommandId::FindSpots,
                              TCommandId::FitToWindow}) {
    EXPECT_TRUE(onBar.count(id)) << static_cast<int>(id);
  }
  EXPECT_EQ(ToolBar().front(), TCommandId::ToolSelect);
}

TEST(CommandsTest, EveryMenuHasCommandsAndNoLooseSeparator) {
  for (const TMenu menu : Menus()) {
    std::vector<TCommandId> items;
    for (const TCommand& command : Commands()) {
      if (command.menu == menu) items.push_back(command.id);
    }
    ASSERT_FALSE(items.empty()) << MenuTitle(menu);
    EXPECT_NE(items.front(), TCommandId::None) << MenuTitle(menu);
    EXPECT_NE(items.back(), TCommandId::None) << MenuTitle(menu);
    for (std::size_t k = 1; k < items.size(); ++k) {
      EXPECT_FALSE(items[k] == TCommandId::None && items[k - 1] == TCommandId::None) << MenuTitle(menu);
    }
  }
  // The menus come in the table's order: a shell adding each command to its menu in turn
  // shows them as listed.
  std::size_t menu = 0;
  for (const TCommand& command : Commands()) {
    while (menu < Menus().size() && Menus()[menu] != command.menu) ++menu;
    ASSERT_LT(menu, Menus().size()) << command.text << " comes after the next menu's commands";
  }
}

TEST(CommandsTest, TheViewMenuZoomsInOutOneToOneAndFits) {
  std::vector<TCommandId> view;
  for (const TCommand& command : Commands()) {
    if (command.menu == TMenu::View) view.push_back(command.id);
  }
  EXPECT_EQ(view, (std::vector<TCommandId>{TCommandId::ZoomIn, TCommandId::ZoomOut, TCommandId::ActualSize,
                                           TCommandId::FitToWindow, TCommandId::FlattenView}));
}

TEST(CommandsTest, FlatteningNeedsAnImageAndShowsItsState) {
  const TSession session;
  TCommandContext context;
  EXPECT_FALSE(CommandStateOf(TCommandId::FlattenView, session, context).enabled);
  context.hasImage = true;
  EXPECT_TRUE(CommandStateOf(TCommandId::FlattenView, session, context).enabled);
  EXPECT_FALSE(CommandStateOf(TCommandId::FlattenView, session, context).checked);
  context.flattened = true;
  EXPECT_TRUE(CommandStateOf(TCommandId::FlattenView, session, context).checked);
  EXPECT_TRUE(FindCommand(TCommandId::FlattenView)->checkable);
}

TEST(CommandsTest, AButtonShowsTheMenuTextWithoutAcceleratorAndEllipsis) {
  const struct {
    const char* name;
    const char* text;
    const char* plain;
  } cases[] = {
      {"accelerator dropped", "&Open image", "Open image"},
      {"accelerator inside a word", "Find &spots...", "Find spots"},
      {"a doubled ampersand is one", "Spots && groups", "Spots & groups"},
      {"an ellipsis only at the end", "a...b", "a...b"},
      {"plain text kept", "Select", "Select"},
  };
  for (const auto& c : cases) EXPECT_EQ(ButtonLabel(c.text), c.plain) << c.name;
}

TEST(CommandsTest, KeysReadAsTheMenusShowThem) {
  EXPECT_EQ(KeyText(FindCommand(TCommandId::SaveAs)->key), "Ctrl+Shift+S");
  EXPECT_EQ(KeyText(FindCommand(TCommandId::Redo)->otherKey), "Ctrl+Shift+Z");
  EXPECT_EQ(KeyText(FindCommand(TCommandId::Delete)->key), "Del");
  EXPECT_EQ(KeyText(FindCommand(TCommandId::ZoomIn)->key), "+");
  EXPECT_EQ(KeyText(FindCommand(TCommandId::ToolSelect)->key), "V");
  EXPECT_EQ(KeyText(FindCommand(TCommandId::Template)->key), "");
}

// A disc of radius 400 about (500, 500).
std::vector<TImagePoint> Limb() {
  std::vector<TImagePoint> points;
  for (double a : {10.0, 80.0, 150.0, 200.0, 260.0, 330.0}) {
    points.push_back({500 + 400 * std::cos(a * 3.14159265358979323846 / 180),
                      500 + 400 * std::sin(a * 3.14159265358979323846 / 180)});
  }
  return points;
}

class CommandStateTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { SetArithmeticMode(); }
  TSession session;
};

TEST_F(CommandStateTest, EachCommandIsEnabledAndCheckedAsTheSessionAllows) {
  const struct {
    const char* name;
    std::function<void(TSession&)> prepare;
    TCommandContext context;
    TCommandId id;
    bool enabled;
    bool checked;
  } cases[] = {
      {"nothing to undo greys Undo", [](TSession&) {}, {}, TCommandId::Undo, false, false},
      {"an edit can be undone", [](TSession& s) { s.AddLimbPoint({1, 1}); }, {}, TCommandId::Undo, true, false},
      {"nothing undone greys Redo", [](TSession& s) { s.AddLimbPoint({1, 1}); }, {}, TCommandId::Redo, false, false},
      {"an undone edit can be redone",
       [](TSession& s) {
         s.AddLimbPoint({1, 1});
         s.Undo();
       },
       {}, TCommandId::Redo, true, false},
      {"Delete needs a selected point", [](TSession&) {}, {}, TCommandId::Delete, false, false},
      {"Delete takes the selected spot", [](TSession& s) { s.AddSpot({500, 500}); }, {}, TCommandId::Delete, true,
       false},
      {"Delete takes the selected limb point",
       [](TSession& s) {
         s.AddLimbPoint({100, 500});
         s.SelectLimbPoint(0);
       },
       {}, TCommandId::Delete, true, false},
      {"no limb points to clear", [](TSession&) {}, {}, TCommandId::ClearLimbPoints, false, false},
      {"limb points to clear", [](TSession& s) { s.AddLimbPoint({1, 1}); }, {}, TCommandId::ClearLimbPoints, true,
       false},
      {"one spot has no nearest to merge with", [](TSession& s) { s.AddSpot({500, 500}); }, {}, TCommandId::MergeSpots,
       false, false},
      {"the selected spot merges with another",
       [](TSession& s) {
         s.AddSpot({500, 500});
         s.AddSpot({520, 500});
       },
       {}, TCommandId::MergeSpots, true, false},
      {"a spot without an outline has none to remove", [](TSession& s) { s.AddSpot({500, 500}); }, {},
       TCommandId::RemoveOutline, false, false},
      {"the selected spot's outline can be removed",
       [](TSession& s) {
         s.Edit([](TSessionState& state) {
           TSpot spot("1", {500, 500});
           spot.outline = {{490, 490}, {510, 490}, {500, 510}};
           state.measurement.spots = {spot};
         });
         s.SelectSpot(0);
       },
       {}, TCommandId::RemoveOutline, true, false},
      {"no regions to close", [](TSession&) {}, {}, TCommandId::CloseRegions, false, false},
      {"regions opened can be closed",
       [](TSession& s) { s.SetRegions("SRS.txt", {{3000, 10, 20, 2460000.5}}); }, {}, TCommandId::CloseRegions, true,
       false},
      {"no image to search", [](TSession&) {}, {}, TCommandId::FindDisc, false, false},
      {"an image to search", [](TSession&) {}, {true}, TCommandId::FindSpots, true, false},
      {"no image to zoom", [](TSession&) {}, {}, TCommandId::ZoomIn, false, false},
      {"an image to fit", [](TSession&) {}, {true}, TCommandId::FitToWindow, true, false},
      {"no image to export", [](TSession&) {}, {}, TCommandId::ExportPng, false, false},
      {"the mask shown is checked", [](TSession&) {}, {true, true}, TCommandId::ShowSpotMask, true, true},
      {"the mask hidden is unchecked", [](TSession&) {}, {true, false}, TCommandId::ShowSpotMask, true, false},
      {"the chosen tool is checked", [](TSession&) {}, {true, true, TTool::Limb}, TCommandId::ToolLimb, true, true},
      {"another tool is not", [](TSession&) {}, {true, true, TTool::Limb}, TCommandId::ToolSpot, true, false},
      // Commands that explain what they need stay enabled.
      {"merge groups tells what to select", [](TSession&) {}, {}, TCommandId::MergeGroups, true, false},
      {"the map of an unsaved measurement says why not", [](TSession&) {}, {}, TCommandId::RotationMap, true, false},
  };
  for (const auto& c : cases) {
    session.Reset({});
    c.prepare(session);
    const TCommandState state = CommandStateOf(c.id, session, c.context);
    EXPECT_EQ(state.enabled, c.enabled) << c.name;
    EXPECT_EQ(state.checked, c.checked) << c.name;
  }
}

TEST_F(CommandStateTest, NoCommandIsCheckedUnlessCheckable) {
  TSessionState state;
  state.measurement.limbPoints = Limb();
  session.Reset(state);
  for (const TCommand& command : Commands()) {
    if (command.id == TCommandId::None || command.checkable) continue;
    EXPECT_FALSE(CommandStateOf(command.id, session, {true, true, TTool::Spot}).checked) << command.text;
  }
}

// The edits of the session alone, run in the core for both windows; the rest is the
// window's to run.
TEST_F(CommandStateTest, TheSessionsOwnCommandsEditItAndNothingElse) {
  const auto withTwoSpotsAndLimb = [](TSession& s) {
    TSessionState state;
    state.measurement.limbPoints = Limb();
    TSpot outlined("1", {500, 500});
    outlined.outline = {{490, 490}, {510, 490}, {500, 510}};
    state.measurement.spots = {outlined, TSpot("2", {505, 500})};
    state.measurement.regions = {{3000, 10, 20, 2460000.5}};
    s.Reset(state);
  };
  const struct {
    const char* name;
    TCommandId id;
    std::function<void(TSession&)> select;
    std::function<bool(const TMeasurement&)> done;
  } cases[] = {
      {"Delete removes the selected spot", TCommandId::Delete, [](TSession& s) { s.SelectSpot(1); },
       [](const TMeasurement& m) { return m.spots.size() == 1 && m.spots[0].name == "1" && m.limbPoints.size() == 6; }},
      {"Delete removes the selected limb point", TCommandId::Delete, [](TSession& s) { s.SelectLimbPoint(2); },
       [](const TMeasurement& m) { return m.spots.size() == 2 && m.limbPoints.size() == 5; }},
      {"Delete without a selection removes nothing", TCommandId::Delete, [](TSession& s) { s.SelectSpot(-1); },
       [](const TMeasurement& m) { return m.spots.size() == 2 && m.limbPoints.size() == 6; }},
      {"Clear limb points keeps the spots", TCommandId::ClearLimbPoints, [](TSession&) {},
       [](const TMeasurement& m) { return m.limbPoints.empty() && m.spots.size() == 2; }},
      {"merging leaves one spot", TCommandId::MergeSpots, [](TSession& s) { s.SelectSpot(1); },
       [](const TMeasurement& m) { return m.spots.size() == 1; }},
      {"closing the regions keeps the spots", TCommandId::CloseRegions, [](TSession&) {},
       [](const TMeasurement& m) { return m.regions.empty() && m.spots.size() == 2; }},
      {"the selected spot's outline removed", TCommandId::RemoveOutline, [](TSession& s) { s.SelectSpot(0); },
       [](const TMeasurement& m) { return m.spots[0].outline.empty() && m.spots.size() == 2; }},
  };
  for (const auto& c : cases) {
    withTwoSpotsAndLimb(session);
    c.select(session);
    EXPECT_TRUE(RunSessionCommand(c.id, session)) << c.name;
    EXPECT_TRUE(c.done(session.Measurement())) << c.name;
    // Each is one step: undo brings the measurement back whole.
    if (session.CanUndo()) {
      EXPECT_TRUE(RunSessionCommand(TCommandId::Undo, session)) << c.name;
      EXPECT_EQ(session.Measurement().spots.size(), 2u) << c.name;
      EXPECT_EQ(session.Measurement().limbPoints.size(), 6u) << c.name;
      EXPECT_EQ(session.Measurement().regions.size(), 1u) << c.name;
    }
  }
  for (const TCommandId id : {TCommandId::Save, TCommandId::FindSpots, TCommandId::ZoomIn, TCommandId::MergeGroups,
                              TCommandId::ToolSpot}) {
    withTwoSpotsAndLimb(session);
    EXPECT_FALSE(RunSessionCommand(id, session)) << static_cast<int>(id);
    EXPECT_FALSE(session.CanUndo()) << static_cast<int>(id);
  }
}

}  // namespace
}  // namespace heliopos::measure
