// TForm over the Windows API: a top-level window whose client area holds the controls
// directly, with the dialog manager's keyboard handling (see the message loop in
// Application.cpp), scroll bars when the client area is smaller than the layout, and the
// form scaling of the platform at densities other than 96 dpi.

#include "forms/win32/Backend.h"

#include <algorithm>

namespace forms {

namespace {

constexpr wchar_t kFormClass[] = L"HelioposForm";
constexpr int kScrollLine = 8;  // pixels per arrow click of a scroll bar

// The window class of every form, registered on first use.
void RegisterFormClass(WNDPROC procedure) {
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW wc = {};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = kFormClass;
  RegisterClassExW(&wc);
  registered = true;
}

// The density of the screen, as the system reports it to a DPI-aware program.
int ScreenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : win32::kDesignDpi;
}

struct TFontMetrics {
  int characterHeight;  // cell height less internal leading
  int textHeight;       // cell height
  int weight;
  std::wstring face;
};

TFontMetrics MeasureFont(HFONT font) {
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  TEXTMETRICW tm = {};
  GetTextMetricsW(screen, &tm);
  wchar_t face[LF_FACESIZE] = {};
  GetTextFaceW(screen, LF_FACESIZE, face);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  return {static_cast<int>(tm.tmHeight - tm.tmInternalLeading), static_cast<int>(tm.tmHeight),
          static_cast<int>(tm.tmWeight), face};
}

// The captions are Czech: asking for the Central European character set gets the
// Windows-1250 variant of a bitmap face (sserifee.fon for MS Sans Serif) whatever the
// system's code page; a TrueType face serves every character set alike. With the
// system's default set, a Western system would pick the Western bitmap face, which has
// no "ě", "č" or "ř".
HFONT CreateFace(const std::wstring& family, int height, bool bold) {
  return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                     EASTEUROPE_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, family.c_str());
}

}  // namespace

// ---- TForm::Window -------------------------------------------------------------------

TForm::Window::Window(TForm& form) : form_(form) {
  RegisterFormClass(&Window::Procedure);
  dpi_ = ScreenDpi();
  CreateWindowExW(WS_EX_CONTROLPARENT, kFormClass, L"",
                  WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, CW_USEDEFAULT, win32::ApplicationWindow(), nullptr,
                  GetModuleHandleW(nullptr), this);
  if (Application != nullptr) {
    const HICON icon = reinterpret_cast<HICON>(
        SendMessageW(win32::ApplicationWindow(), WM_GETICON, ICON_BIG, 0));
    if (icon != nullptr) {
      SendMessageW(hwnd_, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
      SendMessageW(hwnd_, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
  }
}

TForm::Window::~Window() {
  if (hwnd_ != nullptr) DestroyWindow(hwnd_);
  for (const FontEntry& entry : fonts_) DeleteObject(entry.font);
}

LRESULT CALLBACK TForm::Window::Procedure(HWND hwnd, UINT message, WPARAM wParam,
                                          LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* window = static_cast<Window*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    window->hwnd_ = hwnd;
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  }
  auto* window = reinterpret_cast<Window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (window == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return window->Handle(message, wParam, lParam);
}

LRESULT TForm::Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case DM_GETDEFID:
      // Asked by IsDialogMessageW when Enter is pressed: the button it then clicks.
      return defaultId_ != 0 ? MAKELRESULT(defaultId_, DC_HASDEFID) : 0;
    case WM_COMMAND:
      OnCommand(wParam, lParam);
      return 0;
    case WM_CTLCOLORSTATIC:
      return OnControlColor(reinterpret_cast<HDC>(wParam));
    case WM_ACTIVATE:
      OnActivate(wParam);
      return 0;
    case WM_SETFOCUS:
      OnSetFocus();
      return 0;
    case WM_SIZE:
      OnSize(static_cast<UINT>(wParam));
      return 0;
    case WM_HSCROLL:
      OnScroll(SB_HORZ, LOWORD(wParam));
      return 0;
    case WM_VSCROLL:
      OnScroll(SB_VERT, LOWORD(wParam));
      return 0;
    case WM_SYSCOMMAND:
      return OnSysCommand(wParam, lParam);
    case WM_DESTROY:
      OnDestroy();
      return 0;
    case WM_NCDESTROY:
      SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
      hwnd_ = nullptr;
      return 0;
    default:
      return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

// Leaving, the window notes which control had the focus; coming back, it gives the focus
// back, or to the first control in tab order when none had it yet.
void TForm::Window::OnActivate(WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    HWND focus = GetFocus();
    if (focus != nullptr && IsChild(hwnd_, focus)) savedFocus_ = focus;
    return;
  }
  if (HIWORD(wParam) != 0) return;  // activated while minimised: nothing to focus yet
  OnSetFocus();
}

void TForm::Window::OnSetFocus() {
  if (savedFocus_ != nullptr && IsWindow(savedFocus_) && IsChild(hwnd_, savedFocus_) &&
      IsWindowEnabled(savedFocus_)) {
    SetFocus(savedFocus_);
  } else {
    form_.FocusFirstControl();
  }
}

void TForm::Window::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED || lParam == 0) return;
  auto* control = reinterpret_cast<TControl*>(
      GetWindowLongPtrW(reinterpret_cast<HWND>(lParam), GWLP_USERDATA));
  if (auto* button = dynamic_cast<TButton*>(control)) {
    RunGuarded([button] {
      if (button->OnClick) button->OnClick(button);
    });
  }
}

