#pragma once
// The main window's class, shared by the sources that each own one of its ideas, as the
// Linux window is split:
//   MainFrame.cpp          the window, its message loop, its layout and the refresh
//   MainFrameMenus.cpp     the menu bar, the tool bar and the keys, from the core's commands
//   MainFrameCommands.cpp  each command run by its number; the lists' notifications
//   MainFrameFiles.cpp     opening, saving, exporting, never losing work unasked
//   MainFrameRotationMap.cpp  File > Open the rotation's map...
//   MainFrameGroups.cpp    NOAA's regions and the group commands
//   MainFrameSearches.cpp  Find disc, Find spots and the spot mask painted over the image
//   MainFrameStatus.cpp    the status bar's read-outs and messages, the title

#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <memory>
#include <string>
#include <vector>

#include "measure/core/document/Document.h"
#include "measure/core/errors/MeasureError.h"
#include "measure/core/photo/FoundSpots.h"
#include "measure/core/present/Commands.h"
#include "measure/core/season/FolderSeason.h"
#include "measure/core/session/Session.h"
#include "measure/win32/GroupList.h"
#include "measure/win32/ImageView.h"
#include "measure/win32/PictureFiles.h"
#include "measure/win32/Settings.h"
#include "measure/win32/SpotList.h"
#include "measure/win32/panel/SidePanel.h"

namespace heliopos::measure::win32 {

// The child windows' ids; the commands' ids are the core's (TCommandId).
enum TChildId : int { kView = 200, kStatus, kToolBar, kSpotList, kGroupList, kBottomTabs };

// The status bar's parts: the hint and the window's messages, the read-out under the
// pointer, the zoom.
enum TStatusPart : int { kMessagePart = 0, kReadoutPart = 1, kZoomPart = 2 };

class TMainFrame : private TCommandWindow {
public:
  TMainFrame(HINSTANCE instance, int show, const std::string& file);
  ~TMainFrame();
  int Run();

private:
  // MainFrame.cpp
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
  LRESULT Handle(UINT message, WPARAM w, LPARAM l);
  void OnCreate();
  void OnSize();
  void OnDpiChanged(const RECT* suggested);
  void Layout();
  void SessionChanged();
  void ShowPicture();

  // MainFrameMenus.cpp
  void BuildKeys();
  void BuildToolBar();
  void ShowCommandStates();
  // The tool bar's tip of a command, kept until the next is asked.
  const wchar_t* ToolTip(int id);

  // MainFrameCommands.cpp: a chosen command runs in the core (RunCommand), which calls
  // back the window's part here and in the files below.
  void OnCommand(int id, int code, HWND control);
  LRESULT OnNotify(NMHDR* header);
  void ChooseTool(TTool tool) override;
  void TemplateDialog() override;
  void MonthlyReportDialog() override;
  void QuitProgram() override;
  void ZoomView(TCommandId command) override;
  void ToggleSpotMask() override;
  void ToggleFlattened() override;
  void NorthFromSecondImageDialog() override;
  void AboutDialog() override;

  // MainFrameFiles.cpp
  bool ConfirmDiscard();
  bool OnClose();
  void OnDropFiles(HDROP drop);
  void OpenFile(const std::wstring& fileName);
  void OpenImageDialog() override;
  void OpenMeasurementDialog() override;
  // Runs a flow of the document, each of its asks shown as below; its result.
  bool Run(TFlow flow);
  TReply Ask(const TAsk& ask);
  std::wstring TableFile() const;  // the document's table, once saved or opened
  void NewMeasurement() override;
  bool SaveMeasurementDialog(bool askName) override;
  void ExportCsvDialog() override;
  void ExportImageDialog() override;
  void ShowError(const std::string& message);
  void RememberFolder(const std::wstring& fileName);

  // MainFrameRotationMap.cpp
  void OpenRotationMap() override;

  // MainFrameGroups.cpp
  void OpenRegionsDialog() override;
  void AcceptSuggestedGroups() override;
  void MergeSelectedGroups() override;
  void SplitSelectedSpots() override;
  void SplitSelectedGroupAsSuggested() override;
  void GroupingSettingsDialog() override;
  // A refusal of the session's (a list's edit, the view's outline), in its words.
  void Refused(TMeasureError refusal);
  void ShowBottomPage(int page);

  // MainFrameSearches.cpp
  void FindDisc() override;
  void FindSpotsDialog() override;
  void ForgetSpotSearch();
  void ShowSpotMask();

  // MainFrameStatus.cpp
  void ShowStatusReadout(bool inside, TImagePoint point);
  void ShowZoom(double zoom);
  void ShowMessage(const std::wstring& text);
  void UpdateTitle();

  HINSTANCE instance_;
  int show_;
  std::string initialFile_;
  HWND window_ = nullptr;
  HWND toolbar_ = nullptr;
  HWND status_ = nullptr;
  HFONT font_ = nullptr;
  int dpi_ = 96;  // the dpi the layout and the lists' columns are scaled for
  HACCEL commandKeys_ = nullptr;
  HACCEL toolKeys_ = nullptr;
  TDocument document_{RegistryPreferences()};
  TSession& session_ = document_.Session();
  std::unique_ptr<TSidePanel> panel_;
  std::unique_ptr<TImageView> view_;
  std::unique_ptr<TSpotList> spots_;
  std::unique_ptr<TGroupList> groups_;
  HWND bottomTabs_ = nullptr;
  std::vector<std::wstring> toolBarTexts_;  // the tool bar's button texts, alive as long as it
  std::wstring toolTip_;
  std::shared_ptr<const TPicture> picture_;
  TPictureFile image_;  // the image shown, with a FITS image's values for the stretch and searches
  TPictureFile readImage_;  // read by a flow, shown once the flow takes it
  bool hasImage_ = false;
  TStretchSetting shownStretch_;
  std::shared_ptr<const TSpotSearch> spotSearch_;
  bool spotMaskShown_ = true;  // Tools > Show spot mask
  // View > Flatten limb darkening: shown instead of the image while checked, made once per
  // image (forgotten when another opens).
  bool flattened_ = false;
  std::shared_ptr<const TPicture> flatPicture_;
  HWND lastFocus_ = nullptr;
  ULONG_PTR gdiplusToken_ = 0;
};

}  // namespace heliopos::measure::win32
