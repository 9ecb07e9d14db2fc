// The document: opening images and measurements, a new measurement of the same image,
// saving, exporting, and never losing work without asking.
#include "files/SafeFile.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/image/DriftPair.h"
#include "measure/core/present/PanelTexts.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/session/PlaceHeader.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/win32/CameraClock.h"
#include "measure/win32/FileDialogs.h"
#include "measure/win32/ImageSearches.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/PictureFiles.h"
#include "measure/win32/Settings.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

bool TMainFrame::ConfirmDiscard() {
  if (!session_.Modified()) return true;
  const int answer = MessageBoxW(window_, Tr("Save the measurement first?").c_str(), L"heliopos-measure",
                                 MB_YESNOCANCEL | MB_ICONWARNING);
  if (answer == IDCANCEL) return false;
  if (answer == IDYES) return SaveMeasurementDialog(false);
  return true;
}

bool TMainFrame::OnClose() { return ConfirmDiscard(); }

void TMainFrame::OnDropFiles(HDROP drop) {
  wchar_t name[MAX_PATH * 4] = {};
  const bool one = DragQueryFileW(drop, 0, name, static_cast<UINT>(std::size(name))) > 0;
  DragFinish(drop);
  if (one && ConfirmDiscard()) OpenFile(name);
}

void TMainFrame::ShowError(const std::string& message) {
  MessageBoxW(window_, Widen(WithFullStop(message)).c_str(), L"heliopos-measure", MB_OK | MB_ICONERROR);
}

void TMainFrame::RememberFolder(const std::wstring& fileName) {
  const std::size_t slash = fileName.find_last_of(L"\\/");
  if (slash != std::wstring::npos) WriteSettingText(L"LastFolder", fileName.substr(0, slash));
}

void TMainFrame::OpenFile(const std::wstring& fileName) {
  if (IsMeasurementFileName(Narrow(fileName))) {
    OpenMeasurement(fileName);
  } else {
    OpenImage(fileName);
  }
}

namespace {

// A picture file as the core's image: a FITS image's values, a photograph's grey, with the
// file's time.
TPixelImage CoreImageOf(const TPictureFile& file) {
  if (file.values) return *file.values;
  TPixelImage image = TPixelImage::FromValues(static_cast<int>(file.picture.width), static_cast<int>(file.picture.height),
                                              LuminanceOf(file.picture));
  image.time.text = file.time;
  image.time.needsUtcOffset = file.timeNeedsUtcOffset;
  return image;
}

}  // namespace

// North from the drift between the image open and a second one taken with the drive
// off: each disc found, the second timed by its own file; north becomes a typed angle.
void TMainFrame::NorthFromSecondImageDialog() {
  if (!hasImage_) return;
  const std::wstring file = AskFileToOpen(
      window_, Tr("North from a second image"),
      {{Tr("Images"), L"*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.gif;*.fits;*.fit;*.fts;*.fits.gz;*.jp2;*.j2k;*.ser"},
       {Tr("All files"), L"*.*"}},
      ReadSettingText(L"LastFolder"));
  if (file.empty()) return;
  try {
    TBusyCursor busy;
    const TPictureFile second = ReadPictureFile(file);
    const TMeasurement& m = session_.Measurement();
    const TDriftNorth drift = DriftNorthBetween(CoreImageOf(image_), m.timeText, m.imageFile, CoreImageOf(second),
                                                Narrow(file), m.mirrored);
    session_.SetOrientationSource(TOrientationSource::TypedAngle);
    session_.SetTypedNorthAngle(drift.northAngle);
    ShowMessage(Shown(DriftText(drift, ShownDecimalSeparator())));
  } catch (const Exception& error) {
    ShowError(error.Message());
  }
}

void TMainFrame::OpenImageDialog() {
  if (!ConfirmDiscard()) return;
  const std::wstring file = AskFileToOpen(
      window_, Tr("Open image"),
      {{Tr("Images"), L"*.png;*.jpg;*.jpeg;*.tif;*.tiff;*.bmp;*.gif;*.fits;*.fit;*.fts;*.fits.gz;*.jp2;*.j2k;*.ser"},
       {Tr("All files"), L"*.*"}},
      ReadSettingText(L"LastFolder"));
  if (!file.empty()) OpenImage(file);
}

void TMainFrame::OpenMeasurementDialog() {
  if (!ConfirmDiscard()) return;
  const std::wstring file = AskFileToOpen(window_, Tr("Open measurement"),
                                          {{Tr("Measurements"), L"*.measure.json;*.tsv"}, {Tr("All files"), L"*.*"}},
                                          ReadSettingText(L"LastFolder"));
  if (!file.empty()) OpenMeasurement(file);
}

// The same image measured afresh: its header's disc, north and time again, the stretch kept.
void TMainFrame::NewMeasurement() {
  if (!ConfirmDiscard()) return;
  TSessionState state;
  state.measurement.imageFile = session_.Measurement().imageFile;
  state.stretch = session_.State().stretch;
  if (hasImage_) {
    state.measurement.timeText = image_.time;
    PlaceFromHeader(HeaderPlacement(image_.header), state.measurement);
  }
  tableFile_.clear();
  session_.Reset(std::move(state));
}

