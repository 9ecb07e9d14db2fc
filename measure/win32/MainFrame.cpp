// The main window: its class, its message loop, its children laid out, and the one
// refresh after every change of the session.
#include "measure/win32/MainFrame.h"

#include <objbase.h>
#include <windowsx.h>

#include <algorithm>

#include "measure/core/present/GroupRows.h"
#include "measure/win32/Gdiplus.h"
#include "measure/win32/GroupingDialog.h"
#include "measure/win32/ImageSearches.h"
#include "measure/win32/MainFrameMenus.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/Settings.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/Texts.h"
#include "measure/win32/UiFont.h"

namespace heliopos::measure::win32 {

namespace {

// The class name registered in the constructor and then passed to CreateWindowExW; the two must
// match for the window to be made.
constexpr wchar_t kFrameClass[] = L"HelioposMeasureFrame";

// Tells whether a window is an edit or a combo box by its class name, compared without case. Run
// uses it so that single-key tool accelerators do not take letters typed into a field. With no
// focus, GetClassNameW fails, the zeroed buffer stays empty and the answer is false.
bool IsTextField(HWND window) {
  wchar_t name[32] = {};
  GetClassNameW(window, name, 32);
  return lstrcmpiW(name, WC_EDITW) == 0 || lstrcmpiW(name, WC_COMBOBOXW) == 0;
}

}  // namespace

// The frame is passed as lpCreateParams, so Procedure can bind the window to it. WM_CREATE, and so
// OnCreate, runs inside CreateWindowExW, so the keys, the session hook and the grouping settings
// are all set before the children exist. A change that fires onChanged this early reaches
// SessionChanged, which does nothing while spots_ is null.
TMainFrame::TMainFrame(HINSTANCE instance, int show, const std::string& file)
    : instance_(instance), show_(show), initialFile_(file) {
  Gdiplus::GdiplusStartupInput input;
  Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = &TMainFrame::Procedure;
  wc.hInstance = instance;
  wc.hIcon = LoadIconW(instance, L"MAINICON");
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A system colour index plus one is the Win32 way to name a system colour as a class brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kFrameClass;
  RegisterClassExW(&wc);
  BuildKeys();
  session_.onChanged = [this] { SessionChanged(); };
  session_.SetGroupingSettings(ReadGroupingThresholds());
  // The menu bar built from the command table becomes the window's menu, which ShowCommandStates
  // later reads back with GetMenu. The 1280 by 860 size is replaced in Run when a saved placement
  // exists.
  window_ = CreateWindowExW(WS_EX_ACCEPTFILES, kFrameClass, L"heliopos-measure", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN,
                            CW_USEDEFAULT, CW_USEDEFAULT, 1280, 860, nullptr, BuildCommandMenu(), instance, this);
}

// The session's callbacks are cleared first, so no change can call back into a frame being torn
// down. The children's objects go before the window. window_ is null here if WM_NCDESTROY has
// already run, so DestroyWindow acts only on a window that still exists. The font and the
// accelerator tables are freed after the window, and GDI+ is shut down last.
TMainFrame::~TMainFrame() {
  session_.onChanged = nullptr;
  session_.clickedSpotArea = nullptr;
  view_.reset();
  spots_.reset();
  panel_.reset();
  if (window_) DestroyWindow(window_);
  if (font_) DeleteObject(font_);
  if (commandKeys_) DestroyAcceleratorTable(commandKeys_);
  if (toolKeys_) DestroyAcceleratorTable(toolKeys_);
  Gdiplus::GdiplusShutdown(gdiplusToken_);
}

// Returns 1 when the window could not be made. Otherwise it places and shows the window, opens the
// file from the command line, and then pumps messages until WM_QUIT.
int TMainFrame::Run() {
  if (!window_) return 1;
  if (const auto placement = ReadWindowPlacement()) {
    WINDOWPLACEMENT shown = *placement;
    // An explicit show request from the launcher wins; a default or normal request keeps the saved
    // state. For example, a saved SW_SHOWMAXIMIZED opens maximised on a normal launch, while a
    // launch with SW_SHOWMINNOACTIVE uses that instead.
    shown.showCmd = show_ == SW_SHOWDEFAULT || show_ == SW_SHOWNORMAL ? placement->showCmd : static_cast<UINT>(show_);
    // A window saved while minimised opens normal rather than minimised.
    if (shown.showCmd == SW_SHOWMINIMIZED) shown.showCmd = SW_SHOWNORMAL;
    SetWindowPlacement(window_, &shown);
  } else {
    ShowWindow(window_, show_);
  }
  UpdateWindow(window_);
  // The file opens only after the window is shown and painted, so any question or error box it
  // brings has a visible owner.
  if (!initialFile_.empty()) OpenFile(Widen(initialFile_));
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Ctrl accelerators are tried first and hold even while a text field has focus.
    if (TranslateAcceleratorW(window_, commandKeys_, &message)) continue;
    // Single-key accelerators act only when focus is not in an edit or combo box and neither list
    // is editing a cell. This relies on OnCreate having made spots_ and groups_, which it has
    // whenever window_ exists.
    if (!IsTextField(GetFocus()) && !spots_->Editing() && !groups_->Editing() &&
        TranslateAcceleratorW(window_, toolKeys_, &message)) {
      continue;
    }
    // IsDialogMessageW gives Tab and arrow navigation among the frame's children; a message it
    // consumes must not be dispatched again.
    const bool dialog = IsDialogMessageW(window_, &message);
    if (!dialog) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Tab brings the field it reaches into sight in the panel.
    const HWND focus = GetFocus();
    // Focus is compared after every message, so the panel can scroll the newly focused field into
    // sight whether focus moved by Tab or by a click.
    if (focus != lastFocus_) {
      lastFocus_ = focus;
      if (panel_) panel_->FocusMoved(focus);
    }
  }
  // WM_QUIT's wParam is the code given to PostQuitMessage in WM_DESTROY, which is 0.
  return static_cast<int>(message.wParam);
}

