// The window's part of the commands: the core runs a chosen command by its number
// (RunCommand), and calls back here for what only the window can do.
#include <QApplication>
#include <QMessageBox>
#include <QStatusBar>

#include <cstring>

#include "measure/core/image/FlattenImage.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/Translated.h"
#include "measure/qt/MeasureView.h"
#include "measure/qt/MonthReportDialog.h"

namespace heliopos::measure {

void TMainWindow::RunCommand(TCommandId id) { heliopos::measure::RunCommand(id, session_, *this); }

void TMainWindow::MonthlyReportDialog() {
  TMonthReportDialog dialog(this);
  dialog.exec();
}

void TMainWindow::QuitProgram() { close(); }

void TMainWindow::ZoomView(TCommandId command) { view_->RunZoomCommand(command); }

void TMainWindow::ChooseTool(TTool tool) {
  view_->SetTool(tool);
  ShowCommandStates();
}

// The action's check mark is already the new state: show the last search's mask, or none.
void TMainWindow::ToggleSpotMask() {
  if (!showMask_->isChecked()) {
    view_->SetSpotMask(QImage());
  } else if (spotSearch_ && image_) {
    FindSpotsWith(thresholds_);
  }
  ShowCommandStates();
}

// The flattened picture is made the first time it is asked for; an image without a disc
// the search can trust says why and stays as it is.
void TMainWindow::ToggleFlattened() {
  flattened_ = !flattened_ && image_.has_value();
  if (flattened_ && flatPicture_.isNull()) {
    try {
      QApplication::setOverrideCursor(Qt::WaitCursor);
      const TFlattenedImage flat = FlattenImage(image_->Pixels());
      const std::vector<std::uint32_t> pixels = FlattenedPicturePixels(flat);
      QImage picture(image_->Width(), image_->Height(), QImage::Format_RGB32);
      for (int y = 0; y < picture.height(); ++y) {
        std::memcpy(picture.scanLine(y), pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width()),
                    static_cast<std::size_t>(picture.width()) * 4);
      }
      flatPicture_ = std::move(picture);
      QApplication::restoreOverrideCursor();
      statusBar()->showMessage(QString::fromStdString(ProfileText(flat.profile)));
    } catch (const Exception& error) {
      QApplication::restoreOverrideCursor();
      flattened_ = false;
      ShowError(QString::fromStdString(error.Message()));
    }
  }
  UpdatePicture(false);
  ShowCommandStates();
}

void TMainWindow::AboutDialog() {
  // The version line is the same in every language, as --version prints it.
  QMessageBox::about(this, Translated({AboutTitle()}),
                     QStringLiteral("heliopos-measure " HELIOPOS_VERSION "\n\n") + Translated({AboutText()}));
}

}  // namespace heliopos::measure
