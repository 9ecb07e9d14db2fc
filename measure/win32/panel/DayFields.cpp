// The day's group beside the spot table: the numbers of the image measured (g, f, R and
// each hemisphere's) and the conditions the networks ask for, saved with the measurement.
#include <windows.h>

#include <commctrl.h>

#include "measure/core/present/OptionLists.h"
#include "measure/core/present/PanelTexts.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/Texts.h"
#include "measure/win32/panel/SidePanel.h"

namespace heliopos::measure::win32 {

void TSidePanel::BuildDay(HWND sheet) {
  Add(sheet, WC_BUTTONW, Tr("The day"), BS_GROUPBOX, kDayGroup);
  Add(sheet, WC_STATICW, Tr("Seeing:"), SS_LEFT, kSeeingLabel);
  const HWND seeing = Add(sheet, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kSeeing);
  for (const TShownText& grade : GradeItems()) SendMessageW(seeing, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Shown(grade).c_str()));
  Add(sheet, WC_STATICW, Tr("Observer:"), SS_LEFT, kObserverLabel);
  Edit(sheet, kObserverCode);
  Add(sheet, WC_STATICW, Tr("Transparency:"), SS_LEFT, kTransparencyLabel);
  Edit(sheet, kTransparency);
  Add(sheet, WC_STATICW, Tr("Q:"), SS_LEFT, kQualityLabel);
  const HWND quality = Add(sheet, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kQuality);
  for (const TShownText& grade : GradeItems()) SendMessageW(quality, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Shown(grade).c_str()));
  Add(sheet, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, kDayNumbers);
}

void TSidePanel::ShowDay() {
  const TMeasurement& m = session_.Measurement();
  SetCurrent(kSeeing, m.conditions.seeing.value_or(0));
  SetText(kTransparency, m.conditions.transparency);
  SetText(kObserverCode, m.conditions.observerCode);
  SetCurrent(kQuality, m.conditions.quality.value_or(0));
  // The day's numbers, as the core words them (the ungrouped spots' note included).
  SetText(kDayNumbers, Narrow(Shown(MakePanelTexts(m, session_.Solution(), ShownDecimalSeparator()).day)));
}

bool TSidePanel::ApplyDay(int id, int code) {
  if (id != kSeeing && id != kTransparency && id != kObserverCode && id != kQuality) return false;
  const bool list = id == kSeeing || id == kQuality;
  if ((list && code != CBN_SELCHANGE) || (!list && code != EN_CHANGE)) return true;
  // Typing in the conditions is one edit, as typing the time is.
  TObservingConditions conditions;
  if (Current(kSeeing) > 0) conditions.seeing = Current(kSeeing);
  conditions.transparency = TextOf(kTransparency);
  conditions.observerCode = TextOf(kObserverCode);
  if (Current(kQuality) > 0) conditions.quality = Current(kQuality);
  session_.SetConditions(conditions);
  return true;
}

}  // namespace heliopos::measure::win32
