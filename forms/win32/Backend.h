#pragma once
// What the Win32 sources of the form layer share: text conversion, the form's window
// with its fonts and scaling, and the application's hidden window. Internal to forms/.

#include "forms/Backend.h"
#include "forms/Forms.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>  // after Forms.h: its SW_ constants would meet windows.h's macros

#include <string>
#include <string_view>
#include <vector>

#include "win32/Utf16.h"

namespace forms::win32 {

// UTF-8 to UTF-16 and back; invalid UTF-8 becomes U+FFFD.
using heliopos::win32::Narrow;
using heliopos::win32::Widen;

// The text of a window, as UTF-8.
std::string WindowText(HWND window);

// The hidden application window: the owner of every form and error box, and the window
// of the taskbar button, so the button shows the application title while the main form
// keeps its own caption. Null before the application object exists.
HWND ApplicationWindow();

// The design density the layout is given in, and its text height.
inline constexpr int kDesignDpi = 96;
inline constexpr int kDesignTextHeight = 13;

}  // namespace forms::win32

namespace forms {

// The form's top-level window: the window procedure with one function per message, the
// fonts of the form and of its controls, the scroll position and the form scaling.
class TForm::Window {
public:
  explicit Window(TForm& form);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  HWND Handle() const { return hwnd_; }

  // The font of a control: the form's family and height unless overridden. 0 as height
  // means the form's. Created once per height and weight, freed with the window.
  HFONT Font(int designHeight, bool bold);
  // Sets the form's font: families in order of preference, character height in design
  // pixels. Fixes the scale of every position and size given afterwards.
  void SetFont(const std::vector<std::string>& families, int designHeight);

  // Design pixels to screen pixels: unchanged at 96 dpi; at other densities by the ratio
  // of the scaled form font's text height to the design text height 13.
  int Scale(int designPixels) const;
  // The position a control's client coordinates stand for, scrolling undone.
  POINT ScrollOffset() const { return {scrollX_, scrollY_}; }

  void SetClientDesignSize(int width, int height);
  // The outer size in design pixels; applied again when the font changes the scale.
  void SetOuterDesignSize(int width, int height);
  void SetDefaultButtonId(int id) { defaultId_ = id; }

private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  void OnActivate(WPARAM wParam);
  void OnSetFocus();
  void OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnControlColor(HDC dc);
  void OnSize(UINT kind);
  void OnScroll(int bar, WORD request);
  LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
  void OnDestroy();

  void UpdateScrollBars();
  void ScrollTo(int x, int y);

  struct FontEntry {
    int height;  // screen pixels
    bool bold;
    HFONT font;
  };
  // The first family that gives this character height and weight as they are asked
  // for; else the first that gives the height; else the first family at all.
  HFONT CreateMatchingFont(int height, bool bold) const;

  TForm& form_;
  HWND hwnd_ = nullptr;
  std::vector<std::wstring> families_;
  int fontHeight_ = 8;  // design pixels
  int dpi_ = win32::kDesignDpi;
  int textHeight_ = win32::kDesignTextHeight;  // of the scaled form font, screen pixels
  std::vector<FontEntry> fonts_;
  int clientWidth_ = 0;  // screen pixels
  int clientHeight_ = 0;
  SIZE designOuter_ = {0, 0};  // design pixels; 0 until set
  SIZE designClient_ = {0, 0};
  int scrollX_ = 0;
  int scrollY_ = 0;
  int defaultId_ = 0;
  HWND savedFocus_ = nullptr;
};

}  // namespace forms
