// The window's part of the commands: the core runs a chosen command by its number
// (RunCommand), and calls back here for what only the window can do.
#include <QMessageBox>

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

void TMainWindow::AboutDialog() {
  // The version line is the same in every language, as --version prints it.
  QMessageBox::about(this, Translated({AboutTitle()}),
                     QStringLiteral("heliopos-measure " HELIOPOS_VERSION "\n\n") + Translated({AboutText()}));
}

}  // namespace heliopos::measure
