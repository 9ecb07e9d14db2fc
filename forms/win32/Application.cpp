// TApplication over the Windows API: the hidden application window with the taskbar
// button, the message loop with the dialog manager's keyboard handling, the error guard
// and error box, the icon, the start-up show command and the announcement of changed
// regional settings.

#include "forms/win32/Backend.h"

#include "errors/Errors.h"

#include <commctrl.h>

#include <cstdio>
#include <utility>

namespace forms {

TApplication* Application = nullptr;

namespace win32 {

std::string WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return Narrow(text);
}

}  // namespace win32

namespace {

constexpr wchar_t kApplicationClass[] = L"HelioposApplication";

HWND g_applicationWindow = nullptr;

}  // namespace

HWND win32::ApplicationWindow() { return g_applicationWindow; }

// The application window: never seen itself (it has no size), it holds the taskbar
// button with the title and icon, and hears the system's broadcasts.
class TApplication::Impl {
public:
  explicit Impl(TApplication& application) : application_(application) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = &Impl::Procedure;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kApplicationClass;
    RegisterClassExW(&wc);
    // At the centre of the screen with no size, as the taskbar button's window.
    const int x = GetSystemMetrics(SM_CXSCREEN) / 2;
    const int y = GetSystemMetrics(SM_CYSCREEN) / 2;
    window = CreateWindowExW(0, kApplicationClass, L"",
                             WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                             x, y, 0, 0, nullptr, nullptr, GetModuleHandleW(nullptr), this);
  }

  ~Impl() {
    if (window != nullptr) DestroyWindow(window);
    if (icon != nullptr) DestroyIcon(icon);
    if (smallIcon != nullptr) DestroyIcon(smallIcon);
  }

  HWND window = nullptr;
  HICON icon = nullptr;
  HICON smallIcon = nullptr;

private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(
          reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
    }
    auto* impl = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (impl == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
    switch (message) {
      case WM_SETTINGCHANGE:  // the same message as WM_WININICHANGE
        impl->OnSettingChange();
        return 0;
      case WM_SYSCOMMAND:
        return impl->OnSysCommand(hwnd, wParam, lParam);
      case WM_ACTIVATE:
        impl->OnActivate(wParam);
        return 0;
      case WM_CLOSE:
        impl->OnClose();
        return 0;
      case WM_NCDESTROY:
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        impl->window = nullptr;
        return DefWindowProcW(hwnd, message, wParam, lParam);
      default:
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
  }

  void OnSettingChange() {
    if (application_.OnSettingChange) RunGuarded(application_.OnSettingChange);
  }

  // Restored from the taskbar, the application shows its main form again.
  LRESULT OnSysCommand(HWND hwnd, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = DefWindowProcW(hwnd, WM_SYSCOMMAND, wParam, lParam);
    if ((wParam & 0xFFF0) == SC_RESTORE) ShowMainForm();
    return result;
  }

  // The taskbar button activates the application window; the main form takes it over.
  void OnActivate(WPARAM wParam) {
    if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) ShowMainForm();
  }

  void OnClose() {
    if (TForm* main = application_.MainForm()) PostMessageW(main->Native(), WM_CLOSE, 0, 0);
  }

  void ShowMainForm() {
    TForm* main = application_.MainForm();
    if (main == nullptr || !IsWindow(main->Native()) || IsIconic(window)) return;
    if (!IsWindowVisible(main->Native())) ShowWindow(main->Native(), SW_SHOW);
    if (IsIconic(main->Native())) ShowWindow(main->Native(), SW_RESTORE);
    SetActiveWindow(main->Native());
  }

  TApplication& application_;
};

TApplication::TApplication(int& /*argc*/, char** /*argv*/) : impl_(std::make_unique<Impl>(*this)) {
  // Loads comctl32 version 6, which the manifest asks for: the controls get the visual
  // styles of the system.
  INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  g_applicationWindow = impl_->window;
  Application = this;
}

