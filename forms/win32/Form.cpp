// TForm over the Windows API: a top-level window whose client area holds the controls
// directly, with the dialog manager's keyboard handling (see the message loop in
// Application.cpp), the default button and the tab order. Its window is in
// FormWindow.cpp, the scrolling in FormScrolling.cpp, the fonts and scaling in
// FormFonts.cpp.

#include "forms/win32/Backend.h"

#include <algorithm>

namespace forms {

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