// Messages that come before WM_NCCREATE, such as WM_GETMINMAXINFO, find no frame yet and get
// default handling. From WM_NCCREATE on, the frame pointer stored in GWLP_USERDATA routes every
// message to Handle.
LRESULT CALLBACK TMainFrame::Procedure(HWND window, UINT message, WPARAM w, LPARAM l) {
  if (message == WM_NCCREATE) {
    auto* frame = static_cast<TMainFrame*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
    // window_ is set here, before CreateWindowExW returns, so OnCreate can already use it.
    frame->window_ = window;
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(frame));
  }
  auto* frame = reinterpret_cast<TMainFrame*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (!frame) return DefWindowProcW(window, message, w, l);
  // WM_NCDESTROY is the last message the window gets. The binding is cleared and window_ nulled,
  // so the destructor does not destroy the window a second time.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    frame->window_ = nullptr;
    return DefWindowProcW(window, message, w, l);
  }
  return frame->Handle(message, w, l);
}

LRESULT TMainFrame::Handle(UINT message, WPARAM w, LPARAM l) {
  switch (message) {
    case WM_CREATE: OnCreate(); return 0;
    case WM_SIZE: OnSize(); return 0;
    case WM_COMMAND: OnCommand(LOWORD(w), HIWORD(w), reinterpret_cast<HWND>(l)); return 0;
    case WM_NOTIFY: return OnNotify(reinterpret_cast<NMHDR*>(l));
    case WM_HSCROLL:
      // Scroll and colour messages go to the panel first. A false or null answer means the control
      // is not the panel's, and default handling follows.
      if (panel_ && panel_->OnScroll(reinterpret_cast<HWND>(l), LOWORD(w))) return 0;
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
      if (panel_) {
        if (const HBRUSH brush = panel_->OnColour(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l))) {
          return reinterpret_cast<LRESULT>(brush);
        }
      }
      break;
    case WM_CLOSE:
      // OnClose returns false when the user keeps the window open instead of discarding unsaved
      // work.
      if (OnClose()) DestroyWindow(window_);
      return 0;
    case WM_DESTROY: {
      WINDOWPLACEMENT placement{};
      placement.length = sizeof placement;
      // The placement saved here is the one Run reads back at the next start.
      if (GetWindowPlacement(window_, &placement)) WriteWindowPlacement(placement);
      PostQuitMessage(0);
      return 0;
    }
    case WM_DROPFILES: OnDropFiles(reinterpret_cast<HDROP>(w)); return 0;
    // A refused edit of the group list, told once its editor has closed.
    case WM_APP: Refused(static_cast<TMeasureError>(w)); return 0;
    case WM_DPICHANGED: OnDpiChanged(reinterpret_cast<const RECT*>(l)); return 0;
    case WM_GETMINMAXINFO: {
      auto* info = reinterpret_cast<MINMAXINFO*>(l);
      // The 800 by 600 minimum is scaled from 96 DPI; at 144 DPI it becomes 1200 by 900.
      const UINT dpi = window_ ? GetDpiForWindow(window_) : 96;
      info->ptMinTrackSize = {MulDiv(800, static_cast<int>(dpi), 96), MulDiv(600, static_cast<int>(dpi), 96)};
      return 0;
    }
    default: break;
  }
  return DefWindowProcW(window_, message, w, l);
}