TApplication::~TApplication() {
  forms_.clear();
  mainForm_ = nullptr;
  impl_.reset();
  g_applicationWindow = nullptr;
  if (Application == this) Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  if (mainForm_ == nullptr) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

namespace {

bool KeyDown(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

void TApplication::Run() {
  if (mainForm_ != nullptr) {
    const TShowState state = ShowStateForCommand(StartupShowCommand());
    if (state == TShowState::MinimizedNoActivate) {
      // Minimised, the application is its taskbar button; the form waits, hidden.
      ShowWindow(impl_->window, SW_SHOWMINNOACTIVE);
    } else {
      ShowWindow(impl_->window, SW_SHOWNOACTIVATE);
      mainForm_->Show(state);
    }

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      // The dialog manager gives Tab and Shift+Tab, and turns Enter into a click of the
      // default button (the form answers DM_GETDEFID). Enter with Shift, Ctrl or Alt held
      // is not a click: it goes to the focused control as it is.
      HWND form = GetAncestor(message.hwnd, GA_ROOT);
      bool isForm = false;
      for (const auto& owned : forms_) isForm = isForm || owned->Native() == form;
      const bool chordedEnter = message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
                                (KeyDown(VK_SHIFT) || KeyDown(VK_CONTROL) || KeyDown(VK_MENU));
      if (isForm && !chordedEnter && IsDialogMessageW(form, &message)) continue;
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  forms_.clear();
  mainForm_ = nullptr;
}

void TApplication::SetTitle(std::string_view title) {
  title_ = title;
  SetWindowTextW(impl_->window, win32::Widen(title).c_str());
}

// The icon resource at the sizes of the taskbar and the caption; every form and the
// application window get it.
void TApplication::SetIcon(std::string_view resourceName) {
  const std::wstring name = win32::Widen(resourceName);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  HICON icon = static_cast<HICON>(LoadImageW(instance, name.c_str(), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON),
                                             GetSystemMetrics(SM_CYICON), LR_DEFAULTCOLOR));
  HICON smallIcon = static_cast<HICON>(LoadImageW(instance, name.c_str(), IMAGE_ICON,
                                                  GetSystemMetrics(SM_CXSMICON),
                                                  GetSystemMetrics(SM_CYSMICON), LR_DEFAULTCOLOR));
  if (icon == nullptr) return;
  std::swap(impl_->icon, icon);
  std::swap(impl_->smallIcon, smallIcon);
  const auto apply = [this](HWND window) {
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(impl_->icon));
    SendMessageW(window, WM_SETICON, ICON_SMALL,
                 reinterpret_cast<LPARAM>(impl_->smallIcon ? impl_->smallIcon : impl_->icon));
  };
  apply(impl_->window);
  for (const auto& form : forms_) apply(form->Native());
  if (icon != nullptr) DestroyIcon(icon);
  if (smallIcon != nullptr) DestroyIcon(smallIcon);
}

std::string TApplication::ExeName() const {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return win32::Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

void backend::ReleasePointerCapture() {
  if (GetCapture() != nullptr) ReleaseCapture();
}

namespace {

struct TDisabledWindows {
  HWND owner;
  std::vector<HWND> windows;
};

// Disables every other enabled, visible top-level window of the thread; the box itself
// disables its owner.
BOOL CALLBACK DisableOtherWindow(HWND window, LPARAM context) {
  auto* disabled = reinterpret_cast<TDisabledWindows*>(context);
  if (window != disabled->owner && IsWindowVisible(window) && IsWindowEnabled(window)) {
    EnableWindow(window, FALSE);
    disabled->windows.push_back(window);
  }
  return TRUE;
}

}  // namespace

void TApplication::ShowException(std::string_view message) {
  HWND owner = impl_->window;
  if (mainForm_ != nullptr && IsWindowVisible(mainForm_->Native())) owner = mainForm_->Native();
  HWND active = GetActiveWindow();
  if (active != nullptr && GetWindowThreadProcessId(active, nullptr) == GetCurrentThreadId() &&
      IsWindowVisible(active)) {
    owner = active;
  }

  TDisabledWindows disabled{owner, {}};
  EnumThreadWindows(GetCurrentThreadId(), &DisableOtherWindow, reinterpret_cast<LPARAM>(&disabled));
  MessageBoxW(owner, win32::Widen(heliopos::WithFullStop(message)).c_str(),
              win32::Widen(title_).c_str(), MB_OK | MB_ICONSTOP);
  for (HWND window : disabled.windows) EnableWindow(window, TRUE);
  if (active != nullptr && IsWindow(active)) SetActiveWindow(active);
}

int StartupShowCommand() {
  STARTUPINFOW startup = {};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  if ((startup.dwFlags & STARTF_USESHOWWINDOW) == 0) return SW_SHOWDEFAULT;
  return startup.wShowWindow;
}

TShowState ShowStateForCommand(int showCommand) {
  switch (showCommand) {
    case SW_SHOWMAXIMIZED:
      return TShowState::Maximized;
    case SW_SHOWMINNOACTIVE:
      return TShowState::MinimizedNoActivate;
    default:
      return TShowState::Normal;
  }
}

bool DisplayAvailable() { return true; }

std::string LowerCase(std::string_view text) {
  std::wstring wide = win32::Widen(text);
  if (!wide.empty()) CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return win32::Narrow(wide);
}

}  // namespace forms
