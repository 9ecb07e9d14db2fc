// The controls of the form layer over the Windows API: STATIC, EDIT and BUTTON child
// windows of the form. Each window carries its control object in GWLP_USERDATA, so the
// form's window procedure finds the button a WM_COMMAND comes from.

#include "forms/win32/Backend.h"

namespace forms {

namespace {

int g_nextControlId = 100;  // dialog control ids; DM_GETDEFID names the default by its id

HWND CreateChild(const TForm& owner, const wchar_t* windowClass, DWORD style, DWORD exStyle) {
  return CreateWindowExW(exStyle, windowClass, L"", WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0,
                         owner.ClientArea(),
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(g_nextControlId++)),
                         GetModuleHandleW(nullptr), nullptr);
}

HFONT FontOf(HWND window) {
  return reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0));
}

}  // namespace

// ---- TControl ----------------------------------------------------------------------

TControl::TControl(TForm& owner, NativeHandle widget, int left, int top, int width, int height)
    : owner_(owner), widget_(widget) {
  SetWindowLongPtrW(widget_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ApplyFontOverrides();
  SetBounds(left, top, width, height);
  owner_.AddControl(this);
}

namespace {

// The control's rectangle in the form's layout: client coordinates with scrolling undone.
RECT LayoutRect(HWND control, POINT scrollOffset) {
  RECT rect;
  GetWindowRect(control, &rect);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&rect), 2);
  OffsetRect(&rect, scrollOffset.x, scrollOffset.y);
  return rect;
}

}  // namespace

int TControl::Left() const { return LayoutRect(widget_, owner_.window_->ScrollOffset()).left; }
int TControl::Top() const { return LayoutRect(widget_, owner_.window_->ScrollOffset()).top; }
int TControl::Width() const {
  const RECT rect = LayoutRect(widget_, owner_.window_->ScrollOffset());
  return rect.right - rect.left;
}
int TControl::Height() const {
  const RECT rect = LayoutRect(widget_, owner_.window_->ScrollOffset());
  return rect.bottom - rect.top;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  TForm::Window& window = *owner_.window_;
  const POINT offset = window.ScrollOffset();
  MoveWindow(widget_, window.Scale(left) - offset.x, window.Scale(top) - offset.y,
             window.Scale(width), window.Scale(height), TRUE);
  if (auto* label = dynamic_cast<TLabel*>(this)) label->AdjustSize();
}

void TControl::ApplyFontOverrides() {
  SendMessageW(widget_, WM_SETFONT,
               reinterpret_cast<WPARAM>(owner_.window_->Font(fontHeight_, fontBold_)), TRUE);
  if (auto* label = dynamic_cast<TLabel*>(this)) label->AdjustSize();
}

// ---- TLabel ------------------------------------------------------------------------

TLabel::TLabel(TForm& owner, int left, int top, int width, int height)
    : TControl(owner, CreateChild(owner, L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0), left,
               top, width, height) {}

std::string TLabel::Caption() const { return win32::WindowText(Native()); }

void TLabel::SetCaption(std::string_view caption) {
  SetWindowTextW(Native(), win32::Widen(caption).c_str());
  AdjustSize();
}

// The screen reader's name comes from the z-order: the form keeps this label right
// before the control it names.
void TLabel::SetFocusControl(TWinControl* control) {
  focusControl_ = control;
  Owner().UpdateTabOrder();
}

void TLabel::NameFocusControl() {}

// SS_LEFT breaks lines at spaces; SS_LEFTNOWORDWRAP keeps one line.
void TLabel::SetWordWrap(bool wrap) {
  LONG_PTR style = GetWindowLongPtrW(Native(), GWL_STYLE) & ~static_cast<LONG_PTR>(SS_TYPEMASK);
  style |= wrap ? SS_LEFT : SS_LEFTNOWORDWRAP;
  SetWindowLongPtrW(Native(), GWL_STYLE, style);
  AdjustSize();
}

// A label is as wide as its caption and one line high; a wrapped one keeps its width
// and is as high as its lines. Measured as the static control draws: DrawTextW.
void TLabel::AdjustSize() {
  HWND window = Native();
  const bool wrap = (GetWindowLongPtrW(window, GWL_STYLE) & SS_TYPEMASK) == SS_LEFT;
  RECT placed;
  GetWindowRect(window, &placed);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&placed), 2);

  const int length = GetWindowTextLengthW(window);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));

  HDC dc = GetDC(window);
  HGDIOBJ old = SelectObject(dc, FontOf(window));
  RECT measured = {0, 0, wrap ? placed.right - placed.left : 0, 0};
  UINT format = DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS | (wrap ? DT_WORDBREAK : DT_SINGLELINE);
  if (text.empty()) {
    // An empty caption still takes one line, as VCL's labels do.
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    measured.bottom = tm.tmHeight;
  } else {
    DrawTextW(dc, text.c_str(), length, &measured, format);
  }
  SelectObject(dc, old);
  ReleaseDC(window, dc);

  const int width = wrap ? placed.right - placed.left : measured.right - measured.left;
  SetWindowPos(window, nullptr, 0, 0, width, measured.bottom - measured.top,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, TRUE);
}

// ---- TEdit -------------------------------------------------------------------------

TEdit::TEdit(TForm& owner, int left, int top, int width, int height)
    : TWinControl(owner,
                  CreateChild(owner, L"EDIT", WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                              WS_EX_CLIENTEDGE),
                  left, top, width, height) {
  // 0 lifts the default limit of 32767 characters to the largest the control holds.
  SendMessageW(Native(), EM_SETLIMITTEXT, 0, 0);
}

std::string TEdit::Text() const { return win32::WindowText(Native()); }

void TEdit::SetText(std::string_view text) {
  SetWindowTextW(Native(), win32::Widen(text).c_str());
}

// ---- TButton -----------------------------------------------------------------------

TButton::TButton(TForm& owner, int left, int top, int width, int height)
    : TWinControl(owner, CreateChild(owner, L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0), left,
                  top, width, height) {}

std::string TButton::Caption() const { return win32::WindowText(Native()); }

void TButton::SetCaption(std::string_view caption) {
  SetWindowTextW(Native(), win32::Widen(caption).c_str());
}

bool TButton::Default() const { return Owner().DefaultButton() == this; }

// Drawn with the heavier frame of the default button, as a dialog draws it.
void TButton::SetDefault(bool isDefault) {
  Owner().SetDefaultButton(this, isDefault);
  SendMessageW(Native(), BM_SETSTYLE, isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

}  // namespace forms
