#pragma once
// The heliopos-measure window: the image view with its tools, the side panel (disc,
// orientation, time, reduction, uncertainty, grid, display stretch), the spot table and
// the status bar's read-out of b, l and CMD under the cursor. Every edit goes through the
// session (measure/core), which solves it once; the window only shows what it holds.
//
// The window's work lies in one source per idea: MainWindow.cpp (the layout and the
// refresh), WindowMenus.cpp (menus and tool bar from the core's commands),
// WindowCommands.cpp (each command run by its number), StatusLine.cpp, SidePanel.cpp, PanelSession.cpp (panel <-> session),
// WindowTexts.cpp, DocumentState.cpp (open, save, unsaved work), AnnotatedImage.cpp,
// FindDisc.cpp, FindSpots.cpp, DayPanel.cpp, GroupPanel.cpp (the groups and their
// edits), RegionFile.cpp (NOAA's regions) and TemplateDialog.cpp.

#include <QImage>
#include <QMainWindow>

#include <optional>

#include "measure/core/document/Document.h"
#include "measure/core/present/Commands.h"
#include "measure/core/season/FolderSeason.h"
#include "measure/core/session/Session.h"
#include "observing/photo/SpotFinder.h"
#include "measure/qt/SolarImage.h"

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QSlider;
class QTableWidget;
class QTabWidget;

namespace heliopos::measure {

class TMeasureView;
class TSpotTableWidget;

class TMainWindow : public QMainWindow, private TCommandWindow {
  Q_OBJECT
public:
  explicit TMainWindow(QWidget* parent = nullptr);
  ~TMainWindow() override;

  // Opens an image or a saved measurement by its name; on failure shows the reason in a
  // message box and returns false.
  bool OpenFile(const QString& fileName);
  bool OpenImage(const QString& fileName);
  bool OpenMeasurementFile(const QString& fileName);
  // Saves the table and its sidecar; false (after a message box) when it cannot.
  bool SaveMeasurementTo(const QString& tableFileName);
  bool ExportCsvTo(const QString& fileName);
  bool ExportAnnotatedImageTo(const QString& fileName);

  const TMeasurement& Measurement() const { return session_.Measurement(); }
  TSession& Session() { return session_; }
  TMeasureView* View() const { return view_; }
  TSpotTableWidget* Table() const { return table_; }

  // The action of a command of the core's table (menus and tool bar), or null.
  QAction* CommandAction(TCommandId id) const;
  // Runs a command of the table, as choosing it in a menu does.
  void RunCommand(TCommandId id);

  // The annotated picture: the image, the grid, the spots and the legend.
  QImage AnnotatedImage() const;

  // Asks Save / Discard / Cancel when there is unsaved work; true to go on.
  bool MaybeSave();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  // MainWindow.cpp
  void Refresh();
  void ShowError(const QString& text);
  // WindowMenus.cpp
  void BuildMenus();
  void ShowCommandStates();
  // WindowCommands.cpp: the window's part of the commands
  void MonthlyReportDialog() override;
  void QuitProgram() override;
  void ZoomView(TCommandId command) override;
  void ChooseTool(TTool tool) override;
  void ToggleSpotMask() override;
  void ToggleFlattened() override;
  void NorthFromSecondImageDialog() override;
  void AboutDialog() override;
  // StatusLine.cpp
  void BuildStatusLine();
  void ShowCursorPosition(double x, double y);
  void ShowZoom(double zoom);
  // SidePanel.cpp
  QWidget* BuildPanel();
  // PanelSession.cpp
  void ConnectPanel();
  void ShowSessionInPanel();
  void ApplyPanelToSession();
  // WindowTexts.cpp
  void ShowTexts();
  // DocumentState.cpp
  void OpenImageDialog() override;
  void OpenMeasurementDialog() override;
  void NewMeasurement() override;
  bool SaveMeasurementDialog(bool askName) override;
  void ExportCsvDialog() override;
  void ExportImageDialog() override;
  // File > Open the rotation's map...: the synoptic chart of the folder's measurements.
  void OpenRotationMap() override;
  void UpdatePicture(bool fit);
  // Runs a flow of the document, each of its asks shown as below; its result.
  bool Run(TFlow flow);
  TReply Ask(const TAsk& ask);
  static std::unique_ptr<TPreferences> SettingsPreferences();
  QString TableFileName() const;
  // FindDisc.cpp
  void FindDisc() override;
  // FindSpots.cpp
public:
  // Finds the spots on the image with the thresholds, shows the mask and puts the spots
  // in the table (one undo step); false with a message when the disc is not known.
  bool FindSpotsWith(const TSpotThresholds& thresholds);
  // Says why Find spots does not run on the image's channel (EUV, Hα, a magnetogram...)
  // and returns true; false on white light and a continuum.
  bool RefusedChannel();
  // Merges the selected spot with the spot nearest to it.
  void MergeSelectedWithNearest();
private:
  void FindSpotsDialog() override;
  void ForgetSpotSearch();
  // DayPanel.cpp
  QWidget* BuildDayPanel();
  void ShowDayPanel();
  // GroupPanel.cpp
public:
  QTableWidget* GroupList() const { return groupList_; }
  // The grouping thresholds, remembered for the next start.
  void SetGroupingThresholds(const TGroupingSettings& grouping);
  void AcceptSuggestedGroups() override;
  void MergeSelectedGroups() override;
  void SplitSelectedSpots() override;
  void SplitSelectedGroupAsSuggested() override;
  // RegionFile.cpp: reads a Solar Region Summary for the image; false after a message.
  bool OpenRegionsFrom(const QString& fileName);
  // A refusal of the session's as the window says it.
  static QString RefusalText(TMeasureError refusal);
private:
  QWidget* BuildGroupPanel();
  void ShowGroups();
  std::vector<std::string> SelectedGroups() const;
  bool Refused(TMeasureError refusal);
  void GroupingSettingsDialog() override;
  void OpenRegionsDialog() override;
  // TemplateDialog.cpp
  void TemplateDialog() override;