// Labels are drawn on the button face, in the window text colour.
LRESULT TForm::Window::OnControlColor(HDC dc) {
  SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
  SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
  return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
}

void TForm::Window::OnSize(UINT kind) {
  if (kind != SIZE_MINIMIZED) UpdateScrollBars();
}

// A scroll bar appears along a side the client area is smaller than the layout on, and
// goes again, scrolled back, when the window is large enough.
void TForm::Window::UpdateScrollBars() {
  for (int pass = 0; pass < 2; ++pass) {  // one bar appearing can call for the other
    RECT client;
    GetClientRect(hwnd_, &client);
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = clientWidth_ - 1;
    info.nPage = static_cast<UINT>(std::max<LONG>(client.right, 0));
    SetScrollInfo(hwnd_, SB_HORZ, &info, TRUE);
    info.nMax = clientHeight_ - 1;
    info.nPage = static_cast<UINT>(std::max<LONG>(client.bottom, 0));
    SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
  }
  RECT client;
  GetClientRect(hwnd_, &client);
  ScrollTo(std::clamp(scrollX_, 0, std::max(0, clientWidth_ - static_cast<int>(client.right))),
           std::clamp(scrollY_, 0, std::max(0, clientHeight_ - static_cast<int>(client.bottom))));
}

void TForm::Window::ScrollTo(int x, int y) {
  if (x == scrollX_ && y == scrollY_) return;
  ScrollWindowEx(hwnd_, scrollX_ - x, scrollY_ - y, nullptr, nullptr, nullptr, nullptr,
                 SW_SCROLLCHILDREN | SW_INVALIDATE | SW_ERASE);
  scrollX_ = x;
  scrollY_ = y;
  SetScrollPos(hwnd_, SB_HORZ, x, TRUE);
  SetScrollPos(hwnd_, SB_VERT, y, TRUE);
}

void TForm::Window::OnScroll(int bar, WORD request) {
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(hwnd_, bar, &info);
  const int page = static_cast<int>(info.nPage);
  int position = info.nPos;
  switch (request) {
    case SB_LINEUP: position -= kScrollLine; break;
    case SB_LINEDOWN: position += kScrollLine; break;
    case SB_PAGEUP: position -= page; break;
    case SB_PAGEDOWN: position += page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: position = info.nTrackPos; break;
    case SB_TOP: position = 0; break;
    case SB_BOTTOM: position = info.nMax; break;
    default: return;
  }
  position = std::clamp(position, 0, std::max(0, info.nMax + 1 - page));
  if (bar == SB_HORZ) {
    ScrollTo(position, scrollY_);
  } else {
    ScrollTo(scrollX_, position);
  }
}

