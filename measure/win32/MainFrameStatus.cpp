// The status bar: the tool's hint and the window's messages, the core's read-out under
// the pointer (position, the pixel's value, b, l and CMD) and the view's zoom, translated
// here; and the title with its modified mark.
#include <cmath>
#include <cstring>
#include <limits>

#include "measure/core/image/PixelImage.h"
#include "measure/core/present/StatusLine.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

namespace {

// The image's value under the pointer: a FITS image's own, a photograph's grey (as the
// searches read it), NaN off the image.
double PixelValue(const TPictureFile& image, bool hasImage, TImagePoint point) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  if (!hasImage) return none;
  const int x = static_cast<int>(std::floor(point.x)), y = static_cast<int>(std::floor(point.y));
  if (image.values) return image.values->Value(x, y);
  const TPicture& picture = image.picture;
  if (x < 0 || y < 0 || x >= static_cast<int>(picture.width) || y >= static_cast<int>(picture.height)) return none;
  std::uint32_t pixel = 0;
  std::memcpy(&pixel,
              picture.pixels.data() + 4 * (static_cast<std::size_t>(y) * picture.width + static_cast<std::size_t>(x)),
              sizeof pixel);
  return GreyOf(pixel);
}

}  // namespace

void TMainFrame::ShowMessage(const std::wstring& text) {
  SendMessageW(status_, SB_SETTEXTW, kMessagePart, reinterpret_cast<LPARAM>(text.c_str()));
}

void TMainFrame::ShowStatusReadout(bool inside, TImagePoint point) {
  std::wstring text;
  if (inside) {
    const double value = PixelValue(image_, hasImage_, point);
    text = Shown(PointerReadout(session_.Solution(), session_.Measurement(), point, value));
  }
  SendMessageW(status_, SB_SETTEXTW, kReadoutPart, reinterpret_cast<LPARAM>(text.c_str()));
  // An outline the area tool could not close says why; otherwise the tool's hint.
  const TMeasureError refusal = view_->Tools().OutlineRefusal();
  ShowMessage(refusal != TMeasureError::None ? Tr(MeasureErrorText(refusal)) : Tr(view_->Tools().Hint()));
}

void TMainFrame::ShowZoom(double zoom) {
  const std::wstring text = Shown(ZoomReadout(zoom));
  SendMessageW(status_, SB_SETTEXTW, kZoomPart, reinterpret_cast<LPARAM>(text.c_str()));
}

void TMainFrame::UpdateTitle() {
  std::wstring name = TableFile().empty() ? Tr("Measurement") : TableFile().substr(TableFile().find_last_of(L"\\/") + 1);
  if (TableFile().empty() && !session_.Measurement().imageFile.empty()) {
    const std::wstring image = Widen(session_.Measurement().imageFile);
    name = image.substr(image.find_last_of(L"\\/") + 1);
  }
  const std::wstring title = (session_.Modified() ? L"*" : L"") + name + L" - heliopos-measure";
  SetWindowTextW(window_, title.c_str());
}

}  // namespace heliopos::measure::win32
