// Find disc and Find spots on the image, and the spot search's mask painted over it.
#include <cstring>
#include <span>
#include <vector>

#include "files/SafeFile.h"
#include "measure/core/photo/FoundSpots.h"
#include "measure/core/present/PanelTexts.h"
#include "measure/core/present/PictureShown.h"
#include "measure/win32/ImageSearches.h"
#include "measure/core/present/SearchTexts.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

void TMainFrame::ForgetSpotSearch() {
  spotSearch_.reset();
  session_.clickedSpotArea = nullptr;
  view_->SetOverlay(nullptr);
}

// The spot search's mask over the image, while Tools > Show spot mask is checked, in the
// core's colours.
void TMainFrame::ShowSpotMask() {
  const bool shown = spotMaskShown_;
  const std::size_t count = std::size_t{image_.picture.width} * image_.picture.height;
  if (!shown || !spotSearch_ || spotSearch_->mask.size() != count) {
    view_->SetOverlay(nullptr);
    return;
  }
  auto mask = std::make_shared<TPicture>();
  mask->width = image_.picture.width;
  mask->height = image_.picture.height;
  // The core's premultiplied 0xAARRGGBB pixels are GDI+'s PARGB as they lie in memory.
  const std::vector<std::uint32_t> pixels = SpotMaskPixels(*spotSearch_, image_.picture.width, image_.picture.height);
  mask->pixels.resize(count * 4);
  std::memcpy(mask->pixels.data(), pixels.data(), count * 4);
  view_->SetOverlay(mask);
}

void TMainFrame::FindDisc() {
  if (!hasImage_) return;
  try {
    const std::wstring text = FindDiscOn(window_, image_, session_);
    ShowMessage(text);
  } catch (const Exception& error) {
    ShowError(error.Message());
  }
}

void TMainFrame::FindSpotsDialog() {
  if (!hasImage_) return;
  if (!DiscCircleOf(session_.Solution().fit)) {
    MessageBoxW(window_, Tr("Find spots needs the disc: Find disc, or click three or more points on the limb.").c_str(),
                L"heliopos-measure", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // An EUV image, a magnetogram...: the disc, the grid and north work, spots are not found.
  const std::span<const THeaderCard> cards =
      image_.values ? std::span<const THeaderCard>(image_.values->cards) : std::span<const THeaderCard>();
  if (const TSentence refusal = SpotChannelRefusalText(cards, ShownDecimalSeparator()); !refusal.empty()) {
    MessageBoxW(window_, Shown(refusal).c_str(), L"heliopos-measure", MB_OK | MB_ICONINFORMATION);
    return;
  }
  const TSpotThresholds thresholds = panel_->Thresholds();
  if (const TShownText refusal = SpotThresholdsRefusal(thresholds, ShownDecimalSeparator()); !refusal.Empty()) {
    ShowError(Narrow(Shown(refusal)));
    return;
  }
  try {
    std::shared_ptr<const TSpotSearch> search;
    const std::wstring text = FindSpotsOn(window_, image_, session_, thresholds, &search);
    spotSearch_ = search;
    const std::size_t width = image_.picture.width;
    // A spot clicked afterwards takes its area from the same search.
    session_.clickedSpotArea = [search, width](TImagePoint point) { return AreaAround(*search, width, point); };
    ShowMessage(text);
  } catch (const Exception& error) {
    ShowError(error.Message());
  }
  ShowSpotMask();
}


}  // namespace heliopos::measure::win32