// Minimising the main form minimises the application: its window holds the taskbar
// button, and the form, owned by it, is hidden until the button restores it.
LRESULT TForm::Window::OnSysCommand(WPARAM wParam, LPARAM lParam) {
  HWND application = win32::ApplicationWindow();
  if ((wParam & 0xFFF0) == SC_MINIMIZE && application != nullptr && Application != nullptr &&
      Application->MainForm() == &form_) {
    ShowWindow(application, SW_MINIMIZE);
    ShowWindow(hwnd_, SW_HIDE);
    return 0;
  }
  return DefWindowProcW(hwnd_, WM_SYSCOMMAND, wParam, lParam);
}

// Closing the main form, by the close box, the system menu or Alt+F4, ends the message
// loop with exit code 0.
void TForm::Window::OnDestroy() {
  if (Application != nullptr && Application->MainForm() == &form_) PostQuitMessage(0);
}

HFONT TForm::Window::CreateMatchingFont(int height, bool bold) const {
  // First a family that gives the height and the weight; then one that gives at least the
  // height (a semibold for a bold); then whatever the system makes of the first family.
  for (const bool weightMatters : {true, false}) {
    for (const std::wstring& family : families_) {
      HFONT font = CreateFace(family, height, bold);
      const TFontMetrics metrics = MeasureFont(font);
      const bool sameFace = CompareStringOrdinal(metrics.face.c_str(), -1, family.c_str(), -1,
                                                 TRUE) == CSTR_EQUAL;
      if (sameFace && metrics.characterHeight == height &&
          (!weightMatters || (metrics.weight >= FW_BOLD) == bold)) {
        return font;
      }
      DeleteObject(font);
    }
  }
  return CreateFace(families_.empty() ? L"MS Shell Dlg" : families_.front(), height, bold);
}

HFONT TForm::Window::Font(int designHeight, bool bold) {
  const int design = designHeight > 0 ? designHeight : fontHeight_;
  const int height = MulDiv(design, dpi_, win32::kDesignDpi);
  for (const FontEntry& entry : fonts_) {
    if (entry.height == height && entry.bold == bold) return entry.font;
  }
  fonts_.push_back({height, bold, CreateMatchingFont(height, bold)});
  return fonts_.back().font;
}

void TForm::Window::SetFont(const std::vector<std::string>& families, int designHeight) {
  families_.clear();
  for (const std::string& family : families) families_.push_back(win32::Widen(family));
  fontHeight_ = designHeight;
  textHeight_ = win32::kDesignTextHeight;
  if (dpi_ != win32::kDesignDpi) textHeight_ = MeasureFont(Font(0, false)).textHeight;
  SendMessageW(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(Font(0, false)), FALSE);
  // Sizes given before the font are scaled again by the scale it brings.
  if (designOuter_.cx > 0) SetOuterDesignSize(designOuter_.cx, designOuter_.cy);
  if (designClient_.cx > 0) SetClientDesignSize(designClient_.cx, designClient_.cy);
}

