// Scrolling the form's client area: scroll bars appear when the window is smaller than
// the layout, and the controls move with them.

#include "forms/win32/Backend.h"

#include <algorithm>

namespace forms {

namespace {

constexpr int kScrollLine = 8;  // pixels per arrow click of a scroll bar

}  // namespace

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

}  // namespace forms
