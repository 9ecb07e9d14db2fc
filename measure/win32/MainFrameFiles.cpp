// The document's flows in the window: the core's document (measure/core/document) decides
// what is asked and in which words; the window shows each ask as Windows shows it (a
// message box, the common file dialogs, the status bar), reads the image with its own
// readers, and passes the answers back. Exporting stays here.
#include "files/SafeFile.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/image/DriftPair.h"
#include "measure/core/present/PanelTexts.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/win32/CameraClock.h"
#include "measure/win32/FileDialogs.h"
#include "measure/win32/ImageSearches.h"
#include "measure/win32/MainFrameWindow.h"
#include "measure/win32/PictureFiles.h"
#include "measure/win32/Settings.h"
#include "measure/win32/ShownTexts.h"
#include "measure/win32/Texts.h"

namespace heliopos::measure::win32 {

namespace {

// The dialog's file types for the core's kind of file.
std::vector<TFileType> FileTypes(TFileKind kind) {
  // Joins each filter's patterns with ";" as the common file dialogs expect, with a lone "*"
  // widened to "*.*". For example, patterns {"*.fits", "*"} become "*.fits;*.*".
  std::vector<TFileType> types;
  for (const TFileFilter& filter : FileFilters(kind)) {
    std::wstring patterns;
    for (const std::string& pattern : filter.patterns) {
      if (!patterns.empty()) patterns += L';';
      patterns += pattern == "*" ? std::wstring(L"*.*") : Widen(pattern);
    }
    types.push_back({Shown(filter.name), patterns});
  }
  return types;
}

// A question's answers as a message box's buttons: the first two Yes and No, a third Cancel.
constexpr int kButtonIds[] = {IDYES, IDNO, IDCANCEL};

}  // namespace

// The document's table path, converted from UTF-8 to wide text.
std::wstring TMainFrame::TableFile() const { return Widen(document_.TableFile()); }

// Answers one ask of a core flow in Windows terms. Status and Message asks return an empty reply;
// questions and file choices return the chosen answer and, where there is one, a UTF-8 path or
// value.
TReply TMainFrame::Ask(const TAsk& ask) {
  const std::wstring text = Shown(ask.text);
  const std::wstring title = ask.title.Empty() ? std::wstring(L"heliopos-measure") : Shown(ask.title);
  switch (ask.kind) {
    case TAskKind::Status: ShowMessage(text); return {};
    case TAskKind::Message:
      // Before a message about a list, that list's page is brought forward: Groups goes to tab 1,
      // and anything else to tab 0.
      if (ask.about != TListAbout::None) ShowBottomPage(ask.about == TListAbout::Groups ? 1 : 0);
      MessageBoxW(window_, Widen(WithFullStop(Narrow(text))).c_str(), title.c_str(),
                  MB_OK | (ask.tone == TTone::Error ? MB_ICONERROR : MB_ICONWARNING));
      return {};
    case TAskKind::Question: {
      // Only the first three answers get buttons, mapped in order to Yes, No and Cancel.
      const std::size_t count = std::min<std::size_t>(ask.answers.size(), 3);
      UINT style = count == 3 ? MB_YESNOCANCEL : MB_YESNO;
      style |= ask.tone == TTone::Warning ? MB_ICONWARNING : MB_ICONQUESTION;
      for (std::size_t k = 0; k < count; ++k) {
        // The preferred answer's position becomes the default button; for example, a preferred
        // second answer sets MB_DEFBUTTON2.
        if (ask.answers[k] == ask.preferred) style |= k == 0 ? MB_DEFBUTTON1 : k == 1 ? MB_DEFBUTTON2 : MB_DEFBUTTON3;
      }
      const int pressed = MessageBoxW(window_, text.c_str(), title.c_str(), style);
      for (std::size_t k = 0; k < count; ++k) {
        if (pressed == kButtonIds[k]) return {ask.answers[k], {}, {}};
      }
      // A result that matches no button, such as 0 from a failed box, gives the last answer, or
      // Cancel when the ask has no answers.
      return {ask.answers.empty() ? TAnswer::Cancel : ask.answers.back(), {}, {}};
    }
    case TAskKind::ChooseToOpen: {
      // Browsing starts in the ask's folder if it gives one, and otherwise in the folder
      // remembered from earlier.
      const std::wstring folder = ask.file.empty() ? ReadSettingText(L"LastFolder") : Widen(ask.file);
      const std::wstring file = AskFileToOpen(window_, title, FileTypes(ask.fileKind), folder);
      if (file.empty()) return {TAnswer::Cancel, {}, {}};
      return {TAnswer::Ok, Narrow(file), {}};
    }
    case TAskKind::ChooseToSave: {
      // A proposed save name is split: its folder becomes the starting place and its name the
      // default, with "tsv" as the default extension.
      const std::wstring folder = ask.file.empty() ? ReadSettingText(L"LastFolder") : Widen(FolderOf(ask.file));
      const std::wstring file = AskFileToSave(window_, title, FileTypes(ask.fileKind), folder,
                                              ask.file.empty() ? std::wstring() : Widen(NameOf(ask.file)), L"tsv");
      if (file.empty()) return {TAnswer::Cancel, {}, {}};
      RememberFolder(file);
      return {TAnswer::Ok, Narrow(file), {}};
    }
    case TAskKind::CameraOffset: {
      const std::optional<std::wstring> hours = AskCameraHours(window_, title, text, Widen(ask.field));
      if (!hours) return {TAnswer::Cancel, {}, {}};
      return {TAnswer::Ok, Narrow(*hours), {}};
    }
    case TAskKind::ReadImage: {
      try {
        TBusyCursor busy;
        // The image is read into readImage_ and held apart. image_ changes only at TakeImage, so a
        // flow that stops after reading leaves the open image as it was.
        readImage_ = ReadPictureFile(Widen(ask.file));
      } catch (const Exception& error) {
        return {TAnswer::Failed, error.Message(), {}};
      }
      RememberFolder(Widen(ask.file));
      return {TAnswer::Ok, {}, readImage_.facts};
    }
    case TAskKind::TakeImage:
      // An empty file name takes no image. The flattened picture and the spot search are dropped
      // because they belonged to the previous image.
      hasImage_ = !ask.file.empty();
      image_ = std::move(readImage_);
      readImage_ = {};
      flattened_ = false;
      flatPicture_.reset();
      ForgetSpotSearch();
      panel_->SetFileSite(image_.site, image_.siteFrom, image_.siteRefusal);
      panel_->Refill(image_.values != nullptr, hasImage_);
      return {};
    case TAskKind::ShowImage:
      // The picture as the measurement's stretch shows it.
      shownStretch_ = session_.State().stretch;
      if (image_.values) image_.picture = StretchedPicture(*image_.values, shownStretch_);
      // picture_ is null when there is no image, and the view is given that null.
      picture_ = hasImage_ ? std::make_shared<const TPicture>(image_.picture) : nullptr;
      view_->SetPicture(picture_);
      return {};
  }
  return {};
}

// Converse drives the flow and answers each ask through Ask. The decimal separator is set before
// it starts. Afterwards any image that was read but not taken is dropped and the title is
// refreshed; the flow's result is returned.
bool TMainFrame::Run(TFlow flow) {
  document_.SetDecimalSeparator(ShownDecimalSeparator());
  const bool done = Converse(std::move(flow), [this](const TAsk& ask) { return Ask(ask); });
  readImage_ = {};
  UpdateTitle();
  return done;
}

// True when the flow ends done, meaning it is fine to go on and replace or close the work.
bool TMainFrame::ConfirmDiscard() { return Run(KeepUnsavedWork(document_)); }

bool TMainFrame::OnClose() { return ConfirmDiscard(); }

void TMainFrame::OnDropFiles(HDROP drop) {
  wchar_t name[MAX_PATH * 4] = {};
  // Only the first dropped file is used. DragQueryFileW returns 0 on failure. The drop handle is
  // released before any question or file dialog opens.
  const bool one = DragQueryFileW(drop, 0, name, static_cast<UINT>(std::size(name))) > 0;
  DragFinish(drop);
  if (one && ConfirmDiscard()) OpenFile(name);
}

void TMainFrame::ShowError(const std::string& message) {
  MessageBoxW(window_, Widen(WithFullStop(message)).c_str(), L"heliopos-measure", MB_OK | MB_ICONERROR);
}

void TMainFrame::RememberFolder(const std::wstring& fileName) {
  // Keeps the folder part up to the last slash of either kind; a bare name with no slash stores
  // nothing.
  const std::size_t slash = fileName.find_last_of(L"\\/");
  if (slash != std::wstring::npos) WriteSettingText(L"LastFolder", fileName.substr(0, slash));
}

void TMainFrame::OpenFile(const std::wstring& fileName) { Run(measure::OpenFile(document_, Narrow(fileName))); }

namespace {

// A picture file as the core's image: a FITS image's own values (shared, never copied), a
// photograph's grey with the file's time.
std::shared_ptr<const TPixelImage> CoreImageOf(const TPictureFile& file) {
  // A FITS image's values are returned as they are; a photograph is turned into a grey image that
  // carries the file's time text and UTC offset flag.
  if (file.values) return file.values;
  auto image = std::make_shared<TPixelImage>(TPixelImage::FromValues(
      static_cast<int>(file.picture.width), static_cast<int>(file.picture.height), LuminanceOf(file.picture)));
  image->time.text = file.facts.time;
  image->time.needsUtcOffset = file.facts.timeNeedsUtcOffset;
  return image;
}

}  // namespace

// North from the drift between the image open and a second one taken with the drive
// off: each disc found, the second timed by its own file; north becomes a typed angle.
void TMainFrame::NorthFromSecondImageDialog() {
  // Does nothing without an open image, or when the dialog is cancelled.
  if (!hasImage_) return;
  const std::wstring file = AskFileToOpen(
      window_, Tr("North from a second image"),
      FileTypes(TFileKind::Image), ReadSettingText(L"LastFolder"));
  if (file.empty()) return;
  try {
    TBusyCursor busy;
    const TPictureFile second = ReadPictureFile(file);
    const TMeasurement& m = session_.Measurement();
    const TDriftNorth drift = DriftNorthBetween(*CoreImageOf(image_), m.timeText, m.imageFile, *CoreImageOf(second),
                                                Narrow(file), m.mirrored);
    // The orientation source switches to a typed angle before the drift's angle is stored as that
    // typed angle.
    session_.SetOrientationSource(TOrientationSource::TypedAngle);
    session_.SetTypedNorthAngle(drift.northAngle);
    ShowMessage(Shown(DriftText(drift, ShownDecimalSeparator())));
  } catch (const Exception& error) {
    ShowError(error.Message());
  }
}

void TMainFrame::OpenImageDialog() { Run(ChooseAndOpen(document_, TFileKind::Image)); }

void TMainFrame::OpenMeasurementDialog() { Run(ChooseAndOpen(document_, TFileKind::Measurement)); }

void TMainFrame::NewMeasurement() { Run(measure::NewMeasurement(document_)); }

bool TMainFrame::SaveMeasurementDialog(bool askName) { return Run(SaveMeasurement(document_, askName)); }

void TMainFrame::ExportCsvDialog() {
  const std::wstring file = AskFileToSave(window_, Tr("Export results"), {{L"CSV", L"*.csv"}},
                                          ReadSettingText(L"LastFolder"), L"", L"csv");
  if (file.empty()) return;
  try {
    // The CSV is built from the current measurement and solution; a failed write is shown as an
    // error box.
    WriteFileSafely(Narrow(file), ResultsCsvText(session_.Measurement(), session_.Solution()));
  } catch (const Exception& error) {
    ShowError(error.Message());
  }
}

void TMainFrame::ExportImageDialog() {
  // Nothing to export while the view has no picture.
  if (!view_->Picture()) return;
  const std::wstring file = AskFileToSave(window_, Tr("Export annotated image"), {{L"PNG", L"*.png"}},
                                          ReadSettingText(L"LastFolder"), L"", L"png");
  if (file.empty()) return;
  try {
    // The view's picture is drawn with its annotations and the solution's legend, then PNG-encoded
    // and written.
    WriteFileSafely(Narrow(file), EncodePng(view_->AnnotatedPicture(session_.Solution().texts.legend)));
  } catch (const Exception& error) {
    ShowError(error.Message());
  }
}

}  // namespace heliopos::measure::win32
