#pragma once
// The form layer: an application object, top-level forms and three controls (label,
// single-line edit box, push button). Callers see no toolkit type; the layer is written
// over Qt Widgets on Linux (forms/qt/) and over the Windows API on Windows (forms/win32/),
// and every toolkit-specific line lives in forms/.
//
// Positions and sizes are design pixels at 96 dpi. On a denser screen the backend grows
// text and layout together (Qt's high-DPI scaling; on Windows the form scaling of the
// form's font), so callers never scale by hand. Texts are UTF-8.

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#if defined(_WIN32)
struct HWND__;
#else
class QWidget;
#endif

namespace forms {

// What the backend builds a control or form from: a window handle on Windows, a widget
// under Qt. Only the layer itself and its tests look behind it.
#if defined(_WIN32)
using NativeHandle = HWND__*;
#else
using NativeHandle = QWidget*;
#endif

// The common base of everything that can be the sender of an event.
class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;

class TForm;

// A control placed on a form's client area. The form owns it: it is freed together with
// the form and is never deleted by its creator.
class TControl : public TObject {
public:
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetBounds(int left, int top, int width, int height);

  // Overrides of the form's font for this control; what is not overridden follows the form.
  void SetFontHeight(int pixels);
  void SetFontBold(bool bold);

  TForm& Owner() const { return owner_; }

  // The toolkit widget or window behind the control, for the layer itself and its tests.
  NativeHandle Native() const { return widget_; }

protected:
  // Takes the widget or window, already parented to the form's client area, and ties this
  // object's lifetime to it.
  TControl(TForm& owner, NativeHandle widget, int left, int top, int width, int height);

private:
  void ApplyFontOverrides();

  TForm& owner_;
  NativeHandle widget_;
  int fontHeight_ = 0;  // 0: the form's
  bool fontBold_ = false;
  bool fontBoldSet_ = false;
};

// A static text. It sizes itself to its caption; with word wrap on it keeps its width and
// grows or shrinks in height.
class TLabel : public TControl {
public:
  TLabel(TForm& owner, int left, int top, int width, int height);

  std::string Caption() const;
  void SetCaption(std::string_view caption);
  void SetWordWrap(bool wrap);

  // The control this label names, as a screen reader announces it: the control's
  // accessible name becomes the label's caption, now and whenever the caption changes.
  void SetFocusControl(class TWinControl* control);
  class TWinControl* FocusControl() const { return focusControl_; }

private:
  friend class TControl;  // a label re-measures itself when it is moved or its font changes
  void AdjustSize();
  void NameFocusControl();

  class TWinControl* focusControl_ = nullptr;
};

// A focusable control: it takes part in the form's tab order.
class TWinControl : public TControl {
public:
  int TabOrder() const { return tabOrder_; }
  void SetTabOrder(int tabOrder);

protected:
  using TControl::TControl;

private:
  int tabOrder_ = -1;
};

// A single-line edit box with no length limit.
class TEdit : public TWinControl {
public:
  TEdit(TForm& owner, int left, int top, int width, int height);

  std::string Text() const;
  void SetText(std::string_view text);
};

// A push button. A click, Space while it has the focus, or (as the form's default
// button) Enter anywhere in the form runs OnClick inside the application's error guard.
class TButton : public TWinControl {
public:
  TButton(TForm& owner, int left, int top, int width, int height);

  std::string Caption() const;
  void SetCaption(std::string_view caption);
  bool Default() const;
  void SetDefault(bool isDefault);

  TNotifyEvent OnClick;
};

// How a form is first shown.
enum class TShowState { Normal, Maximized, MinimizedNoActivate };

// A top-level window. Its client area has a fixed design size; when the window is made
// smaller than that, scroll bars appear. The background is the button-face colour.
class TForm : public TObject {
public:
  TForm();
  ~TForm() override;

  std::string Caption() const;
  void SetCaption(std::string_view caption);

