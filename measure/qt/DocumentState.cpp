// The document's flows in the window: the core's document (measure/core/document) decides
// what is asked and in which words; the window shows each ask as Qt shows it (a message
// box, a file dialog, the status bar), reads the image with Qt's decoders, and passes the
// answers back.
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>

#include "files/SafeFile.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/image/DriftPair.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/core/present/PanelTexts.h"
#include "measure/core/present/PictureShown.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/MeasureView.h"
#include "measure/qt/Translated.h"

namespace heliopos::measure {

namespace {

// File names as bytes and back, losslessly even when they are not UTF-8 (SolarImage.h).
QString FileNameText(const std::string& fileName) { return FileNameFromBytes(fileName); }

// The program's remembered preferences in QSettings, under the core's keys.
class TSettingsPreferences : public TPreferences {
public:
  std::optional<std::string> Read(const std::string& key) const override {
    const QVariant value = QSettings().value(QString::fromStdString(key));
    if (!value.isValid()) return std::nullopt;
    return value.toString().toStdString();
  }
  void Write(const std::string& key, const std::string& value) override {
    QSettings().setValue(QString::fromStdString(key), QString::fromStdString(value));
  }
  void Remove(const std::string& key) override { QSettings().remove(QString::fromStdString(key)); }
};

// A file dialog's filter for the core's kind of file: "Images (*.png *.jpg ...);;All files (*)".
QString DialogFilter(TFileKind kind) {
  QStringList filters;
  for (const TFileFilter& filter : FileFilters(kind)) {
    QStringList patterns;
    for (const std::string& pattern : filter.patterns) patterns << QString::fromStdString(pattern);
    filters << QStringLiteral("%1 (%2)").arg(Translated({filter.name}), patterns.join(' '));
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace

std::unique_ptr<TPreferences> TMainWindow::SettingsPreferences() { return std::make_unique<TSettingsPreferences>(); }

QString TMainWindow::TableFileName() const { return FileNameText(document_.TableFile()); }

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

TReply TMainWindow::Ask(const TAsk& ask) {
  const QString text = Translated(ask.text);
  const QString title = ask.title.Empty() ? tr("heliopos-measure") : Translated({ask.title});
  switch (ask.kind) {
    case TAskKind::Status: statusBar()->showMessage(text, 10000); return {};
    case TAskKind::Message: ShowError(text); return {};
    case TAskKind::Question: {
      QMessageBox box(ask.tone == TTone::Warning ? QMessageBox::Warning : QMessageBox::Question, title, text,
                      QMessageBox::NoButton, this);
      std::vector<std::pair<QAbstractButton*, TAnswer>> buttons;
      for (const TAnswer answer : ask.answers) {
        QAbstractButton* button = nullptr;
        switch (answer) {
          case TAnswer::Save: button = box.addButton(QMessageBox::Save); break;
          case TAnswer::Discard: button = box.addButton(QMessageBox::Discard); break;
          case TAnswer::Cancel: button = box.addButton(QMessageBox::Cancel); break;
          case TAnswer::Yes: button = box.addButton(QMessageBox::Yes); break;
          case TAnswer::No: button = box.addButton(QMessageBox::No); break;
          default:
            button = box.addButton(Translated({AnswerLabel(answer)}),
                                   answer == ask.preferred ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        }
        if (answer == ask.preferred) box.setDefaultButton(qobject_cast<QPushButton*>(button));
        buttons.emplace_back(button, answer);
      }
      box.exec();
      for (const auto& [button, answer] : buttons) {
        if (box.clickedButton() == button) return {answer, {}, {}};
      }
      // Closed without a button: the last answer stands for that (Cancel, Open without it).
      return {ask.answers.empty() ? TAnswer::Cancel : ask.answers.back(), {}, {}};
    }
    case TAskKind::ChooseToOpen: {
      const QString file = QFileDialog::getOpenFileName(this, title, FileNameText(ask.file), DialogFilter(ask.fileKind));
      if (file.isEmpty()) return {TAnswer::Cancel, {}, {}};
      return {TAnswer::Ok, FileNameBytes(QFileInfo(file).absoluteFilePath()), {}};
    }
    case TAskKind::ChooseToSave: {
      const QString file = QFileDialog::getSaveFileName(this, title, FileNameText(ask.file), DialogFilter(ask.fileKind));
      if (file.isEmpty()) return {TAnswer::Cancel, {}, {}};
      return {TAnswer::Ok, FileNameBytes(file), {}};
    }
    case TAskKind::CameraOffset: {
      bool ok = false;
      const QString hours = QInputDialog::getText(this, title, text, QLineEdit::Normal, QString::fromStdString(ask.field), &ok);
      return {ok ? TAnswer::Ok : TAnswer::Cancel, hours.toStdString(), {}};
    }
    case TAskKind::ReadImage: {
      try {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        readImage_ = TSolarImage::Load(FileNameText(ask.file));
        QApplication::restoreOverrideCursor();
      } catch (const Exception& error) {
        QApplication::restoreOverrideCursor();
        return {TAnswer::Failed, error.Message(), {}};
      }
      const TPixelImage& pixels = readImage_->Pixels();
      return {TAnswer::Ok, {}, {pixels.time.text, pixels.time.needsUtcOffset, pixels.time.warning, pixels.header, pixels.warnings}};
    }
    case TAskKind::TakeImage:
      image_ = std::move(readImage_);
      readImage_.reset();
      flattened_ = false;
      flatPicture_ = QImage();
      ForgetSpotSearch();
      return {};
    case TAskKind::ShowImage:
      UpdatePicture(true);  // a new image is shown whole, never with the previous pan
      Refresh();
      return {};
  }
  return {};
}

bool TMainWindow::Run(TFlow flow) {
  document_.SetDecimalSeparator(DecimalSeparatorOf(locale()));
  const bool done = Converse(std::move(flow), [this](const TAsk& ask) { return Ask(ask); });
  readImage_.reset();
  Refresh();
  return done;
}

bool TMainWindow::OpenFile(const QString& fileName) {
  return Run(measure::OpenFile(document_, FileNameBytes(QFileInfo(fileName).absoluteFilePath())));
}

bool TMainWindow::OpenImage(const QString& fileName) {
  return Run(measure::OpenImage(document_, FileNameBytes(QFileInfo(fileName).absoluteFilePath())));
}

bool TMainWindow::OpenMeasurementFile(const QString& fileName) {
  return Run(measure::OpenMeasurement(document_, FileNameBytes(fileName)));
}

bool TMainWindow::SaveMeasurementTo(const QString& tableFileName) {
  // The name given is the one Save as would ask for.
  return Run([](TDocument& document, std::string name) -> TFlow {
    TFlow save = SaveMeasurement(document, true);
    for (save.Start(); !save.Done();) {
      TReply reply;
      if (save.Asked().kind == TAskKind::ChooseToSave) {
        reply.text = name;
      } else {
        reply = co_await TAsk(save.Asked());
      }
      save.Answer(std::move(reply));
    }
    co_return save.Result();
  }(document_, FileNameBytes(tableFileName)));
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

bool TMainWindow::MaybeSave() { return Run(KeepUnsavedWork(document_)); }

void TMainWindow::NewMeasurement() { Run(measure::NewMeasurement(document_)); }

void TMainWindow::OpenImageDialog() { Run(ChooseAndOpen(document_, TFileKind::Image)); }

// North from the drift between the image open and a second one taken with the drive
// off: each disc found, the second timed by its own file; north becomes a typed angle.
void TMainWindow::NorthFromSecondImageDialog() {
  if (!image_) return;
  const QString fileName = QFileDialog::getOpenFileName(this, tr("North from a second image"),
                                                        QFileInfo(image_->FileName()).absolutePath(), DialogFilter(TFileKind::Image));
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

void TMainWindow::OpenMeasurementDialog() { Run(ChooseAndOpen(document_, TFileKind::Measurement)); }

bool TMainWindow::SaveMeasurementDialog(bool askName) { return Run(SaveMeasurement(document_, askName)); }

void TMainWindow::ExportCsvDialog() {
  const QString fileName = QFileDialog::getSaveFileName(this, tr("Export results"), QString(), tr("CSV (*.csv)"));
  if (!fileName.isEmpty()) ExportCsvTo(fileName);
}

void TMainWindow::ExportImageDialog() {
  const QString fileName = QFileDialog::getSaveFileName(this, tr("Export annotated image"), QString(), tr("PNG (*.png)"));
  if (!fileName.isEmpty()) ExportAnnotatedImageTo(fileName);
}

}  // namespace heliopos::measure
