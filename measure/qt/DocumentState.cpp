// The document: opening images and measurements, saving, exporting the table, and never
// losing work without asking.
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

#include <cmath>

#include "files/SafeFile.h"
#include "measure/core/image/DriftPair.h"
#include "measure/core/present/PanelTexts.h"
#include "measure/qt/Translated.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/session/PlaceHeader.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/core/present/PictureShown.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/MeasureView.h"

namespace heliopos::measure {

namespace {

const char* kImageFilter = QT_TRANSLATE_NOOP(
    "heliopos::measure::TMainWindow",
    "Images (*.png *.jpg *.jpeg *.tif *.tiff *.bmp *.webp *.fits *.fit *.fts *.fits.gz *.fts.gz *.jp2 *.j2k *.ser);;"
    "All files (*)");

// File names as bytes and back, losslessly even when they are not UTF-8 (SolarImage.h).
QString FileNameText(const std::string& fileName) { return FileNameFromBytes(fileName); }

}  // namespace

void TMainWindow::UpdatePicture(bool fit) {
  shownStretch_ = session_.State().stretch;
  if (image_ && flattened_ && !flatPicture_.isNull()) {
    view_->SetPicture(flatPicture_, fit);
  } else if (image_) {
    view_->SetPicture(image_->Picture(DisplayStretchOf(shownStretch_)), fit);
  } else {
    view_->SetPicture(QImage(), fit);
  }
}

bool TMainWindow::OpenFile(const QString& fileName) {
  return IsMeasurementFileName(FileNameBytes(fileName)) ? OpenMeasurementFile(fileName) : OpenImage(fileName);
}

bool TMainWindow::OpenImage(const QString& fileName) {
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TSolarImage image = TSolarImage::Load(fileName);
    QApplication::restoreOverrideCursor();
    image_ = std::move(image);
    flattened_ = false;
    flatPicture_ = QImage();
  } catch (const Exception& error) {
    QApplication::restoreOverrideCursor();
    ShowError(QString::fromStdString(error.Message()));
    return false;
  }
  TSessionState state;
  state.measurement.imageFile = FileNameBytes(QFileInfo(fileName).absoluteFilePath());
  state.measurement.timeText = image_->Time().text;
  if (image_->Time().needsUtcOffset) AskCameraOffset(state.measurement.timeText);
  // A solar header's disc, north and spacecraft angles, each still the observer's to change.
  const THeaderPlaced placed = PlaceFromHeader(HeaderPlacement(image_->Header()), state.measurement);
  ForgetSpotSearch();
  tableFileName_.clear();
  session_.Reset(std::move(state));
  UpdatePicture(true);  // a new image is shown whole, never with the previous pan
  Refresh();
  if (!placed.Description().empty()) {
    QString text = QString::fromStdString(placed.Description());
    if (placed.disc) text += tr(" (radius from %1)").arg(QString::fromStdString(image_->Header().radiusKeyword));
    statusBar()->showMessage(text, 10000);
  }
  // A time the file holds but that cannot be read leaves the field empty, and says so.
  if (!image_->Time().warning.empty()) {
    ShowError(QString::fromStdString(image_->Time().warning + ": type the time of the observation"));
  }
  return true;
}

