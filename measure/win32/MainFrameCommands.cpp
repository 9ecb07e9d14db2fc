// Each command of the core's table run by its number, from the menus, the tool bar, the
// keys and the panel's Find buttons; and the notifications of the lists and tabs.
#include <cstring>

#include "measure/core/image/FlattenImage.h"
#include "measure/win32/FileDialogs.h"
#include "measure/win32/ImageSearches.h"
#include "measure/win32/PictureFiles.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/MonthReportDialog.h"
#include "measure/core/file/SessionFile.h"
#include "measure/win32/TemplateDialog.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

void TMainFrame::OnCommand(int id, int code, HWND control) {
  // A search running (or a dialog open) keeps the window disabled: no command reaches it.
  if (!IsWindowEnabled(window_)) return;
  if (control && panel_ && panel_->OnCommand(id, code, control)) return;
  // The panel's Find buttons are the Tools menu's commands.
  if (id == kFindDisc) id = static_cast<int>(TCommandId::FindDisc);
  if (id == kFindSpots) id = static_cast<int>(TCommandId::FindSpots);
  // A command greyed in the menu is not run from its key or button either.
  if (!FindCommand(id)) return;
  if (!CommandStateOf(static_cast<TCommandId>(id), session_, {hasImage_, spotMaskShown_, view_->Tools().Tool(), flattened_})
           .enabled) {
    return;
  }
  RunCommand(static_cast<TCommandId>(id), session_, *this);
}

void TMainFrame::TemplateDialog() { ShowTemplateDialog(window_, session_.Measurement().timeText); }

// The month of the measurement open, when it is saved: its folder holds the others.
void TMainFrame::MonthlyReportDialog() {
  ShowMonthReportDialog(window_, TableFile().empty() ? std::string() : FolderOf(Narrow(TableFile())));
}

void TMainFrame::QuitProgram() { PostMessageW(window_, WM_CLOSE, 0, 0); }

void TMainFrame::ZoomView(TCommandId command) { view_->RunZoomCommand(command); }

void TMainFrame::ToggleSpotMask() {
  spotMaskShown_ = !spotMaskShown_;
  ShowSpotMask();
  ShowCommandStates();
}

// The flattened picture is made the first time it is asked for: from a FITS image's
// values, or from a photograph's grey; an image without a disc the search can trust says
// why and stays as it is.
void TMainFrame::ToggleFlattened() {
  flattened_ = !flattened_ && hasImage_;
  if (flattened_ && !flatPicture_) {
    try {
      TBusyCursor busy;
      const TPixelImage luminance =
          image_.values ? TPixelImage{}
                        : TPixelImage::FromValues(static_cast<int>(image_.picture.width),
                                                  static_cast<int>(image_.picture.height), LuminanceOf(image_.picture));
      const TFlattenedImage flat = FlattenImage(image_.values ? *image_.values : luminance);
      const std::vector<std::uint32_t> pixels = FlattenedPicturePixels(flat);
      auto picture = std::make_shared<TPicture>();
      picture->width = image_.picture.width;
      picture->height = image_.picture.height;
      // 0xFFRRGGBB as little-endian bytes is the BGRA the view draws.
      picture->pixels.resize(pixels.size() * 4);
      std::memcpy(picture->pixels.data(), pixels.data(), picture->pixels.size());
      flatPicture_ = std::move(picture);
      ShowMessage(Widen(ProfileText(flat.profile)));
    } catch (const Exception& error) {
      flattened_ = false;
      ShowError(error.Message());
    }
  }
  view_->ReplacePicture(flattened_ && flatPicture_ ? flatPicture_ : picture_);
  ShowCommandStates();
}

void TMainFrame::ChooseTool(TTool tool) {
  view_->Tools().SetTool(tool);
  ShowCommandStates();
  ShowMessage(Tr(view_->Tools().Hint()));
}

void TMainFrame::AboutDialog() {
  // The version line is the same in every language, as --version prints it.
  MessageBoxW(window_, (L"heliopos-measure " HELIOPOS_VERSION L"\n\n" + Shown(AboutText())).c_str(),
              Shown(AboutTitle()).c_str(), MB_OK | MB_ICONINFORMATION);
}

LRESULT TMainFrame::OnNotify(NMHDR* header) {
  if (header->code == TTN_GETDISPINFOW &&
      header->hwndFrom == reinterpret_cast<HWND>(SendMessageW(toolbar_, TB_GETTOOLTIPS, 0, 0))) {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    info->lpszText = const_cast<wchar_t*>(ToolTip(static_cast<int>(header->idFrom)));
    return 0;
  }
  if (header->idFrom == kSpotList) return spots_->OnNotify(header);
  if (header->idFrom == kGroupList) {
    TMeasureError refusal = TMeasureError::None;
    const LRESULT result = groups_->OnNotify(header, &refusal);
    if (refusal != TMeasureError::None) PostMessageW(window_, WM_APP, static_cast<WPARAM>(refusal), 0);
    if (header->code == LVN_ITEMCHANGED) {
      const std::wstring note = groups_->SelectedNote();
      if (!note.empty()) ShowMessage(note);
    }
    return result;
  }
  if (header->idFrom == kBottomTabs && header->code == TCN_SELCHANGE) {
    ShowBottomPage(TabCtrl_GetCurSel(bottomTabs_));
    return 0;
  }
  LRESULT result = 0;
  if (panel_ && panel_->OnNotify(header, &result)) return result;
  return 0;
}

}  // namespace heliopos::measure::win32