void TForm::Window::SetOuterDesignSize(int width, int height) {
  designOuter_ = {width, height};
  SetWindowPos(hwnd_, nullptr, 0, 0, Scale(width), Scale(height),
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm::Window::Scale(int designPixels) const {
  if (dpi_ == win32::kDesignDpi) return designPixels;
  return MulDiv(designPixels, textHeight_, win32::kDesignTextHeight);
}

void TForm::Window::SetClientDesignSize(int width, int height) {
  designClient_ = {width, height};
  clientWidth_ = Scale(width);
  clientHeight_ = Scale(height);
  UpdateScrollBars();
}

// ---- TForm -------------------------------------------------------------------------

TForm::TForm() : window_(std::make_unique<Window>(*this)) { client_ = window_->Handle(); }

// The window goes first, taking its child windows with it; then the control objects.
TForm::~TForm() {
  window_.reset();
  for (TControl* control : controls_) delete control;
}

std::string TForm::Caption() const { return win32::WindowText(window_->Handle()); }

void TForm::SetCaption(std::string_view caption) {
  SetWindowTextW(window_->Handle(), win32::Widen(caption).c_str());
}

// The outer size follows the form scaling; the place on the screen does not.
void TForm::SetBounds(int left, int top, int width, int height) {
  SetWindowPos(window_->Handle(), nullptr, left, top, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  window_->SetOuterDesignSize(width, height);
}

void TForm::SetClientSize(int width, int height) { window_->SetClientDesignSize(width, height); }

void TForm::SetFont(const std::vector<std::string>& families, int pixelHeight) {
  window_->SetFont(families, pixelHeight);
}

void TForm::Show(TShowState state) {
  switch (state) {
    case TShowState::Maximized:
      ShowWindow(window_->Handle(), SW_SHOWMAXIMIZED);
      break;
    case TShowState::MinimizedNoActivate:
      ShowWindow(window_->Handle(), SW_SHOWMINNOACTIVE);
      break;
    case TShowState::Normal:
      ShowWindow(window_->Handle(), SW_SHOWNORMAL);
      break;
  }
  UpdateWindow(window_->Handle());
}

NativeHandle TForm::Native() const { return window_->Handle(); }
NativeHandle TForm::ClientArea() const { return client_; }

void TForm::AddControl(TControl* control) {
  controls_.push_back(control);
  UpdateTabOrder();
}

void TForm::SetDefaultButton(TButton* button, bool isDefault) {
  if (isDefault) {
    if (defaultButton_ != nullptr && defaultButton_ != button) {
      SendMessageW(defaultButton_->Native(), BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
    defaultButton_ = button;
  } else if (defaultButton_ == button) {
    defaultButton_ = nullptr;
  }
  window_->SetDefaultButtonId(
      defaultButton_ != nullptr ? GetDlgCtrlID(defaultButton_->Native()) : 0);
}

// The dialog manager moves through WS_TABSTOP children in z-order, and a screen reader
// (MSAA) names an edit box after the static text just before it in z-order. So the
// z-order is the tab order, with each label placed right before the control it names;
// labels that name nothing come last.
void TForm::UpdateTabOrder() {
  std::vector<TControl*> zOrder;
  for (TWinControl* focusable : backend::InTabOrder(controls_)) {
    for (TControl* control : controls_) {
      auto* label = dynamic_cast<TLabel*>(control);
      if (label != nullptr && label->FocusControl() == focusable) zOrder.push_back(label);
    }
    zOrder.push_back(focusable);
  }
  for (TControl* control : controls_) {
    auto* label = dynamic_cast<TLabel*>(control);
    if (label != nullptr &&
        std::find(zOrder.begin(), zOrder.end(), control) == zOrder.end()) {
      zOrder.push_back(label);
    }
  }
  HWND after = HWND_TOP;
  for (TControl* control : zOrder) {
    SetWindowPos(control->Native(), after, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
    after = control->Native();
  }
}

void TForm::FocusFirstControl() {
  for (TWinControl* control : backend::InTabOrder(controls_)) {
    HWND window = control->Native();
    if (IsWindowEnabled(window) && IsWindowVisible(window)) {
      SetFocus(window);
      return;
    }
  }
}

bool TForm::ClickDefaultButton() {
  if (defaultButton_ == nullptr) return false;
  HWND button = defaultButton_->Native();
  if (!IsWindowEnabled(button) || !IsWindowVisible(button)) return false;
  SendMessageW(button, BM_CLICK, 0, 0);
  return true;
}

}  // namespace forms