void TMainFrame::OpenImage(const std::wstring& fileName) {
  TPictureFile file;
  try {
    TBusyCursor busy;
    file = ReadPictureFile(fileName);
  } catch (const Exception& error) {
    ShowError(error.Message());
    return;
  }
  TSessionState state;
  state.measurement.imageFile = Narrow(fileName);
  state.measurement.timeText = file.time;
  // The camera's clock without its zone: the observer says how far it was ahead of UTC.
  if (file.timeNeedsUtcOffset) {
    const int minutes = AskCameraOffset(window_, file.time);
    state.measurement.timeText = UtcTextFromCameraClock(file.time, minutes);
  }
  // A solar header's disc, north and spacecraft angles, each still the observer's to change.
  const THeaderPlaced placed = PlaceFromHeader(HeaderPlacement(file.header), state.measurement);
  image_ = std::move(file);
  hasImage_ = true;
  flattened_ = false;
  flatPicture_.reset();
  shownStretch_ = state.stretch;
  picture_ = std::make_shared<const TPicture>(image_.picture);
  ForgetSpotSearch();
  tableFile_.clear();
  panel_->SetFileSite(image_.site, image_.siteFrom, image_.siteRefusal);
  panel_->Refill(image_.values != nullptr, true);
  session_.Reset(std::move(state));
  view_->SetPicture(picture_);
  RememberFolder(fileName);
  if (!placed.Description().empty()) {
    ShowMessage(Widen(placed.Description()));
  }
  for (const std::string& warning : image_.warnings) ShowError(warning);
}

void TMainFrame::OpenMeasurement(const std::wstring& fileName) {
  try {
    TOpenedSession opened = OpenSession(Narrow(fileName));
    TPictureFile file;
    if (!opened.imageMissing) {
      TBusyCursor busy;
      file = ReadPictureFile(Widen(opened.state.measurement.imageFile));
    }
    hasImage_ = !opened.imageMissing;
    image_ = std::move(file);
    flattened_ = false;
    flatPicture_.reset();
    // The picture as the measurement's stretch shows it.
    shownStretch_ = opened.state.stretch;
    if (image_.values) image_.picture = StretchedPicture(*image_.values, shownStretch_);
    picture_ = hasImage_ ? std::make_shared<const TPicture>(image_.picture) : nullptr;
    ForgetSpotSearch();
    tableFile_ = Widen(opened.tableFileName);
    panel_->SetFileSite(image_.site, image_.siteFrom, image_.siteRefusal);
    panel_->Refill(image_.values != nullptr, hasImage_);
    session_.Reset(std::move(opened.state));
    view_->SetPicture(picture_);
    RememberFolder(fileName);
    if (!opened.regionsProblem.empty()) ShowError(opened.regionsProblem + "; the measurement opens without its NOAA regions");
    if (opened.imageMissing) {
      ShowError("cannot find the image '" + session_.Measurement().imageFile +
                "' of the measurement, nor beside the table; the measurement is shown without it");
    }
  } catch (const Exception& error) {
    ShowError(error.Message());
  }
}

bool TMainFrame::SaveMeasurementDialog(bool askName) {
  std::wstring file = tableFile_;
  if (askName || file.empty()) {
    std::wstring name;
    if (!session_.Measurement().imageFile.empty()) {
      const std::wstring image = Widen(NameOf(session_.Measurement().imageFile));
      name = image.substr(0, image.find_last_of(L'.')) + L".tsv";
    }
    file = AskFileToSave(window_, Tr("Save measurement"), {{Tr("Spot tables"), L"*.tsv"}, {Tr("All files"), L"*.*"}},
                         ReadSettingText(L"LastFolder"), name, L"tsv");
    if (file.empty()) return false;
  }
  try {
    SaveSession(Narrow(file), session_.State(), session_.Solution());
  } catch (const Exception& error) {
    ShowError(error.Message());
    return false;
  }
  tableFile_ = file;
  session_.MarkSaved();
  RememberFolder(file);
  UpdateTitle();
  const std::wstring sidecar = Widen(SidecarFileName(Narrow(file)));
  ShowMessage(Tr("Saved %1 and %2", {file, sidecar}));
  return true;
}

void TMainFrame::ExportCsvDialog() {
  const std::wstring file = AskFileToSave(window_, Tr("Export results"), {{L"CSV", L"*.csv"}},
                                          ReadSettingText(L"LastFolder"), L"", L"csv");
  if (file.empty()) return;
  try {
    WriteFileSafely(Narrow(file), ResultsCsvText(session_.Measurement(), session_.Solution()));
  } catch (const Exception& error) {
    ShowError(error.Message());
  }
}

void TMainFrame::ExportImageDialog() {
  if (!view_->Picture()) return;
  const std::wstring file = AskFileToSave(window_, Tr("Export annotated image"), {{L"PNG", L"*.png"}},
                                          ReadSettingText(L"LastFolder"), L"", L"png");
  if (file.empty()) return;
  try {
    WriteFileSafely(Narrow(file), EncodePng(view_->AnnotatedPicture(session_.Solution().texts.legend)));
  } catch (const Exception& error) {
    ShowError(error.Message());
  }
}

}  // namespace heliopos::measure::win32
