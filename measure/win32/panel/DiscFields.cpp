// The disc and north: the circle's fit (marked when it is the header's), Find disc and
// Clear limb points; where north comes from, the typed angle, the site and the camera's
// angle of an alt-azimuth mount, the mirror switch.
#include <windows.h>

#include <commctrl.h>

#include "measure/core/present/PanelTexts.h"
#include "measure/core/session/ChosenSite.h"
#include "measure/win32/Texts.h"
#include "measure/win32/panel/SidePanel.h"

namespace heliopos::measure::win32 {

void TSidePanel::BuildDisc(HWND sheet) {
  Add(sheet, WC_BUTTONW, Tr("Disc"), BS_GROUPBOX, kDiscGroup);
  Add(sheet, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, kFitText);
  Add(sheet, WC_BUTTONW, Tr("Find disc"), BS_PUSHBUTTON | WS_TABSTOP, kFindDisc);
  Add(sheet, WC_BUTTONW, Tr("Clear limb points"), BS_PUSHBUTTON | WS_TABSTOP, kClearLimb);

  Add(sheet, WC_BUTTONW, Tr("North"), BS_GROUPBOX, kNorthGroup);
  Add(sheet, WC_STATICW, Tr("From:"), SS_LEFT, kFromLabel);
  const HWND source = Add(sheet, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kNorthSource);
  for (const std::wstring& text :
       {Tr("North-south line"), Tr("Drift line"), Tr("Angle typed in"), Tr("From the site (alt-azimuth mount)")}) {
    SendMessageW(source, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  Add(sheet, WC_STATICW, Tr("Angle \u21ba from up:"), SS_LEFT, kAngleLabel);
  Edit(sheet, kNorthAngle);
  Add(sheet, WC_STATICW, Tr("Site:"), SS_LEFT, kSiteLabel);
  Edit(sheet, kSiteEdit);
  Add(sheet, WC_STATICW, Tr("Zenith \u21ba from up:"), SS_LEFT, kCameraLabel);
  Edit(sheet, kCameraAngle);
  Add(sheet, WC_BUTTONW, Tr("Mirrored (east-west reversed)"), BS_AUTOCHECKBOX | WS_TABSTOP, kMirrored);
  Add(sheet, WC_STATICW, L"", SS_LEFT | SS_NOPREFIX, kNorthText);
}

void TSidePanel::ShowDisc() {
  const TMeasurement& m = session_.Measurement();
  const TSolution& s = session_.Solution();
  const TPanelTexts texts = MakePanelTexts(m, s, ShownDecimalSeparator());
  SetText(kFitText, Narrow(Shown(texts.disc)));

  const int source = m.orientationSource == TOrientationSource::NorthSouthLine ? 0
                     : m.orientationSource == TOrientationSource::DriftLine  ? 1
                     : m.orientationSource == TOrientationSource::TypedAngle ? 2
                                                                              : 3;
  SetCurrent(kNorthSource, source);
  Check(kMirrored, m.mirrored);
  EnableWindow(Item(kNorthAngle), m.orientationSource == TOrientationSource::TypedAngle);
  const double shown = NorthAngleShown(m, s);
  if (m.orientationSource == TOrientationSource::TypedAngle) ShowNumber(kNorthAngle, TPanelField::NorthAngle, shown, 2);
  else SetText(kNorthAngle, FieldText(shown, ShownDecimalSeparator(), 2));
  SetText(kNorthText, Narrow(Shown(texts.north)));
  // The site's field left as typed while what is typed reads as the site held.
  std::optional<TSite> typed;
  try {
    typed = SiteFromText(TextOf(kSiteEdit));
  } catch (const ESiteError&) {
  }
  const bool blank = TextOf(kSiteEdit).find_first_not_of(" \t") == std::string::npos;
  if (m.site ? typed != m.site : !blank) {
    SetText(kSiteEdit, m.site ? SiteFieldText(*m.site) : std::string());
    Mark(kSiteEdit, true);
  }
  ShowNumber(kCameraAngle, TPanelField::NorthAngle, m.cameraAngle, 2);
}

bool TSidePanel::ApplyDisc(int id, int code) {
  switch (id) {
    case kClearLimb:
      if (code == BN_CLICKED) session_.ClearLimbPoints();
      return true;
    case kNorthSource:
      if (code == CBN_SELCHANGE) {
        const int index = Current(kNorthSource);
        session_.SetOrientationSource(index == 0   ? TOrientationSource::NorthSouthLine
                                      : index == 1 ? TOrientationSource::DriftLine
                                      : index == 2 ? TOrientationSource::TypedAngle
                                                   : TOrientationSource::Site);
        if (index == 3 && !session_.Measurement().site) {
          // Chosen with no site held: the profile's, else the image's.
          const TChosenSite chosen = WindowSite(fileSite_, fileSiteFrom_, fileSiteRefusal_);
          if (chosen.site) session_.SetSite(chosen.site, chosen.from);
        }
      }
      return true;
    case kNorthAngle:
      if (code == EN_CHANGE && session_.Measurement().orientationSource == TOrientationSource::TypedAngle) {
        bool valid = true;
        const auto angle = NumberIn(kNorthAngle, TPanelField::NorthAngle, &valid);
        Mark(kNorthAngle, valid);
        // Half-typed or empty: kept as it is until it reads as an angle.
        if (angle) session_.SetTypedNorthAngle(*angle);
      }
      return true;
    case kSiteEdit:
      if (code == EN_CHANGE) {
        const std::string text = TextOf(kSiteEdit);
        if (text.find_first_not_of(" \t") == std::string::npos) {
          Mark(kSiteEdit, true);
          session_.SetSite(std::nullopt, {});
          return true;
        }
        try {
          const TSite site = SiteFromText(text);
          Mark(kSiteEdit, true);
          if (session_.Measurement().site != site) session_.SetSite(site, "typed");
        } catch (const ESiteError&) {
          Mark(kSiteEdit, false);  // half-typed or off the Earth: the site held kept
        }
      }
      return true;
    case kCameraAngle:
      if (code == EN_CHANGE) {
        bool valid = true;
        const auto angle = NumberIn(kCameraAngle, TPanelField::NorthAngle, &valid);
        Mark(kCameraAngle, valid);
        if (angle) session_.SetCameraAngle(*angle);
      }
      return true;
    case kMirrored:
      if (code == BN_CLICKED) session_.SetMirrored(Checked(kMirrored));
      return true;
    default: return false;
  }
}

}  // namespace heliopos::measure::win32