void TMainWindow::AskCameraOffset(std::string& timeText) {
  // EXIF keeps the camera's clock without its zone: ask once per image, offering the
  // offset given last time.
  QSettings settings;
  const int remembered = settings.value(QStringLiteral("camera/utcOffsetMinutes"), 0).toInt();
  bool ok = false;
  const double hours = QInputDialog::getDouble(
      this, tr("Camera clock"),
      tr("The photograph's time (%1) has no time zone.\nThe camera's clock is ahead of UTC by (hours):")
          .arg(QString::fromStdString(image_->Time().text)),
      remembered / 60.0, -14, 14, 2, &ok);
  const int minutes = static_cast<int>(std::lround((ok ? hours : remembered / 60.0) * 60));
  settings.setValue(QStringLiteral("camera/utcOffsetMinutes"), minutes);
  // The text holds the camera time read as if it were UTC: take the offset off it.
  const QDateTime camera = QDateTime::fromString(QString::fromStdString(image_->Time().text),
                                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  if (camera.isValid()) {
    timeText = UtcTextFromCameraTime(camera.toString(QStringLiteral("yyyy:MM:dd HH:mm:ss")).toStdString(), minutes);
  }
}

bool TMainWindow::OpenMeasurementFile(const QString& fileName) {
  TOpenedSession opened;
  try {
    opened = OpenSession(FileNameBytes(fileName));
  } catch (const Exception& error) {
    ShowError(QString::fromStdString(error.Message()));
    return false;
  }
  const std::string& imageFile = opened.state.measurement.imageFile;
  std::string relocatedImage;
  if (opened.imageMissing) {
    // The measurement moved without its image: say so, offer to find it, keep the rest.
    QMessageBox box(QMessageBox::Question, tr("heliopos-measure"),
                    tr("The image '%1' was not found, neither where the measurement names it nor beside it.\n"
                       "Locate the image? Without it the measurement opens with its points and spots only.")
                        .arg(FileNameText(imageFile)),
                    QMessageBox::NoButton, this);
    QPushButton* locate = box.addButton(tr("Locate the image..."), QMessageBox::AcceptRole);
    box.addButton(tr("Open without it"), QMessageBox::RejectRole);
    box.setDefaultButton(locate);
    box.exec();
    if (box.clickedButton() == locate) {
      const QString located = QFileDialog::getOpenFileName(this, tr("Locate the image"), QFileInfo(fileName).absolutePath(),
                                                           tr(kImageFilter));
      if (!located.isEmpty()) relocatedImage = FileNameBytes(QFileInfo(located).absoluteFilePath());
    }
  }
  const std::string shownImage = opened.imageMissing ? relocatedImage : imageFile;
  std::optional<TSolarImage> image;
  if (!shownImage.empty()) {
    try {
      image = TSolarImage::Load(FileNameText(shownImage));
    } catch (const Exception& error) {
      ShowError(QString::fromStdString(error.Message()));
      return false;
    }
  }
  image_ = std::move(image);
  flattened_ = false;
  flatPicture_ = QImage();
  ForgetSpotSearch();
  tableFileName_ = FileNameText(opened.tableFileName);
  session_.Reset(std::move(opened.state));
  // The image's new place is an edit: saved with the next Save, asked about on closing.
  if (!relocatedImage.empty()) session_.SetImageFile(relocatedImage);
  UpdatePicture(true);
  Refresh();
  if (opened.imageFoundBeside) statusBar()->showMessage(tr("The image was found beside the measurement."), 5000);
  if (!opened.regionsProblem.empty()) {
    ShowError(tr("The NOAA regions could not be read again; the measurement opens without them.\n%1")
                  .arg(QString::fromStdString(opened.regionsProblem)));
  }
  return true;
}

bool TMainWindow::SaveMeasurementTo(const QString& tableFileName) {
  try {
    SaveSession(FileNameBytes(tableFileName), session_.State(), session_.Solution());
  } catch (const Exception& error) {
    ShowError(QString::fromStdString(error.Message()));
    return false;
  }
  tableFileName_ = tableFileName;
  session_.MarkSaved();
  Refresh();
  const QString saved = tr("Saved %1 and %2").arg(tableFileName, FileNameText(SidecarFileName(FileNameBytes(tableFileName))));
  statusBar()->showMessage(saved, 5000);
  // A table without a valid time cannot be reduced by heliopos-cli spots: say so now.
  const TMeasureError timeError = session_.Solution().anglesError;
  if (!session_.Measurement().spots.empty() &&
      (timeError == TMeasureError::TimeInvalid || timeError == TMeasureError::TimeOutOfRange ||
       timeError == TMeasureError::TimeMissing)) {
    QMessageBox::warning(this, tr("heliopos-measure"),
                         tr("%1.\nThe table will not reduce until the time is corrected: %2")
                             .arg(saved, QString::fromStdString(session_.Solution().anglesErrorText)));
  }
  return true;
}

bool TMainWindow::ExportCsvTo(const QString& fileName) {
  try {
    WriteFileSafely(FileNameBytes(fileName), ResultsCsvText(session_.Measurement(), session_.Solution()));
  } catch (const Exception& error) {
    ShowError(QString::fromStdString(error.Message()));
    return false;
  }
  return true;
}

bool TMainWindow::MaybeSave() {
  if (!session_.Modified()) return true;
  const auto answer = QMessageBox::question(this, tr("heliopos-measure"), tr("Save the changes to the measurement first?"),
                                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                            QMessageBox::Save);
  if (answer == QMessageBox::Cancel) return false;
  if (answer == QMessageBox::Save) return SaveMeasurementDialog(false) && !session_.Modified();
  return answer == QMessageBox::Discard;
}

void TMainWindow::NewMeasurement() {
  if (!MaybeSave()) return;
  // The same image, measured afresh.
  TSessionState state;
  state.measurement.imageFile = session_.Measurement().imageFile;
  state.measurement.timeText = image_ ? image_->Time().text : std::string();
  state.stretch = session_.State().stretch;
  if (image_) PlaceFromHeader(HeaderPlacement(image_->Header()), state.measurement);
  tableFileName_.clear();
  session_.Reset(std::move(state));
  Refresh();
}

void TMainWindow::OpenImageDialog() {
  if (!MaybeSave()) return;
  const QString fileName = QFileDialog::getOpenFileName(this, tr("Open image"), QString(), tr(kImageFilter));
  if (!fileName.isEmpty()) OpenImage(fileName);
}

// North from the drift between the image open and a second one taken with the drive
// off: each disc found, the second timed by its own file; north becomes a typed angle.
void TMainWindow::NorthFromSecondImageDialog() {
  if (!image_) return;
  const QString fileName = QFileDialog::getOpenFileName(this, tr("North from a second image"),
                                                        QFileInfo(image_->FileName()).absolutePath(), tr(kImageFilter));
  if (fileName.isEmpty()) return;
  try {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TSolarImage second = TSolarImage::Load(fileName);
    const TDriftNorth drift =
        DriftNorthBetween(image_->Pixels(), session_.Measurement().timeText, FileNameBytes(image_->FileName()),
                          second.Pixels(), FileNameBytes(fileName), session_.Measurement().mirrored);
    QApplication::restoreOverrideCursor();
    session_.SetOrientationSource(TOrientationSource::TypedAngle);
    session_.SetTypedNorthAngle(drift.northAngle);
    statusBar()->showMessage(Translated(DriftText(drift, DecimalSeparatorOf(locale()))));
  } catch (const Exception& error) {
    QApplication::restoreOverrideCursor();
    ShowError(QString::fromStdString(error.Message()));
  }
}

void TMainWindow::OpenMeasurementDialog() {
  if (!MaybeSave()) return;
  const QString fileName = QFileDialog::getOpenFileName(this, tr("Open measurement"), QString(),
                                                        tr("Measurements (*.measure.json *.tsv);;All files (*)"));
  if (!fileName.isEmpty()) OpenMeasurementFile(fileName);
}

bool TMainWindow::SaveMeasurementDialog(bool askName) {
  QString fileName = tableFileName_;
  if (askName || fileName.isEmpty()) {
    const QFileInfo image(FileNameText(session_.Measurement().imageFile));
    const QString suggested = session_.Measurement().imageFile.empty()
                                  ? QString()
                                  : image.dir().filePath(image.completeBaseName() + ".tsv");
    fileName = QFileDialog::getSaveFileName(this, tr("Save measurement"), suggested,
                                            tr("Spot tables (*.tsv);;All files (*)"));
    if (fileName.isEmpty()) return false;
  }
  return SaveMeasurementTo(fileName);
}

void TMainWindow::ExportCsvDialog() {
  const QString fileName = QFileDialog::getSaveFileName(this, tr("Export results"), QString(), tr("CSV (*.csv)"));
  if (!fileName.isEmpty()) ExportCsvTo(fileName);
}

void TMainWindow::ExportImageDialog() {
  const QString fileName = QFileDialog::getSaveFileName(this, tr("Export annotated image"), QString(), tr("PNG (*.png)"));
  if (!fileName.isEmpty()) ExportAnnotatedImageTo(fileName);
}

}  // namespace heliopos::measure
