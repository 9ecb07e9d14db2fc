// The form's fonts and the form scaling: the first installed family that gives the asked
// height and weight, one font per height and weight, and design pixels scaled by the
// form font's text height at densities other than 96 dpi.

#include "forms/win32/Backend.h"

namespace forms {

namespace {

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

}  // namespace forms
