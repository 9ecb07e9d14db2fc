// File > Open the rotation's map...: the synoptic chart of the open measurement's
// Carrington rotation, drawn by the core from the measurements saved in its folder, and
// shown by the system's viewer for SVG pictures.
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QUrl>

#include "files/SafeFile.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/core/season/FolderSeason.h"
#include "measure/qt/MainWindow.h"

namespace heliopos::measure {

const TSavedMeasurements& TMainWindow::SavedMeasurements() {
  if (savedMeasurementsOf_ != TableFileName()) {
    const std::string& table = document_.TableFile();
    savedMeasurements_ = ReadSavedMeasurements(FolderOf(table), table);
    savedMeasurementsOf_ = TableFileName();
  }
  return savedMeasurements_;
}

void TMainWindow::OpenRotationMap() {
  if (document_.TableFile().empty()) {
    QMessageBox::information(this, windowTitle(),
                             tr("Save the measurement first: the map is drawn from the measurements "
                                "saved in its folder."));
    return;
  }
  const TFolderSeason season = SeasonWithOpen(SavedMeasurements(), SpotTableText(session_.Measurement(), session_.Solution()));
  const std::string svg = OpenRotationChartSvg(season);
  if (svg.empty()) {
    QMessageBox::information(this, windowTitle(),
                             tr("The measurement has no time and groups yet: there is no rotation to map."));
    return;
  }
  const QString file = QDir::temp().filePath(QStringLiteral("heliopos-rotation-map.svg"));
  try {
    WriteFileSafely(file.toStdString(), svg);
  } catch (const Exception& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.Message()));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
    QMessageBox::information(this, windowTitle(), tr("The map is saved as %1.").arg(QDir::toNativeSeparators(file)));
  }
}

}  // namespace heliopos::measure
