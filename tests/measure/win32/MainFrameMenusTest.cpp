// The Windows window's menu bar against the core's table of commands: the same menus in
// the same order, each item the command's number, its text and its key, the separators
// where the table has them (the Linux window's test checks its menus against the same).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "measure/core/present/Commands.h"
#include "measure/win32/MainFrameMenus.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {
namespace {

std::wstring ItemText(HMENU menu, UINT position) {
  wchar_t text[256] = {};
  GetMenuStringW(menu, position, text, static_cast<int>(std::size(text)), MF_BYPOSITION);
  return text;
}

TEST(MainFrameMenusTest, TheMenuBarIsTheCoresCommands) {
  const HMENU bar = BuildCommandMenu();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(Menus().size()));
  for (std::size_t m = 0; m < Menus().size(); ++m) {
    const auto position = static_cast<UINT>(m);
    EXPECT_EQ(ItemText(bar, position), Tr(MenuTitle(Menus()[m])));
    const HMENU popup = GetSubMenu(bar, static_cast<int>(position));
    ASSERT_NE(popup, nullptr);
    std::vector<std::wstring> shown, expected;
    for (int k = 0; k < GetMenuItemCount(popup); ++k) {
      const UINT id = GetMenuItemID(popup, k);
      shown.push_back(GetMenuState(popup, static_cast<UINT>(k), MF_BYPOSITION) & MF_SEPARATOR
                          ? L"-"
                          : std::to_wstring(id) + L" " + ItemText(popup, static_cast<UINT>(k)));
    }
    for (const TCommand& command : Commands()) {
      if (command.menu != Menus()[m]) continue;
      if (command.id == TCommandId::None) {
        expected.push_back(L"-");
        continue;
      }
      std::wstring text = std::to_wstring(static_cast<int>(command.id)) + L" " + Tr(command.text);
      if (!command.key.Empty()) text += L"\t" + Widen(KeyText(command.key));
      expected.push_back(text);
    }
    EXPECT_EQ(shown, expected) << MenuTitle(Menus()[m]);
  }
  DestroyMenu(bar);
}

// The View menu zooms, as on Linux: its four commands with the keys image viewers use,
// then the flattened view's switch.
TEST(MainFrameMenusTest, TheViewMenuZoomsInOutOneToOneAndFits) {
  const HMENU bar = BuildCommandMenu();
  const auto view = static_cast<std::size_t>(std::find(Menus().begin(), Menus().end(), TMenu::View) - Menus().begin());
  const HMENU popup = GetSubMenu(bar, static_cast<int>(view));
  ASSERT_NE(popup, nullptr);
  std::vector<UINT> ids;
  for (int k = 0; k < GetMenuItemCount(popup); ++k) ids.push_back(GetMenuItemID(popup, k));
  EXPECT_EQ(ids, (std::vector<UINT>{static_cast<UINT>(TCommandId::ZoomIn), static_cast<UINT>(TCommandId::ZoomOut),
                                    static_cast<UINT>(TCommandId::ActualSize), static_cast<UINT>(TCommandId::FitToWindow),
                                    static_cast<UINT>(TCommandId::FlattenView)}));
  EXPECT_EQ(ItemText(popup, 0), Tr("Zoom &in") + L"\t+");
  DestroyMenu(bar);
}

}  // namespace
}  // namespace heliopos::measure::win32