  // The window's outer rectangle on the screen, frame included, as asked of the window
  // manager; the form is shown there, not centred.
  void SetBounds(int left, int top, int width, int height);
  // The size of the area the controls are laid out in.
  void SetClientSize(int width, int height);
  // The form's font: the first of the families that is installed, at a pixel height. On
  // Windows a family counts as installed at a height and weight only when the system
  // gives that face at that character height and weight, not a substitute; a bitmap face
  // has only some sizes.
  void SetFont(const std::vector<std::string>& families, int pixelHeight);

  TButton* DefaultButton() const { return defaultButton_; }

  void Show(TShowState state = TShowState::Normal);

  NativeHandle Native() const;
  NativeHandle ClientArea() const;

private:
  friend class TControl;
  friend class TWinControl;
  friend class TLabel;
  friend class TButton;
  class Window;

  void AddControl(TControl* control);
  void SetDefaultButton(TButton* button, bool isDefault);
  void UpdateTabOrder();
  void FocusFirstControl();
  bool ClickDefaultButton();

  std::unique_ptr<Window> window_;
  NativeHandle client_;
  std::vector<TControl*> controls_;  // in creation order
  TButton* defaultButton_ = nullptr;
};

// Runs an event handler so that no exception leaves it: what it throws goes to the
// application's error report, and event processing goes on.
void RunGuarded(const std::function<void()>& handler);

// The one application object of the process.
class TApplication {
public:
  // Uses the toolkit's application object when one exists already, otherwise creates it.
  TApplication(int& argc, char** argv);
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  // The hook for optional initialisation; none is installed.
  void Initialize();

  // Creates a form of class T, stores it in reference; the application owns it. The
  // first form created becomes the main form.
  template <class T>
  void CreateForm(T*& reference) {
    auto form = std::make_unique<T>();
    reference = form.get();
    AdoptForm(std::move(form));
  }

  // Shows the main form in the start-up show state and runs the event loop until the
  // main form closes; then frees the forms.
  void Run();

  TForm* MainForm() const { return mainForm_; }

  std::string Title() const { return title_; }
  void SetTitle(std::string_view title);
  // Sets the window icon of every form from the named resource of the program.
  void SetIcon(std::string_view resourceName);
  // The full path of the running executable.
  std::string ExeName() const;

  // The error report: releases the mouse capture, drops EAbort silently, shows any other
  // error in a modal box owned by the main form.
  void HandleException(std::exception_ptr error);
  // The error box: the message with its full stop, the title as caption, OK only and the
  // stop icon.
  void ShowException(std::string_view message);

  // Runs, inside the guard, when the toolkit announces changed regional settings.
  std::function<void()> OnSettingChange;

private:
  class Impl;
  void AdoptForm(std::unique_ptr<TForm> form);

  std::unique_ptr<Impl> impl_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
  std::string title_;
};

// The process's application object; set while a TApplication exists.
extern TApplication* Application;

// Windows show-command values a launcher may pass.
inline constexpr int SW_SHOWMAXIMIZED = 3;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWDEFAULT = 10;

// The name of the environment variable the start-up show command is read from on Linux,
// so a launcher or desktop entry can set it without giving the program an argument.
inline constexpr const char* kShowCommandVariable = "HELIOPOS_SHOW_COMMAND";

// The start-up show command. On Linux: the decimal number in HELIOPOS_SHOW_COMMAND, or
// SW_SHOWDEFAULT when it is absent or not a whole number. On Windows: the show command of
// the process's start-up information (GetStartupInfoW, as "start /max" or a shortcut set
// it), or SW_SHOWDEFAULT when the starter gave none.
int StartupShowCommand();

// 3 maximised, 7 minimised without activation, anything else normal.
TShowState ShowStateForCommand(int showCommand);

// Whether the toolkit has anything to show windows on: a display named in DISPLAY or
// WAYLAND_DISPLAY, or a platform chosen with QT_QPA_PLATFORM. Always on Windows.
bool DisplayAvailable();

// The text in lower case, by the toolkit's Unicode rules (CharLowerBuffW on Windows).
std::string LowerCase(std::string_view text);

}  // namespace forms
