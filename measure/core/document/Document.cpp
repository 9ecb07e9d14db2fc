#include "measure/core/document/Document.h"

#include <cmath>

#include "computation/Errors.h"
#include "measure/core/day/NoaaRegions.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/core/image/CameraClock.h"
#include "measure/core/image/HeaderPlacement.h"
#include "measure/core/present/PanelFields.h"
#include "measure/core/session/PlaceHeader.h"

namespace heliopos::measure {

bool Converse(TFlow flow, const TAsker& ask) {
  flow.Start();
  while (!flow.Done()) flow.Answer(ask(flow.Asked()));
  return flow.Result();
}

namespace {

TShownText Said(const char* english, std::vector<std::string> arguments = {}) {
  return MessageText(kDocumentContext, english, std::move(arguments));
}

TAsk Message(TTone tone, TSentence text) {
  TAsk ask;
  ask.kind = TAskKind::Message;
  ask.tone = tone;
  ask.text = std::move(text);
  return ask;
}

TAsk Status(TSentence text) {
  TAsk ask;
  ask.kind = TAskKind::Status;
  ask.text = std::move(text);
  return ask;
}

TAsk Question(TSentence text, std::vector<TAnswer> answers, TAnswer preferred) {
  TAsk ask;
  ask.kind = TAskKind::Question;
  ask.tone = TTone::Question;
  ask.text = std::move(text);
  ask.answers = std::move(answers);
  ask.preferred = preferred;
  return ask;
}

TAsk Choose(TAskKind kind, TFileKind fileKind, std::string file, TShownText title) {
  TAsk ask;
  ask.kind = kind;
  ask.fileKind = fileKind;
  ask.file = std::move(file);
  ask.title = std::move(title);
  return ask;
}

TAsk Bare(TAskKind kind, std::string file = {}) {
  TAsk ask;
  ask.kind = kind;
  ask.file = std::move(file);
  return ask;
}

// An error's own words (the core's errors are English, as in every message box of the
// program).
TAsk ErrorMessage(const std::string& why) { return Message(TTone::Error, {PlainText(why)}); }

constexpr int kMinutesPerHour = 60;

}  // namespace

// The flows' access to the document they change.
class TDocumentSteps {
public:
  static void TakeImage(TDocument& document, std::optional<TImageFacts> image, std::string tableFile) {
    document.image_ = std::move(image);
    document.tableFile_ = std::move(tableFile);
  }
  static void Saved(TDocument& document, std::string tableFile) { document.tableFile_ = std::move(tableFile); }
  static void Renewed(TDocument& document) { document.tableFile_.clear(); }
};

// GCC 12 does not take a braced list inside a co_await's expression: each ask is made
// first, then awaited.
#define HELIOPOS_FOLLOW(flow) \
  for (flow.Start(); !flow.Done();) flow.Answer(co_await TAsk(flow.Asked()))

TFlow KeepUnsavedWork(TDocument& document) {
  if (!document.Session().Modified()) co_return true;
  TAsk question = Question({Said(HELIOPOS_TR("heliopos::measure::TDocument", "Save the changes to the measurement first?"))},
                           {TAnswer::Save, TAnswer::Discard, TAnswer::Cancel}, TAnswer::Save);
  const TReply reply = co_await std::move(question);
  if (reply.answer == TAnswer::Discard) co_return true;
  if (reply.answer != TAnswer::Save) co_return false;
  TFlow save = SaveMeasurement(document, false);
  HELIOPOS_FOLLOW(save);
  co_return save.Result() && !document.Session().Modified();
}

TFlow SaveMeasurement(TDocument& document, bool askName) {
  TSession& session = document.Session();
  std::string file = document.TableFile();
  if (askName || file.empty()) {
    const std::string& image = session.Measurement().imageFile;
    TAsk choose = Choose(TAskKind::ChooseToSave, TFileKind::SpotTable, image.empty() ? std::string() : TableNameFor(image),
                         Said(HELIOPOS_TR("heliopos::measure::TDocument", "Save measurement")));
    const TReply chosen = co_await std::move(choose);
    if (chosen.answer != TAnswer::Ok || chosen.text.empty()) co_return false;
    file = chosen.text;
  }
  std::string failed;
  try {
    SaveSession(file, session.State(), session.Solution());
  } catch (const Exception& error) {
    failed = error.Message();
  }
  if (!failed.empty()) {
    co_await ErrorMessage(failed);
    co_return false;
  }
  TDocumentSteps::Saved(document, file);
  session.MarkSaved();
  const std::string sidecar = SidecarFileName(file);
  TAsk saved = Status({Said(HELIOPOS_TR("heliopos::measure::TDocument", "Saved %1 and %2"), {file, sidecar})});
  co_await std::move(saved);
  // A table without a valid time cannot be reduced by heliopos-cli spots: say so now.
  const TMeasureError timeError = session.Solution().anglesError;
  if (!session.Measurement().spots.empty() &&
      (timeError == TMeasureError::TimeInvalid || timeError == TMeasureError::TimeOutOfRange ||
       timeError == TMeasureError::TimeMissing)) {
    TAsk warning = Message(TTone::Warning,
                           {Said(HELIOPOS_TR("heliopos::measure::TDocument",
                                             "Saved %1 and %2.\nThe table will not reduce until the time is corrected: %3"),
                                 {file, sidecar, session.Solution().anglesErrorText})});
    co_await std::move(warning);
  }
  co_return true;
}

TFlow OpenFile(TDocument& document, std::string fileName) {
  TFlow open = IsMeasurementFileName(fileName) ? OpenMeasurement(document, fileName) : OpenImage(document, fileName);
  HELIOPOS_FOLLOW(open);
  co_return open.Result();
}

namespace {

// The camera clock's question, asked until the hours read (Cancel: the offset given last
// time); the offset in minutes, remembered for the next photograph.
TFlow AskCameraOffset(TDocument& document, std::string cameraTime, int* minutes) {
  const int remembered = RememberedCameraOffset(document.Preferences());
  *minutes = remembered;
  TAsk question = Bare(TAskKind::CameraOffset);
  question.title = Said(HELIOPOS_TR("heliopos::measure::TDocument", "Camera clock"));
  question.text = {Said(HELIOPOS_TR("heliopos::measure::TDocument",
                                    "The photograph's time (%1) has no time zone.\n"
                                    "The camera's clock is ahead of UTC by (hours):"),
                        {cameraTime})};
  question.field = FieldText(remembered / double(kMinutesPerHour), document.DecimalSeparator());
  const TAsk again = Message(TTone::Warning, {Said(HELIOPOS_TR("heliopos::measure::TDocument",
                                                               "Type the hours from -14 to 14, such as 1 or -5.5."))});
  for (;;) {
    const TReply answer = co_await TAsk(question);
    if (answer.answer != TAnswer::Ok) break;
    const TFieldReading hours = ReadField(TPanelField::CameraOffsetHours, answer.text);
    if (hours.value) {
      *minutes = static_cast<int>(std::lround(*hours.value * kMinutesPerHour));
      break;
    }
    co_await TAsk(again);
    question.field = answer.text;
  }
  RememberCameraOffset(document.Preferences(), *minutes);
  co_return true;
}

}  // namespace

TFlow OpenImage(TDocument& document, std::string fileName) {
  const TReply read = co_await Bare(TAskKind::ReadImage, fileName);
  if (read.answer != TAnswer::Ok) {
    co_await ErrorMessage(read.text);
    co_return false;
  }
  TImageFacts image = read.image;
  if (image.timeNeedsUtcOffset) {
    // EXIF keeps the camera's clock without its zone: asked once per image.
    int minutes = 0;
    TFlow ask = AskCameraOffset(document, image.time, &minutes);
    HELIOPOS_FOLLOW(ask);
    const std::string utc = UtcTextFromCameraClock(image.time, minutes);
    if (!utc.empty()) image.time = utc;
    image.timeNeedsUtcOffset = false;
  }
  TSessionState state;
  state.measurement.imageFile = fileName;
  state.measurement.timeText = image.time;
  // A solar header's disc, north and spacecraft angles, each still the observer's to change.
  const THeaderPlaced placed = PlaceFromHeader(HeaderPlacement(image.header), state.measurement);
  co_await Bare(TAskKind::TakeImage, fileName);
  TDocumentSteps::TakeImage(document, image, {});
  document.Session().Reset(std::move(state));
  co_await Bare(TAskKind::ShowImage, fileName);
  if (!placed.Description().empty()) {
    TSentence said = {PlainText(placed.Description())};
    if (placed.disc) {
      said.push_back(Said(HELIOPOS_TR("heliopos::measure::TDocument", " (radius from %1)"), {image.header.radiusKeyword}));
    }
    co_await Status(std::move(said));
  }
  for (const std::string& warning : image.warnings) co_await ErrorMessage(warning);
  // A time the file holds but that cannot be read leaves the field empty, and says so.
  if (!image.timeWarning.empty()) {
    TAsk warning = Message(TTone::Warning, {Said(HELIOPOS_TR("heliopos::measure::TDocument",
                                                             "%1: type the time of the observation"),
                                                 {image.timeWarning})});
    co_await std::move(warning);
  }
  co_return true;
}

TFlow OpenMeasurement(TDocument& document, std::string fileName) {
  TOpenedSession opened;
  std::string failed;
  try {
    opened = OpenSession(fileName);
  } catch (const Exception& error) {
    failed = error.Message();
  }
  if (!failed.empty()) {
    co_await ErrorMessage(failed);
    co_return false;
  }
  std::string shownImage = opened.state.measurement.imageFile;
  std::string relocated;
  if (opened.imageMissing) {
    // The measurement moved without its image: say so, offer to find it, keep the rest.
    shownImage.clear();
    TAsk question = Question(
        {Said(HELIOPOS_TR("heliopos::measure::TDocument",
                          "The image '%1' was not found, neither where the measurement names it nor beside it.\n"
                          "Locate the image? Without it the measurement opens with its points and spots only."),
              {opened.state.measurement.imageFile})},
        {TAnswer::Locate, TAnswer::OpenWithout}, TAnswer::Locate);
    question.tone = TTone::Warning;
    const TReply locate = co_await std::move(question);
    if (locate.answer == TAnswer::Locate) {
      const TReply located =
          co_await Choose(TAskKind::ChooseToOpen, TFileKind::Image, FolderOf(opened.tableFileName),
                          Said(HELIOPOS_TR("heliopos::measure::TDocument", "Locate the image")));
      if (located.answer == TAnswer::Ok) relocated = shownImage = located.text;
    }
  }
  std::optional<TImageFacts> image;
  if (!shownImage.empty()) {
    const TReply read = co_await Bare(TAskKind::ReadImage, shownImage);
    if (read.answer != TAnswer::Ok) {
      co_await ErrorMessage(read.text);
      co_return false;
    }
    image = read.image;
  }
  co_await Bare(TAskKind::TakeImage, shownImage);
  TDocumentSteps::TakeImage(document, std::move(image), opened.tableFileName);
  document.Session().Reset(std::move(opened.state));
  // The image's new place is an edit: saved with the next Save, asked about on closing.
  if (!relocated.empty()) document.Session().SetImageFile(relocated);
  co_await Bare(TAskKind::ShowImage, shownImage);
  if (opened.imageFoundBeside) {
    TAsk beside = Status({Said(HELIOPOS_TR("heliopos::measure::TDocument", "The image was found beside the measurement."))});
    co_await std::move(beside);
  }
  if (!opened.regionsProblem.empty()) {
    TAsk regions = Message(TTone::Warning,
                           {Said(HELIOPOS_TR("heliopos::measure::TDocument",
                                             "The NOAA regions could not be read again; the measurement opens without them.\n%1"),
                                 {opened.regionsProblem})});
    co_await std::move(regions);
  }
  co_return true;
}

TFlow ChooseAndOpen(TDocument& document, TFileKind kind) {
  TFlow keep = KeepUnsavedWork(document);
  HELIOPOS_FOLLOW(keep);
  if (!keep.Result()) co_return false;
  const bool image = kind == TFileKind::Image;
  const TReply chosen = co_await Choose(
      TAskKind::ChooseToOpen, image ? TFileKind::Image : TFileKind::Measurement, std::string(),
      image ? Said(HELIOPOS_TR("heliopos::measure::TDocument", "Open image"))
            : Said(HELIOPOS_TR("heliopos::measure::TDocument", "Open measurement")));
  if (chosen.answer != TAnswer::Ok || chosen.text.empty()) co_return false;
  TFlow open = image ? OpenImage(document, chosen.text) : OpenMeasurement(document, chosen.text);
  HELIOPOS_FOLLOW(open);
  co_return open.Result();
}

TFlow NewMeasurement(TDocument& document) {
  TFlow keep = KeepUnsavedWork(document);
  HELIOPOS_FOLLOW(keep);
  if (!keep.Result()) co_return false;
  // The same image, measured afresh.
  TSession& session = document.Session();
  TSessionState state;
  state.measurement.imageFile = session.Measurement().imageFile;
  state.stretch = session.State().stretch;
  if (document.Image()) {
    state.measurement.timeText = document.Image()->time;
    PlaceFromHeader(HeaderPlacement(document.Image()->header), state.measurement);
  }
  TDocumentSteps::Renewed(document);
  session.Reset(std::move(state));
  co_return true;
}

TFlow OpenRegions(TDocument& document) {
  TAsk choose = Choose(TAskKind::ChooseToOpen, TFileKind::Regions, RememberedRegionFolder(document.Preferences()),
                       Said(HELIOPOS_TR("heliopos::measure::TDocument", "Open NOAA regions")));
  const TReply chosen = co_await std::move(choose);
  if (chosen.answer != TAnswer::Ok || chosen.text.empty()) co_return false;
  TFlow open = OpenRegionsFrom(document, chosen.text);
  HELIOPOS_FOLLOW(open);
  if (open.Result()) RememberRegionFolder(document.Preferences(), FolderOf(chosen.text));
  co_return open.Result();
}

TFlow OpenRegionsFrom(TDocument& document, std::string fileName) {
  TRegionFile file;
  std::string failed;
  try {
    file = ReadRegionFile(fileName);
  } catch (const Exception& error) {
    failed = error.Message();
  }
  if (!failed.empty()) {
    co_await ErrorMessage(failed);
    co_return false;
  }
  TSession& session = document.Session();
  session.SetRegions(fileName, std::move(file.regions));
  TSentence said = {Said(HELIOPOS_TR("heliopos::measure::TDocument", "NOAA regions of %1: %2 with spots"),
                         {file.issued, std::to_string(session.Measurement().regions.size())})};
  if (!file.problems.empty()) {
    said.push_back(Said(HELIOPOS_TR("heliopos::measure::TDocument", "; %1 lines not understood"),
                        {std::to_string(file.problems.size())}));
  }
  // A file of another day than the image's is said at once, and stays in the status line.
  const std::string dayWarning = RegionFileDayWarning(session.Measurement());
  if (!dayWarning.empty()) {
    said.push_back(PlainText("; " + dayWarning));
    TAsk warning = Message(TTone::Warning, {PlainText(dayWarning)});
    warning.title = Said(HELIOPOS_TR("heliopos::measure::TDocument", "Open NOAA regions"));
    co_await std::move(warning);
  }
  co_await Status(std::move(said));
  co_return true;
}

const TSavedMeasurements& TDocument::SavedMeasurements() {
  if (tableFile_.empty()) {
    savedMeasurements_ = {};
  } else if (savedMeasurementsOf_ != tableFile_) {
    savedMeasurements_ = ReadSavedMeasurements(FolderOf(tableFile_), tableFile_);
  }
  savedMeasurementsOf_ = tableFile_;
  return savedMeasurements_;
}

TRotationMap RotationMapOf(TDocument& document) {
  if (document.TableFile().empty()) {
    return {Said(HELIOPOS_TR("heliopos::measure::TDocument",
                             "Save the measurement first: the map is drawn from the measurements saved in its folder.")),
            {}};
  }
  const TSession& session = document.Session();
  const TFolderSeason season =
      SeasonWithOpen(document.SavedMeasurements(), SpotTableText(session.Measurement(), session.Solution()));
  std::string svg = OpenRotationChartSvg(season);
  if (svg.empty()) {
    return {Said(HELIOPOS_TR("heliopos::measure::TDocument",
                             "The measurement has no time and groups yet: there is no rotation to map.")),
            {}};
  }
  return {{}, std::move(svg)};
}

TShownText RotationMapSavedAs(const std::string& file) {
  return Said(HELIOPOS_TR("heliopos::measure::TDocument", "The map is saved as %1."), {file});
}

std::string TableNameFor(const std::string& imageFile) {
  const std::string table = ImageStem(imageFile) + ".tsv";
  return NameOf(imageFile).size() == imageFile.size() ? table : JoinPath(FolderOf(imageFile), table);
}

std::vector<TFileFilter> FileFilters(TFileKind kind) {
  TFileFilter all{Said(HELIOPOS_TR("heliopos::measure::TDocument", "All files")), {"*"}};
  switch (kind) {
    case TFileKind::Image:
      // FITS, JPEG 2000 and SER videos are read by the core; the rest by the window's own decoder
      // (Qt's image readers, the Windows Imaging Component), which both read these.
      return {{Said(HELIOPOS_TR("heliopos::measure::TDocument", "Images")),
               {"*.png", "*.jpg", "*.jpeg", "*.tif", "*.tiff", "*.bmp", "*.gif", "*.webp", "*.fits", "*.fit", "*.fts",
                "*.fits.gz", "*.fts.gz", "*.fit.gz", "*.jp2", "*.j2k", "*.ser"}},
              all};
    case TFileKind::Measurement:
      return {{Said(HELIOPOS_TR("heliopos::measure::TDocument", "Measurements")), {"*.measure.json", "*.tsv"}}, all};
    case TFileKind::SpotTable:
      return {{Said(HELIOPOS_TR("heliopos::measure::TDocument", "Spot tables")), {"*.tsv"}}, all};
    case TFileKind::Regions:
      return {{Said(HELIOPOS_TR("heliopos::measure::TDocument", "Solar Region Summaries")), {"*SRS.txt", "*.txt"}}, all};
  }
  return {all};
}

TShownText AnswerLabel(TAnswer answer) {
  switch (answer) {
    case TAnswer::Locate: return Said(HELIOPOS_TR("heliopos::measure::TDocument", "Locate the image..."));
    case TAnswer::OpenWithout: return Said(HELIOPOS_TR("heliopos::measure::TDocument", "Open without it"));
    default: return {};
  }
}

}  // namespace heliopos::measure