// The font is made before BuildToolBar, which applies font_ to the tool bar. Children are created
// in the order Tab visits them.
void TMainFrame::OnCreate() {
  INITCOMMONCONTROLSEX controls{};
  controls.dwSize = sizeof controls;
  controls.dwICC = ICC_BAR_CLASSES | ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS;
  InitCommonControlsEx(&controls);
  // dpi_ is kept so that OnDpiChanged knows the scale it is moving from.
  dpi_ = static_cast<int>(GetDpiForWindow(window_));
  font_ = CreateUiFont(static_cast<UINT>(dpi_));

  BuildToolBar();

  status_ = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatus)), instance_, nullptr);
  SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);

  view_ = std::make_unique<TImageView>(window_, kView, session_);
  view_->onPointer = [this](bool inside, TImagePoint point) { ShowStatusReadout(inside, point); };
  view_->onZoom = [this](double zoom) { ShowZoom(zoom); };

  // The side panel, then the table and the day's group below the view: the order Tab
  // goes through them.
  panel_ = std::make_unique<TSidePanel>(window_, instance_, session_, font_);
  // The spots and the groups on two pages below the view: the lists made before their
  // tabs, so that they lie above them (the spot list first, as the window test finds it).
  spots_ = std::make_unique<TSpotList>(window_, kSpotList, session_, font_);
  groups_ = std::make_unique<TGroupList>(window_, kGroupList, session_, font_);
  // The group list asks for the table's path as UTF-8 through this callback, each time it needs
  // it.
  groups_->tableFileName = [this] { return Narrow(TableFile()); };
  bottomTabs_ = CreateWindowExW(0, WC_TABCONTROLW, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, 0, 0, 0, 0, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kBottomTabs)), instance_, nullptr);
  SendMessageW(bottomTabs_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // Tab index 0 is the spot page and index 1 the group page; ShowBottomPage, SessionChanged and
  // Ask rely on this order.
  for (const char* page : {"Spots", "Groups"}) {
    std::wstring text = Tr(page);
    TCITEMW item{};
    item.mask = TCIF_TEXT;
    item.pszText = text.data();
    TabCtrl_InsertItem(bottomTabs_, TabCtrl_GetItemCount(bottomTabs_), &item);
  }
  ShowBottomPage(0);
  // Refusals from either list are posted as WM_APP rather than shown at once, so the message box
  // appears only after the list's notification and editor have finished.
  spots_->onRefused = [this](TMeasureError refusal) { PostMessageW(window_, WM_APP, static_cast<WPARAM>(refusal), 0); };
  groups_->onRefused = spots_->onRefused;
  // The tool and zoom readouts are set, and then the lists, panel, title and command states get
  // their first fill, once every child exists.
  ChooseTool(TTool::Spot);
  ShowZoom(view_->Viewport().Zoom());
  SessionChanged();
}

