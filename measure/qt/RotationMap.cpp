// File > Open the rotation's map...: the document draws the chart (or says why there is
// none); the window writes it to the temporary folder and has the system's viewer for
// SVG pictures show it.
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QUrl>

#include "files/SafeFile.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/Translated.h"

namespace heliopos::measure {

void TMainWindow::OpenRotationMap() {
  const TRotationMap map = RotationMapOf(document_);
  if (!map.refusal.Empty()) {
    QMessageBox::information(this, windowTitle(), Translated({map.refusal}));
    return;
  }
  const QString file = QDir::temp().filePath(QString::fromLatin1(kRotationMapFile));
  try {
    WriteFileSafely(FileNameBytes(file), map.svg);
  } catch (const Exception& error) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(error.Message()));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file))) {
    QMessageBox::information(this, windowTitle(), Translated({RotationMapSavedAs(FileNameBytes(QDir::toNativeSeparators(file)))}));
  }
}

}  // namespace heliopos::measure
