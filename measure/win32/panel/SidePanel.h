#pragma once
// The side panel of heliopos-measure.exe: the disc, north, the Sun (time, P/B0/L0 typed
// over the ephemeris, reduction), the uncertainty, the grid, the display stretch and the
// spot search's thresholds; and the day's group beside the spot table (g f R, seeing,
// transparency, observer). Native controls, Tab through them, laid out at the window's
// dpi. Each field's change is one edit of the session, so one undo takes it back; the
// panel shows the session's state after every change (undo and redo included).
//
// The fields of each group are in their own source: DiscFields (disc and north),
// SunFields, ViewFields (uncertainty, grid, display), SpotSearchFields, DayFields.

#include <windows.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "measure/core/present/PanelFields.h"
#include "measure/core/session/Session.h"
#include "measure/win32/panel/PanelLayout.h"
#include "measure/win32/panel/PanelWindow.h"
#include "observing/photo/SpotFinder.h"

namespace heliopos::measure::win32 {

// The panel's control ids. The time field keeps 320, which the window test uses; the
// buttons that run a search are the frame's commands.
enum TPanelId : int {
  kTimeEdit = 320,
  kDiscGroup = 330, kFitText, kFindDisc, kClearLimb,
  kNorthGroup, kFromLabel, kNorthSource, kAngleLabel, kNorthAngle, kMirrored, kNorthText,
  kSunGroup, kTimeLabel, kTimeMessage, kPLabel, kOverrideP, kB0Label, kOverrideB0, kL0Label, kOverrideL0, kSunText,
  kReductionLabel, kReduction,
  kErrorGroup, kSigmaLabel, kClickSigma, kSigmaSpin, kDiameterLabel, kDrawingDiameter,
  kGridGroup, kGridVisible, kCarrington, kStepLabel, kGridStep, kOpacityLabel, kGridOpacity,
  kStretchGroup, kStretchLabel, kStretchCurve, kBlackLabel, kLowPercentile, kLowSpin, kWhiteLabel, kHighPercentile,
  kHighSpin,
  kSpotsGroup, kPenumbraLabel, kPenumbra, kPenumbraSpin, kUmbraLabel, kUmbra, kUmbraSpin, kMinimumLabel, kMinimum,
  kMinimumSpin, kFindSpots = 390,
  kDayGroup = 400, kSeeingLabel, kSeeing, kObserverLabel, kObserverCode, kTransparencyLabel, kTransparency, kDayNumbers,
  kQualityLabel, kQuality,
  // North from the site (an alt-azimuth mount): the site and the camera's angle.
  kSiteLabel = 420, kSiteEdit, kCameraLabel, kCameraAngle,
};

// The window test reaches these by their numbers.
static_assert(kFitText == 331 && kFindDisc == 332 && kOverrideP == 345 && kOverrideB0 == 347 && kSunText == 350);

class TSidePanel {
public:
  TSidePanel(HWND frame, HINSTANCE instance, TSession& session, HFONT font);
  ~TSidePanel();
  TSidePanel(const TSidePanel&) = delete;
  TSidePanel& operator=(const TSidePanel&) = delete;

  HWND Window() const { return panel_.View(); }
  HWND DayWindow() const { return day_.View(); }
  void SetFont(HFONT font);

  // Lays the panel out in the frame at the frame's dpi.
  void Place(int x, int y, int width, int height);
  void PlaceDay(int x, int y, int width, int height);
  // The height the day's group wants, pixels at the frame's dpi.
  int DayHeight() const;

  // Shows the session's state; a field whose text already means the session's value
  // (what is being typed: "1." for 1) is left as it is.
  void Show();
  // After a new image or an opened file: every field rewritten, no field marked.
  void Refill(bool fitsImage, bool hasImage);
  // The site the image's file holds (its reader's site, keywords and refusal), which
  // north from the site takes when neither the observer nor his profile gives one.
  void SetFileSite(std::optional<TSite> site, std::string from, std::string refusal);

  // A control's notification; false when it is not the panel's (Find disc, Find spots).
  bool OnCommand(int id, int code, HWND control);
  bool OnNotify(NMHDR* header, LRESULT* result);
  bool OnScroll(HWND control, int code);
  // The colours of the time's message and of a field that does not read: a brush, or
  // nullptr for the system's.
  HBRUSH OnColour(HDC dc, HWND control);
  // Tab moved the focus: the control is scrolled into sight.
  void FocusMoved(HWND focus);

  TSpotThresholds Thresholds() const;

private:
  HWND Add(HWND parent, const wchar_t* type, const std::wstring& text, DWORD style, int id, DWORD exStyle = 0);
  HWND Edit(HWND parent, int id);
  HWND Spin(HWND parent, int id, bool integer, int low, int high);
  HWND Item(int id) const;
  std::string TextOf(int id) const;
  void SetText(int id, const std::string& text);
  // A number field read as the core reads it (its range, a point or a comma): the value
  // typed, none for an empty field or one that does not read; valid false for the latter.
  std::optional<double> NumberIn(int id, TPanelField field, bool* valid) const;
  // Shows the value unless the field's text already means it. decimals: the digits a
  // value the observer did not type is shown with (-1: as many as it needs); the
  // separator is the user's.
  void ShowNumber(int id, TPanelField field, const std::optional<double>& value, int decimals = -1);
  void Mark(int id, bool valid);
  void SetCurrent(int id, int index);
  int Current(int id) const;
  void Check(int id, bool checked);
  bool Checked(int id) const;
  void Step(int id, int delta);

  // Each group's controls, rows, what it shows and what its fields change.
  void BuildDisc(HWND sheet);
  void BuildSun(HWND sheet);
  void BuildView(HWND sheet);
  void BuildSpotSearch(HWND sheet);
  void BuildDay(HWND sheet);
  // The width of the widest of the labels in the panel's font, device-independent
  // pixels, and at least `least`: a label column fits its longest text in any language.
  int LabelWidth(std::initializer_list<int> ids, int least) const;
  std::vector<TPanelGroup> Groups() const;
  std::vector<TPanelGroup> DayGroups() const;
  void ShowDisc();
  void ShowSun();
  void ShowView();
  void ShowDay();
  bool ApplyDisc(int id, int code);
  bool ApplySun(int id, int code);
  bool ApplyView(int id, int code);
  bool ApplyDay(int id, int code);
  void ApplyStretch();
  void ApplyGrid();

  HWND frame_;
  HINSTANCE instance_;
  TSession& session_;
  HFONT font_;
  TPanelWindow panel_;
  TPanelWindow day_;
  std::vector<HWND> controls_;
  std::set<int> invalid_;  // fields whose text does not read
  bool filling_ = false;
  bool fitsImage_ = false;
  bool hasImage_ = false;
  HBRUSH invalidBrush_ = nullptr;
  // The rows whose height follows their text, and where the panel was placed last.
  bool timeMessageShown_ = false;
  bool siteShown_ = false;  // the site's rows, while north comes from the site
  std::optional<TSite> fileSite_;
  std::string fileSiteFrom_, fileSiteRefusal_;
  int sunTextLines_ = 2;
  RECT placed_ = {};
};

}  // namespace heliopos::measure::win32