// The new font goes to every child before the old one is deleted, because the children hold its
// handle. The lists rescale from the old DPI to the new one, for example by 1.5 from 96 to 144.
// Applying the suggested rectangle with a size change brings WM_SIZE, and with it Layout.
void TMainFrame::OnDpiChanged(const RECT* suggested) {
  const int fromDpi = dpi_;
  dpi_ = static_cast<int>(GetDpiForWindow(window_));
  const HFONT font = CreateUiFont(static_cast<UINT>(dpi_));
  panel_->SetFont(font);
  SendMessageW(toolbar_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SendMessageW(status_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  spots_->Rescale(font, fromDpi, dpi_);
  groups_->Rescale(font, fromDpi, dpi_);
  SendMessageW(bottomTabs_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  if (font_) DeleteObject(font_);
  font_ = font;
  SetWindowPos(window_, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
               suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The tool bar and status bar fit themselves to the new width first, because Layout reads their
// heights.
void TMainFrame::OnSize() {
  SendMessageW(toolbar_, TB_AUTOSIZE, 0, 0);
  SendMessageW(status_, WM_SIZE, 0, 0);
  Layout();
}

// All sizes are scaled from 96 DPI. For example, at 96 DPI with a client area 1280 wide, the panel
// is 372 wide at x = 908 and the view is 904 wide. The day group is min(330, 452) = 330 wide, and
// the tabs get 904 − 330 − 4 = 570.
void TMainFrame::Layout() {
  if (!panel_ || !spots_ || !groups_ || !view_) return;  // sized while its children are still being made
  RECT client;
  GetClientRect(window_, &client);
  RECT bar, status;
  GetWindowRect(toolbar_, &bar);
  GetWindowRect(status_, &status);
  const int dpi = static_cast<int>(GetDpiForWindow(window_));
  const auto px = [dpi](int pixels) { return MulDiv(pixels, dpi, 96); };
  const int top = bar.bottom - bar.top, bottom = client.bottom - (status.bottom - status.top);
  const int panelWidth = px(372), gap = px(4);
  const int panelLeft = std::max(0, static_cast<int>(client.right) - panelWidth);
  const int width = static_cast<int>(client.right);
  // There are three status parts. In a 1280-wide window at 96 DPI, the first two end at 640 and at
  // max(640, 1160) = 1160, and the last runs to the edge (−1).
  const int statusParts[] = {width / 2, std::max(width / 2, width - px(120)), -1};
  SendMessageW(status_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(statusParts));
  // The panel on the right, its whole height; it scrolls when the window is shorter.
  panel_->Place(panelLeft, top, panelWidth, std::max(0, bottom - top));
  // Below the view: the spot table (eight rows at least) and the day's group beside it.
  const int viewWidth = std::max(0, panelLeft - gap);
  // The lower band is 196 scaled pixels, or the panel's day area if that is taller. It never
  // starts above the tool bar, so the view's height stays at zero or more.
  const int lowerHeight = std::max(px(196), panel_->DayHeight());
  const int lowerTop = std::max(top, bottom - lowerHeight);
  MoveWindow(view_->Window(), 0, top, viewWidth, std::max(0, lowerTop - gap - top), TRUE);
  const int dayWidth = std::min(px(330), viewWidth / 2);
  MoveWindow(bottomTabs_, 0, lowerTop, std::max(0, viewWidth - dayWidth - gap), bottom - lowerTop, TRUE);
  RECT page{0, 0, std::max(0, viewWidth - dayWidth - gap), bottom - lowerTop};
  // With FALSE, TabCtrl_AdjustRect shrinks the tab control's rectangle to its display area. Both
  // lists are placed there on top of each other, and ShowBottomPage keeps only one of them
  // visible.
  TabCtrl_AdjustRect(bottomTabs_, FALSE, &page);
  for (HWND list : {spots_->Window(), groups_->Window()}) {
    MoveWindow(list, page.left, lowerTop + page.top, std::max(0, static_cast<int>(page.right - page.left)),
               std::max(0, static_cast<int>(page.bottom - page.top)), TRUE);
  }
  panel_->PlaceDay(viewWidth - dayWidth, lowerTop, dayWidth, bottom - lowerTop);
}


// Runs as the session's onChanged and once at the end of OnCreate. It returns while the lists do
// not exist yet. Otherwise it refills every view of the session, in an order where the picture is
// restretched before the view repaints.
void TMainFrame::SessionChanged() {
  if (!spots_) return;
  spots_->Show();
  groups_->Show();
  panel_->Show();
  // The groups' page counts the groups named.
  std::wstring title = Shown(GroupsPageTitle(session_.Solution()));
  TCITEMW item{};
  item.mask = TCIF_TEXT;
  item.pszText = title.data();
  // Index 1 is the group page, which is renamed with the count.
  TabCtrl_SetItem(bottomTabs_, 1, &item);
  ShowPicture();
  view_->Repaint();
  UpdateTitle();
  ShowCommandStates();
}

// A FITS image is shown through the session's stretch: restretched when it changes
// (an edit, an undo).
void TMainFrame::ShowPicture() {
  // Applies only to FITS images, which have values, and only when the stretch changed, so repeated
  // changes do not recompute. While the view is flattened, the new picture_ is only stored, and
  // ToggleFlattened shows it when flattening is turned off.
  if (!image_.values || session_.State().stretch == shownStretch_) return;
  shownStretch_ = session_.State().stretch;
  TBusyCursor busy;
  picture_ = std::make_shared<const TPicture>(StretchedPicture(*image_.values, shownStretch_));
  if (!flattened_) view_->ReplacePicture(picture_);
}

// Per-monitor DPI awareness is set before any window is made. COM is initialised
// apartment-threaded, as the shell's file dialogs need. The frame lives in its own scope so it is
// destroyed before CoUninitialize, which runs only when initialisation succeeded.
int RunMainFrame(HINSTANCE instance, int show, const std::string& file) {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  const HRESULT com = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
  int status = 1;
  {
    TMainFrame frame(instance, show, file);
    status = frame.Run();
  }
  if (SUCCEEDED(com)) CoUninitialize();
  return status;
}

}  // namespace heliopos::measure::win32