  TDocument document_{SettingsPreferences()};
  TSession& session_ = document_.Session();
  std::optional<TSolarImage> image_;
  std::optional<TSolarImage> readImage_;  // read by a flow, shown once the flow takes it
  std::optional<TSpotSearch> spotSearch_;  // the last Find spots on this image
  TSpotThresholds thresholds_;
  QAction* showMask_ = nullptr;
  // View > Flatten limb darkening: shown instead of the image while checked, made once per
  // image (forgotten when another opens).
  bool flattened_ = false;
  QImage flatPicture_;
  bool updatingPanel_ = false;
  TStretchSetting shownStretch_;

  TMeasureView* view_ = nullptr;
  TSpotTableWidget* table_ = nullptr;
  QActionGroup* tools_ = nullptr;
  std::vector<std::pair<TCommandId, QAction*>> commandActions_;
  QLabel* fitLabel_ = nullptr;
  QComboBox* orientationSource_ = nullptr;
  QDoubleSpinBox* northAngle_ = nullptr;
  QCheckBox* mirrored_ = nullptr;
  QLabel* northLabel_ = nullptr;
  QFormLayout* northLayout_ = nullptr;
  QLineEdit* site_ = nullptr;            // north from the site: LAT, LON, HEIGHT
  QDoubleSpinBox* cameraAngle_ = nullptr;
  QLineEdit* time_ = nullptr;
  QLabel* timeMessage_ = nullptr;
  QLineEdit* overrideP_ = nullptr;
  QLineEdit* overrideB0_ = nullptr;
  QLineEdit* overrideL0_ = nullptr;
  QLabel* sunLabel_ = nullptr;
  QComboBox* reduction_ = nullptr;
  QDoubleSpinBox* clickSigma_ = nullptr;
  QLineEdit* drawingDiameter_ = nullptr;
  QCheckBox* gridVisible_ = nullptr;
  QComboBox* gridStep_ = nullptr;
  QCheckBox* carringtonLabels_ = nullptr;
  QSlider* gridOpacity_ = nullptr;
  QComboBox* stretchCurve_ = nullptr;
  QDoubleSpinBox* lowPercentile_ = nullptr;
  QDoubleSpinBox* highPercentile_ = nullptr;
  QWidget* stretchBox_ = nullptr;
  QLabel* cursorLabel_ = nullptr;
  QLabel* hintLabel_ = nullptr;
  QLabel* zoomLabel_ = nullptr;
  QComboBox* seeing_ = nullptr;
  QLineEdit* transparency_ = nullptr;
  QLineEdit* observerCode_ = nullptr;
  QComboBox* quality_ = nullptr;
  QLabel* dayNumbers_ = nullptr;
  QTableWidget* groupList_ = nullptr;
  QTabWidget* bottomTabs_ = nullptr;
  bool updatingGroups_ = false;
};

}  // namespace heliopos::measure
