// NOAA's regions for the image: the document's flow (measure/core/document), shown by
// the window.
#include <QFileInfo>

#include "measure/qt/MainWindow.h"
#include "measure/qt/SolarImage.h"

namespace heliopos::measure {

bool TMainWindow::OpenRegionsFrom(const QString& fileName) {
  return Run(measure::OpenRegionsFrom(document_, FileNameBytes(QFileInfo(fileName).absoluteFilePath())));
}

void TMainWindow::OpenRegionsDialog() { Run(OpenRegions(document_)); }

}  // namespace heliopos::measure
