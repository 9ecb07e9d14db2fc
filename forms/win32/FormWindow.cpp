// The form's top-level window: its window class, the window procedure, and one function
// per message it answers (activation and focus, button clicks, the labels' colours,
// minimising the application, closing). Scrolling is in FormScrolling.cpp, the fonts and
// the form scaling in FormFonts.cpp.

#include "forms/win32/Backend.h"

namespace forms {

namespace {

constexpr wchar_t kFormClass[] = L"HelioposForm";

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

}  // namespace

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

}  // namespace forms
