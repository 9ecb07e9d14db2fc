#include "measure/win32/panel/SidePanel.h"

#include <commctrl.h>

#include <algorithm>
#include <cmath>

#include "measure/core/present/PanelTexts.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

TSidePanel::TSidePanel(HWND frame, HINSTANCE instance, TSession& session, HFONT font)
    : frame_(frame), instance_(instance), session_(session), font_(font), panel_(frame, instance, true),
      day_(frame, instance, false) {
  invalidBrush_ = CreateSolidBrush(RGB(0xff, 0xd0, 0xd0));
  // Created in the order Tab goes through them.
  BuildDisc(panel_.Sheet());
  BuildSun(panel_.Sheet());
  BuildView(panel_.Sheet());
  BuildSpotSearch(panel_.Sheet());
  BuildDay(day_.Sheet());
  Refill(false, false);
}

TSidePanel::~TSidePanel() {
  if (invalidBrush_) DeleteObject(invalidBrush_);
}

HWND TSidePanel::Add(HWND parent, const wchar_t* type, const std::wstring& text, DWORD style, int id, DWORD exStyle) {
  const HWND control = CreateWindowExW(exStyle, type, text.c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 0, 0, parent,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance_, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  controls_.push_back(control);
  return control;
}

HWND TSidePanel::Edit(HWND parent, int id) {
  return Add(parent, WC_EDITW, L"", ES_AUTOHSCROLL | WS_TABSTOP, id, WS_EX_CLIENTEDGE);
}

// An up-down beside the field before it: its arrows (and the keyboard's) step the field,
// each step one edit.
HWND TSidePanel::Spin(HWND parent, int id, bool integer, int low, int high) {
  const HWND spin = Add(parent, UPDOWN_CLASSW, L"",
                        UDS_ALIGNRIGHT | UDS_ARROWKEYS | UDS_AUTOBUDDY | UDS_NOTHOUSANDS | (integer ? UDS_SETBUDDYINT : 0),
                        id);
  SendMessageW(spin, UDM_SETRANGE32, static_cast<WPARAM>(low), static_cast<LPARAM>(high));
  return spin;
}

HWND TSidePanel::Item(int id) const {
  const HWND inPanel = GetDlgItem(panel_.Sheet(), id);
  return inPanel ? inPanel : GetDlgItem(day_.Sheet(), id);
}

std::string TSidePanel::TextOf(int id) const {
  const HWND control = Item(id);
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  GetWindowTextW(control, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(length));
  return Narrow(text);
}

void TSidePanel::SetText(int id, const std::string& text) {
  if (TextOf(id) != text) SetWindowTextW(Item(id), Widen(text).c_str());
}

std::optional<double> TSidePanel::NumberIn(int id, TPanelField field, bool* valid) const {
  const TFieldReading reading = ReadField(field, TextOf(id));
  *valid = reading.valid;
  return reading.value;
}

void TSidePanel::ShowNumber(int id, TPanelField field, const std::optional<double>& value, int decimals) {
  if (FieldShows(field, TextOf(id), value)) return;
  SetText(id, FieldText(value, ShownDecimalSeparator(), decimals));
  Mark(id, true);
}

void TSidePanel::Mark(int id, bool valid) {
  const bool was = invalid_.count(id) == 0;
  if (valid) invalid_.erase(id);
  else invalid_.insert(id);
  if (was != valid) InvalidateRect(Item(id), nullptr, TRUE);
}

void TSidePanel::SetCurrent(int id, int index) {
  if (Current(id) != index) SendMessageW(Item(id), CB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
int TSidePanel::Current(int id) const { return static_cast<int>(SendMessageW(Item(id), CB_GETCURSEL, 0, 0)); }
void TSidePanel::Check(int id, bool checked) {
  if (Checked(id) != checked) SendMessageW(Item(id), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}
bool TSidePanel::Checked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void TSidePanel::SetFont(HFONT font) {
  font_ = font;
  for (HWND control : controls_) SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
}

namespace {

void PlaceAll(HWND sheet, const TPanelPlacement& placement) {
  HDWP moves = BeginDeferWindowPos(static_cast<int>(placement.places.size()));
  for (const TPanelPlace& place : placement.places) {
    const HWND control = GetDlgItem(sheet, place.id);
    if (!control || !moves) continue;
    moves = DeferWindowPos(moves, control, nullptr, place.rect.left, place.rect.top, place.rect.width,
                           place.rect.height, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (moves) EndDeferWindowPos(moves);
  // A row that grew or shrank moves the controls below it: the sheet is painted afresh.
  RedrawWindow(sheet, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  // The up-downs follow their fields to their new places.
  for (HWND child = GetWindow(sheet, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    wchar_t name[32] = {};
    GetClassNameW(child, name, 32);
    if (lstrcmpiW(name, UPDOWN_CLASSW) == 0) {
      const HWND buddy = reinterpret_cast<HWND>(SendMessageW(child, UDM_GETBUDDY, 0, 0));
      SendMessageW(child, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
    }
  }
}

}  // namespace

void TSidePanel::Place(int x, int y, int width, int height) {
  placed_ = {x, y, x + width, y + height};
  const int dpi = static_cast<int>(GetDpiForWindow(frame_));
  const int sheetWidth = panel_.Place(x, y, width, height);
  const TPanelPlacement placement = PlacePanel(Groups(), sheetWidth, dpi);
  panel_.SetSheetHeight(placement.height);
  panel_.Place(x, y, width, height);
  PlaceAll(panel_.Sheet(), placement);
}

int TSidePanel::DayHeight() const {
  return PlacePanel(DayGroups(), 300, static_cast<int>(GetDpiForWindow(frame_))).height;
}

void TSidePanel::PlaceDay(int x, int y, int width, int height) {
  const int sheetWidth = day_.Place(x, y, width, height);
  const TPanelPlacement placement = PlacePanel(DayGroups(), sheetWidth, static_cast<int>(GetDpiForWindow(frame_)));
  day_.SetSheetHeight(placement.height);
  PlaceAll(day_.Sheet(), placement);
}

int TSidePanel::LabelWidth(std::initializer_list<int> ids, int least) const {
  const HDC dc = GetDC(frame_);
  const HGDIOBJ old = SelectObject(dc, font_);
  const int dpi = static_cast<int>(GetDpiForWindow(frame_));
  int widest = least;
  for (const int id : ids) {
    const int length = GetWindowTextLengthW(Item(id));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(Item(id), text.data(), length + 1);
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), length, &size);
    widest = std::max(widest, MulDiv(static_cast<int>(size.cx), 96, dpi) + 4);
  }
  SelectObject(dc, old);
  ReleaseDC(frame_, dc);
  return widest;
}

std::vector<TPanelGroup> TSidePanel::Groups() const {
  std::vector<TPanelGroup> groups;
  // Field row and text line heights, device-independent pixels; each label column as
  // wide as its longest label.
  constexpr int row = 23, line = 15;
  const int north = LabelWidth({kFromLabel, kAngleLabel, kSiteLabel, kCameraLabel}, 80), sun = LabelWidth({kTimeLabel, kReductionLabel}, 80);
  const int error = LabelWidth({kSigmaLabel, kDiameterLabel}, 80), grid = LabelWidth({kStepLabel, kOpacityLabel}, 80);
  groups.push_back({kDiscGroup,
                    {{{{kFitText, 0}}, 2 * line}, {{{kFindDisc, 0}, {kClearLimb, 0}}, row + 2}}});
  groups.push_back({kNorthGroup,
                    {{{{kFromLabel, north, 0, 4}, {kNorthSource, 0, 200}}, row},
                     {{{kAngleLabel, north, 0, 4}, {kNorthAngle, 90}}, row},
                     {{{kSiteLabel, north, 0, 4}, {kSiteEdit, 0}}, siteShown_ ? row : 0},
                     {{{kCameraLabel, north, 0, 4}, {kCameraAngle, 90}}, siteShown_ ? row : 0},
                     {{{kMirrored, 0}}, 18},
                     {{{kNorthText, 0}}, (siteShown_ ? 5 : 2) * line}}});
  groups.push_back({kSunGroup,
                    {{{{kTimeLabel, sun, 0, 4}, {kTimeEdit, 0}}, row},
                     {{{kTimeMessage, 0}}, timeMessageShown_ ? 2 * line : 0},
                     {{{kPLabel, LabelWidth({kPLabel}, 14), 0, 4}, {kOverrideP, 0}, {kB0Label, LabelWidth({kB0Label}, 18), 0, 4},
                       {kOverrideB0, 0}, {kL0Label, LabelWidth({kL0Label}, 18), 0, 4}, {kOverrideL0, 0}},
                      row},
                     {{{kSunText, 0}}, sunTextLines_ * line},
                     {{{kReductionLabel, sun, 0, 4}, {kReduction, 0, 120}}, row}}});
  groups.push_back({kErrorGroup,
                    {{{{kSigmaLabel, error, 0, 4}, {kClickSigma, 90}}, row},
                     {{{kDiameterLabel, error, 0, 4}, {kDrawingDiameter, 90}}, row}}});
  groups.push_back({kGridGroup,
                    {{{{kGridVisible, 0}, {kCarrington, 0}}, 18},
                     {{{kStepLabel, grid, 0, 4}, {kGridStep, 90, 160}}, row},
                     {{{kOpacityLabel, grid, 0, 4}, {kGridOpacity, 0}}, row}}});
  groups.push_back({kStretchGroup,
                    {{{{kStretchLabel, LabelWidth({kStretchLabel}, 80), 0, 4}, {kStretchCurve, 0, 120}}, row},
                     {{{kBlackLabel, LabelWidth({kBlackLabel}, 40), 0, 4}, {kLowPercentile, 0},
                       {kWhiteLabel, LabelWidth({kWhiteLabel}, 40), 0, 4}, {kHighPercentile, 0}},
                      row}}});
  groups.push_back({kSpotsGroup,
                    {{{{kPenumbraLabel, LabelWidth({kPenumbraLabel, kMinimumLabel}, 80), 0, 4}, {kPenumbra, 0},
                       {kUmbraLabel, LabelWidth({kUmbraLabel}, 60), 0, 4}, {kUmbra, 0}},
                      row},
                     {{{kMinimumLabel, LabelWidth({kPenumbraLabel, kMinimumLabel}, 80), 0, 4}, {kMinimum, 70},
                       {kFindSpots, 0}},
                      row + 2}}});
  return groups;
}

std::vector<TPanelGroup> TSidePanel::DayGroups() const {
  constexpr int row = 23, line = 15;
  return {{kDayGroup,
           {{{{kSeeingLabel, LabelWidth({kSeeingLabel}, 50), 0, 4}, {kSeeing, 56, 160},
              {kObserverLabel, LabelWidth({kObserverLabel}, 50), 0, 4}, {kObserverCode, 0}},
             row},
            {{{kTransparencyLabel, LabelWidth({kTransparencyLabel}, 60), 0, 4}, {kTransparency, 0},
              {kQualityLabel, LabelWidth({kQualityLabel}, 20), 0, 4}, {kQuality, 56, 160}},
             row},
            {{{kDayNumbers, 0}}, 3 * line}}}};
}

void TSidePanel::Show() {
  if (filling_) return;
  filling_ = true;
  ShowDisc();
  ShowSun();
  ShowView();
  ShowDay();
  filling_ = false;
  // The time's message takes room only when there is one; the angles' text grows by the
  // header's lines.
  const bool messageShown = GetWindowTextLengthW(Item(kTimeMessage)) > 0;
  const int sunLines = session_.Measurement().fromHeader.angles ? 5 : 2;
  const bool siteShown = session_.Measurement().orientationSource == TOrientationSource::Site;
  if (messageShown != timeMessageShown_ || sunLines != sunTextLines_ || siteShown != siteShown_) {
    timeMessageShown_ = messageShown;
    sunTextLines_ = sunLines;
    siteShown_ = siteShown;
    ShowWindow(Item(kTimeMessage), messageShown ? SW_SHOWNA : SW_HIDE);
    for (const int id : {kSiteLabel, kSiteEdit, kCameraLabel, kCameraAngle}) {
      ShowWindow(Item(id), siteShown ? SW_SHOWNA : SW_HIDE);
    }
    if (placed_.right > placed_.left) {
      Place(placed_.left, placed_.top, placed_.right - placed_.left, placed_.bottom - placed_.top);
    }
  }
}

void TSidePanel::Refill(bool fitsImage, bool hasImage) {
  fitsImage_ = fitsImage;
  hasImage_ = hasImage;
  filling_ = true;
  for (const int id : {kOverrideP, kOverrideB0, kOverrideL0, kClickSigma, kDrawingDiameter, kLowPercentile,
                       kHighPercentile}) {
    SetText(id, "");
    Mark(id, true);
  }
  filling_ = false;
  EnableWindow(Item(kFindDisc), hasImage);
  EnableWindow(Item(kFindSpots), hasImage);
  Show();
}

void TSidePanel::SetFileSite(std::optional<TSite> site, std::string from, std::string refusal) {
  fileSite_ = site;
  fileSiteFrom_ = std::move(from);
  fileSiteRefusal_ = std::move(refusal);
}

bool TSidePanel::OnCommand(int id, int code, HWND control) {
  if (!control || id == kFindDisc || id == kFindSpots) return false;
  // A field rewritten to show the session is no edit of it.
  if (filling_) return id >= kTimeEdit && id <= kCameraAngle;
  // The session's change shows itself in the panel (Show), the field typed in left as typed.
  return ApplyDisc(id, code) || ApplySun(id, code) || ApplyView(id, code) || ApplyDay(id, code);
}

bool TSidePanel::OnNotify(NMHDR* header, LRESULT* result) {
  if (header->code != UDN_DELTAPOS) return false;
  const int id = static_cast<int>(header->idFrom);
  if (id != kSigmaSpin && id != kLowSpin && id != kHighSpin && id != kPenumbraSpin && id != kUmbraSpin) return false;
  Step(id, reinterpret_cast<NMUPDOWN*>(header)->iDelta);
  *result = 1;  // the field is stepped here, in its own unit
  return true;
}

void TSidePanel::Step(int spinId, int delta) {
  struct TSpinStep {
    int spin, field;
    TPanelField kind;
    double step;
  };
  static const TSpinStep kSteps[] = {{kSigmaSpin, kClickSigma, TPanelField::ClickSigma, 0.1},
                                     {kLowSpin, kLowPercentile, TPanelField::LowPercentile, 0.1},
                                     {kHighSpin, kHighPercentile, TPanelField::HighPercentile, 0.1},
                                     {kPenumbraSpin, kPenumbra, TPanelField::Penumbra, 0.01},
                                     {kUmbraSpin, kUmbra, TPanelField::Umbra, 0.01}};
  for (const TSpinStep& s : kSteps) {
    if (s.spin != spinId) continue;
    bool valid = true;
    const TFieldRange range = RangeOf(s.kind);
    const double now = NumberIn(s.field, s.kind, &valid).value_or(range.low);
    // The arrow up raises the value; the result on the step's grid, within the range.
    const double stepped = std::round((now + delta * s.step) / s.step) * s.step;
    SetText(s.field, FieldText(std::round(std::clamp(stepped, range.low, range.high) * 100) / 100, ShownDecimalSeparator()));
    if (s.field == kLowPercentile || s.field == kHighPercentile) ApplyStretch();
  }
}

bool TSidePanel::OnScroll(HWND control, int code) {
  if (control != Item(kGridOpacity)) return false;
  // The opacity is one edit per drag or key: it is taken when the slider is let go.
  if (code == TB_ENDTRACK || code == TB_THUMBPOSITION) ApplyGrid();
  return true;
}

HBRUSH TSidePanel::OnColour(HDC dc, HWND control) {
  const int id = GetDlgCtrlID(control);
  if (invalid_.count(id) && Item(id) == control) {
    SetBkColor(dc, RGB(0xff, 0xd0, 0xd0));
    return invalidBrush_;
  }
  if (id == kTimeEdit && Item(id) == control && session_.Solution().texts.timeIsError) {
    SetBkColor(dc, RGB(0xff, 0xd0, 0xd0));
    return invalidBrush_;
  }
  if (id == kTimeMessage && Item(id) == control) {
    const TTimeMessageTone tone = MakePanelTexts(session_.Measurement(), session_.Solution(), '.').timeTone;
    SetTextColor(dc, tone == TTimeMessageTone::FromHeader ? RGB(0x60, 0x60, 0x60)
                     : tone == TTimeMessageTone::Error    ? RGB(0xc0, 0, 0)
                                                          : RGB(0xa0, 0x60, 0));
    SetBkMode(dc, TRANSPARENT);
    return GetSysColorBrush(COLOR_BTNFACE);
  }
  return nullptr;
}

void TSidePanel::FocusMoved(HWND focus) { panel_.ScrollIntoView(focus); }

}  // namespace heliopos::measure::win32
