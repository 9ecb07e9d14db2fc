// The menu bar, the tool bar and the keys, built from the core's table of commands: the
// same menus, buttons and keys as the Linux window's, each carrying its command's number.
#include <algorithm>

#include "measure/win32/MainFrameMenus.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

namespace {

// The virtual keys of a command's key; the numeric pad's + and - as well.
std::vector<WORD> VirtualKeys(std::string_view key) {
  // Letters A to Z and digits are their own virtual key codes; lowercase letters and any other key
  // text give no keys, and so no accelerator. "+" and "=" share one main key, and "+" and "-" also
  // map to their numeric pad keys.
  if (key == "Del") return {VK_DELETE};
  if (key == "+" || key == "=") return {VK_OEM_PLUS, VK_ADD};
  if (key == "-") return {VK_OEM_MINUS, VK_SUBTRACT};
  if (key.size() == 1 && ((key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9'))) {
    return {static_cast<WORD>(key[0])};
  }
  return {};
}

std::wstring Translated(const char* english) { return Tr(english); }

// A button's text: the menu's, translated, without its "&" and "...".
std::wstring ButtonText(const TCommand& command) { return Widen(ButtonLabel(Narrow(Translated(command.text)))); }

}  // namespace

// Builds one popup per menu in Menus() order, with entries in table order. A None id adds a
// separator. Text after a tab is the key, shown at the right. Each item's id is its command
// number, which WM_COMMAND carries back to OnCommand. The bar is attached to the window by
// CreateWindowExW.
HMENU BuildCommandMenu() {
  const HMENU bar = CreateMenu();
  for (const TMenu menuId : Menus()) {
    const HMENU menu = CreatePopupMenu();
    for (const TCommand& command : Commands()) {
      if (command.menu != menuId) continue;
      if (command.id == TCommandId::None) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        continue;
      }
      std::wstring text = Translated(command.text);
      if (!command.key.Empty()) text += L"\t" + Widen(KeyText(command.key));
      AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(command.id), text.c_str());
    }
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Translated(MenuTitle(menuId)).c_str());
  }
  return bar;
}

// The keys with Ctrl hold in every control; the single keys (the tools, the view's, Del)
// only while the typing does not go to a text field (Run's message loop).
void TMainFrame::BuildKeys() {
  // Each command contributes its key and its other key, and each can map to several virtual keys.
  // The keys are split into two tables so Run can apply the single keys only outside text fields.
  std::vector<ACCEL> withControl, single;
  for (const TCommand& command : Commands()) {
    for (const TCommandKey& key : {command.key, command.otherKey}) {
      if (key.Empty()) continue;
      for (const WORD virtualKey : VirtualKeys(key.key)) {
        ACCEL accel{};
        // FVIRTKEY makes key a virtual key code rather than a character.
        accel.fVirt = static_cast<BYTE>(FVIRTKEY | (key.control ? FCONTROL : 0) | (key.shift ? FSHIFT : 0));
        accel.key = virtualKey;
        accel.cmd = static_cast<WORD>(command.id);
        std::vector<ACCEL>& table = key.control ? withControl : single;
        // When two commands share a key combination, the first command in table order keeps it.
        const bool known = std::any_of(table.begin(), table.end(), [&](const ACCEL& a) {
          return a.fVirt == accel.fVirt && a.key == accel.key;
        });
        if (!known) table.push_back(accel);
      }
    }
  }
  commandKeys_ = CreateAcceleratorTableW(withControl.data(), static_cast<int>(withControl.size()));
  toolKeys_ = CreateAcceleratorTableW(single.data(), static_cast<int>(single.size()));
}

// Makes a text-only tool bar; font_ must already exist, which OnCreate ensures by creating it
// first.
void TMainFrame::BuildToolBar() {
  toolbar_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, nullptr,
                             WS_CHILD | WS_VISIBLE | TBSTYLE_FLAT | TBSTYLE_LIST | TBSTYLE_TOOLTIPS | CCS_TOP,
                             0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolBar)), instance_,
                             nullptr);
  SendMessageW(toolbar_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SendMessageW(toolbar_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SendMessageW(toolbar_, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
  // The buttons keep pointers into toolBarTexts_. The reserve covers every push, so no
  // reallocation moves the strings and leaves those pointers dangling.
  toolBarTexts_.clear();
  toolBarTexts_.reserve(ToolBar().size());
  std::vector<TBBUTTON> buttons;
  for (const TCommandId id : ToolBar()) {
    const TCommand* command = FindCommand(id);
    if (!command) {
      // A tool bar entry with no command becomes a separator.
      buttons.push_back({0, 0, TBSTATE_ENABLED, BTNS_SEP, {}, 0, 0});
      continue;
    }
    toolBarTexts_.push_back(ButtonText(*command));
    // Tool commands are check-group buttons, so only one of them stays pressed at a time.
    const BYTE style =
        static_cast<BYTE>((command->isTool ? BTNS_CHECKGROUP : BTNS_BUTTON) | BTNS_AUTOSIZE | BTNS_SHOWTEXT);
    buttons.push_back({I_IMAGENONE, static_cast<int>(id), TBSTATE_ENABLED, style, {}, 0,
                       reinterpret_cast<INT_PTR>(toolBarTexts_.back().c_str())});
  }
  SendMessageW(toolbar_, TB_ADDBUTTONSW, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
}

// The text lives in toolTip_, so the pointer stays valid after return, until the next call. The
// format is the button text, then the key in parentheses, then a colon and the tip. The key is
// shown only when the command has a tip.
const wchar_t* TMainFrame::ToolTip(int id) {
  const TCommand* command = FindCommand(id);
  toolTip_.clear();
  if (!command) return toolTip_.c_str();
  toolTip_ = ButtonText(*command);
  if (*command->tip) {
    if (!command->key.Empty()) toolTip_ += L" (" + Widen(KeyText(command->key)) + L")";
    toolTip_ += L": " + Translated(command->tip);
  }
  return toolTip_.c_str();
}

// Uses the same CommandStateOf and context as OnCommand, so a greyed item is also refused from its
// key. It returns before the view exists.
void TMainFrame::ShowCommandStates() {
  if (!view_) return;
  const HMENU menu = GetMenu(window_);
  const TCommandContext context{hasImage_, spotMaskShown_, view_->Tools().Tool(), flattened_};
  for (const TCommand& command : Commands()) {
    if (command.id == TCommandId::None) continue;
    const TCommandState state = CommandStateOf(command.id, session_, context);
    const auto id = static_cast<UINT>(command.id);
    EnableMenuItem(menu, id, MF_BYCOMMAND | (state.enabled ? MF_ENABLED : MF_GRAYED));
    if (command.checkable) CheckMenuItem(menu, id, MF_BYCOMMAND | (state.checked ? MF_CHECKED : MF_UNCHECKED));
    if (command.onToolBar) {
      SendMessageW(toolbar_, TB_ENABLEBUTTON, id, MAKELPARAM(state.enabled ? TRUE : FALSE, 0));
      if (command.checkable) SendMessageW(toolbar_, TB_CHECKBUTTON, id, MAKELPARAM(state.checked ? TRUE : FALSE, 0));
    }
  }
}

}  // namespace heliopos::measure::win32
