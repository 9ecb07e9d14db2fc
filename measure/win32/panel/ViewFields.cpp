// The uncertainty of a click (σ in pixels, or the drawing's diameter on paper), the
// grid's switches, step and opacity, and the display stretch of a FITS image.
#include <windows.h>

#include <commctrl.h>

#include <cmath>

#include "measure/core/model/MeasurementTable.h"
#include "measure/core/present/OptionLists.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/Texts.h"
#include "measure/win32/panel/SidePanel.h"

namespace heliopos::measure::win32 {

void TSidePanel::BuildView(HWND sheet) {
  Add(sheet, WC_BUTTONW, Tr("Uncertainty"), BS_GROUPBOX, kErrorGroup);
  Add(sheet, WC_STATICW, Tr("Click \u03c3 (px):"), SS_LEFT, kSigmaLabel);
  Edit(sheet, kClickSigma);
  Spin(sheet, kSigmaSpin, false, 0, 100);
  Add(sheet, WC_STATICW, Tr("Drawing \u00d8 (mm):"), SS_LEFT, kDiameterLabel);
  Edit(sheet, kDrawingDiameter);
  SendMessageW(Item(kDrawingDiameter), EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(Tr("photograph").c_str()));

  Add(sheet, WC_BUTTONW, Tr("Grid"), BS_GROUPBOX, kGridGroup);
  Add(sheet, WC_BUTTONW, Tr("Show the grid"), BS_AUTOCHECKBOX | WS_TABSTOP, kGridVisible);
  Add(sheet, WC_BUTTONW, Tr("Carrington longitudes"), BS_AUTOCHECKBOX | WS_TABSTOP, kCarrington);
  Add(sheet, WC_STATICW, Tr("Step:"), SS_LEFT, kStepLabel);
  const HWND step = Add(sheet, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kGridStep);
  for (const TShownText& item : GridStepItems()) {
    SendMessageW(step, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Shown(item).c_str()));
  }
  Add(sheet, WC_STATICW, Tr("Opacity:"), SS_LEFT, kOpacityLabel);
  const HWND opacity = Add(sheet, TRACKBAR_CLASSW, L"", TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, kGridOpacity);
  SendMessageW(opacity, TBM_SETRANGE, FALSE, MAKELPARAM(0, 100));
  SendMessageW(opacity, TBM_SETPAGESIZE, 0, 10);

  Add(sheet, WC_BUTTONW, Tr("Display (FITS)"), BS_GROUPBOX, kStretchGroup);
  Add(sheet, WC_STATICW, Tr("Stretch:"), SS_LEFT, kStretchLabel);
  const HWND curve = Add(sheet, WC_COMBOBOXW, L"", CBS_DROPDOWNLIST | WS_TABSTOP | WS_VSCROLL, kStretchCurve);
  for (const std::wstring& text : {Tr("Linear"), Tr("Logarithmic")}) {
    SendMessageW(curve, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
  }
  Add(sheet, WC_STATICW, Tr("Black at:"), SS_LEFT, kBlackLabel);
  Edit(sheet, kLowPercentile);
  Spin(sheet, kLowSpin, false, 0, 100);
  Add(sheet, WC_STATICW, Tr("White at:"), SS_LEFT, kWhiteLabel);
  Edit(sheet, kHighPercentile);
  Spin(sheet, kHighSpin, false, 0, 100);
}

void TSidePanel::ShowView() {
  const TSessionState& state = session_.State();
  const TMeasurement& m = state.measurement;
  ShowNumber(kClickSigma, TPanelField::ClickSigma, m.clickUncertaintyPx);
  ShowNumber(kDrawingDiameter, TPanelField::DrawingDiameter, m.drawingDiameterMm);
  Check(kGridVisible, state.grid.visible);
  Check(kCarrington, state.grid.carringtonLabels);
  SetCurrent(kGridStep, GridStepIndex(state.grid.stepDegrees));
  const auto opacity = static_cast<LPARAM>(std::lround(state.grid.opacity * 100));
  if (SendMessageW(Item(kGridOpacity), TBM_GETPOS, 0, 0) != opacity) {
    SendMessageW(Item(kGridOpacity), TBM_SETPOS, TRUE, opacity);
  }
  SetCurrent(kStretchCurve, state.stretch.logarithmic ? 1 : 0);
  ShowNumber(kLowPercentile, TPanelField::LowPercentile, state.stretch.lowPercentile);
  ShowNumber(kHighPercentile, TPanelField::HighPercentile, state.stretch.highPercentile);
  // The stretch changes the picture of a FITS image only.
  for (const int id : {kStretchGroup, kStretchLabel, kStretchCurve, kBlackLabel, kLowPercentile, kLowSpin, kWhiteLabel,
                       kHighPercentile, kHighSpin}) {
    EnableWindow(Item(id), fitsImage_);
  }
}

void TSidePanel::ApplyGrid() {
  TGridStyle grid;
  grid.visible = Checked(kGridVisible);
  grid.carringtonLabels = Checked(kCarrington);
  grid.stepDegrees = GridStepAt(Current(kGridStep));
  grid.opacity = static_cast<double>(SendMessageW(Item(kGridOpacity), TBM_GETPOS, 0, 0)) / 100.0;
  session_.SetGrid(grid);
}

void TSidePanel::ApplyStretch() {
  bool validLow = true, validHigh = true;
  const auto low = NumberIn(kLowPercentile, TPanelField::LowPercentile, &validLow);
  const auto high = NumberIn(kHighPercentile, TPanelField::HighPercentile, &validHigh);
  // Black below white, both given: anything else is marked and leaves the picture.
  const bool ordered = low && high && *low < *high;
  Mark(kLowPercentile, validLow && low && (ordered || !high));
  Mark(kHighPercentile, validHigh && high && (ordered || !low));
  if (!ordered) return;
  session_.SetStretch({Current(kStretchCurve) == 1, *low, *high});
}

bool TSidePanel::ApplyView(int id, int code) {
  switch (id) {
    case kClickSigma:
      if (code == EN_CHANGE) {
        bool valid = true;
        const auto sigma = NumberIn(kClickSigma, TPanelField::ClickSigma, &valid);
        Mark(kClickSigma, valid && sigma);
        if (sigma) session_.SetClickUncertainty(*sigma);
      }
      return true;
    case kDrawingDiameter:
      if (code == EN_CHANGE) {
        // A drawing's diameter is a positive length; empty: a photograph.
        bool valid = true;
        const auto diameter = NumberIn(kDrawingDiameter, TPanelField::DrawingDiameter, &valid);
        Mark(kDrawingDiameter, valid);
        if (valid) session_.SetDrawingDiameter(diameter);
      }
      return true;
    case kGridVisible:
    case kCarrington:
      if (code == BN_CLICKED) ApplyGrid();
      return true;
    case kGridStep:
      if (code == CBN_SELCHANGE) ApplyGrid();
      return true;
    case kStretchCurve:
      if (code == CBN_SELCHANGE) ApplyStretch();
      return true;
    case kLowPercentile:
    case kHighPercentile:
      // Restretching a large image takes a moment: the limits are taken when the field is left.
      if (code == EN_KILLFOCUS) ApplyStretch();
      return true;
    default: return false;
  }
}

}  // namespace heliopos::measure::win32
