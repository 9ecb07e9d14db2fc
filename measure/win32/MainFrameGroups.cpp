// NOAA's regions for the image and the observer's groups: suggested, merged, split, each
// one undo step; a refusal told in the session's words.
#include "files/SafeFile.h"
#include "measure/core/day/NoaaRegions.h"
#include "measure/core/document/GroupCommands.h"
#include "measure/win32/FileDialogs.h"
#include "measure/win32/GroupingDialog.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/Settings.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

void TMainFrame::ShowBottomPage(int page) {
  TabCtrl_SetCurSel(bottomTabs_, page);
  ShowWindow(spots_->Window(), page == 0 ? SW_SHOW : SW_HIDE);
  ShowWindow(groups_->Window(), page == 1 ? SW_SHOW : SW_HIDE);
}

// NOAA's regions for the image: a Solar Region Summary opened, its regions drawn on the
// disc at the image's time and matched to the groups; a bad file costs nothing.
void TMainFrame::OpenRegionsDialog() {
  const std::wstring file = AskFileToOpen(window_, Tr("Open NOAA regions"),
                                          {{Tr("Solar Region Summaries"), L"*SRS.txt;*.txt"}, {Tr("All files"), L"*.*"}},
                                          ReadSettingText(L"RegionFolder"));
  if (file.empty()) return;
  TRegionFile regions;
  try {
    regions = ReadRegionFile(Narrow(file));
  } catch (const Exception& error) {
    ShowError(error.Message());
    return;
  }
  const std::size_t slash = file.find_last_of(L"\\/");
  if (slash != std::wstring::npos) WriteSettingText(L"RegionFolder", file.substr(0, slash));
  session_.SetRegions(Narrow(file), std::move(regions.regions));
  std::wstring message = Tr("NOAA regions of %1: %2 with spots",
                            {Widen(regions.issued), std::to_wstring(session_.Measurement().regions.size())});
  if (!regions.problems.empty()) message += Tr("; %1 lines not understood", {std::to_wstring(regions.problems.size())});
  const std::string dayWarning = RegionFileDayWarning(session_.Measurement());
  if (!dayWarning.empty()) {
    message += L"; " + Widen(dayWarning);
    MessageBoxW(window_, Widen(WithFullStop(dayWarning)).c_str(), Tr("Open NOAA regions").c_str(), MB_OK | MB_ICONWARNING);
  }
  ShowMessage(message);
}

void TMainFrame::Refused(TMeasureError refusal) {
  if (refusal != TMeasureError::None) ShowError(Narrow(Shown(RefusalText(refusal))));
}

void TMainFrame::AcceptSuggestedGroups() { Run(SuggestGroups(session_)); }

void TMainFrame::MergeSelectedGroups() { Run(MergeGroups(session_, groups_->SelectedGroups())); }

void TMainFrame::SplitSelectedSpots() { Run(SplitSpots(session_, spots_->SelectedSpots())); }

void TMainFrame::SplitSelectedGroupAsSuggested() { Run(measure::SplitGroupAsSuggested(session_, groups_->SelectedGroups())); }

void TMainFrame::GroupingSettingsDialog() {
  TGroupingSettings settings = session_.GroupingSettings();
  if (AskGroupingThresholds(window_, &settings)) session_.SetGroupingSettings(settings);
}

}  // namespace heliopos::measure::win32
