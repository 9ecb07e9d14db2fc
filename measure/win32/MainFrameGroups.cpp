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

void TMainFrame::Refused(TMeasureError refusal) {
  if (refusal != TMeasureError::None) ShowError(Narrow(Shown(RefusalText(refusal))));
}

// NOAA's regions for the image: the document's flow, shown by the window.
void TMainFrame::OpenRegionsDialog() { Run(OpenRegions(document_)); }

void TMainFrame::AcceptSuggestedGroups() { Run(SuggestGroups(session_)); }

void TMainFrame::MergeSelectedGroups() { Run(MergeGroups(session_, groups_->SelectedGroups())); }

void TMainFrame::SplitSelectedSpots() { Run(SplitSpots(session_, spots_->SelectedSpots())); }

void TMainFrame::SplitSelectedGroupAsSuggested() { Run(measure::SplitGroupAsSuggested(session_, groups_->SelectedGroups())); }

void TMainFrame::GroupingSettingsDialog() {
  TGroupingSettings settings = session_.GroupingSettings();
  if (AskGroupingThresholds(window_, &settings)) session_.SetGroupingSettings(settings);
}

}  // namespace heliopos::measure::win32
