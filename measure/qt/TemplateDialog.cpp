// The drawing template dialog: the time, the disc's diameter, the grid step.
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QStatusBar>

#include "measure/qt/MainWindow.h"
#include "measure/core/present/OptionLists.h"
#include "measure/qt/Translated.h"
#include "measure/template/DrawingTemplate.h"

namespace heliopos::measure {

namespace {
// The disc diameters the drawing template accepts, millimetres.
constexpr double kTemplateMinDiameterMm = 20;
constexpr double kTemplateMaxDiameterMm = 180;
}  // namespace

void TMainWindow::TemplateDialog() {
  QDialog dialog(this);
  dialog.setWindowTitle(tr("Drawing template"));
  auto* layout = new QFormLayout(&dialog);
  auto* time = new QLineEdit(QString::fromStdString(session_.Measurement().timeText));
  time->setPlaceholderText(QStringLiteral("2026-12-16 10:00"));
  auto* diameter = new QDoubleSpinBox;
  // The template's own range of disc diameters, and nothing beyond it.
  diameter->setRange(kTemplateMinDiameterMm, kTemplateMaxDiameterMm);
  diameter->setObjectName("templateDiameter");
  diameter->setValue(150);
  diameter->setSuffix(tr(" mm"));
  auto* step = new QComboBox;
  for (std::size_t k = 0; k < kGridSteps.size(); ++k) step->addItem(Translated({GridStepItems()[k]}), kGridSteps[k]);
  step->setCurrentIndex(kDefaultGridStep);
  auto* projection = new QCheckBox(tr("For a projection screen"));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  layout->addRow(tr("Time (UTC):"), time);
  layout->addRow(tr("Disc diameter:"), diameter);
  layout->addRow(tr("Grid step:"), step);
  layout->addRow(projection);
  layout->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  if (dialog.exec() != QDialog::Accepted) return;
  const QString fileName = QFileDialog::getSaveFileName(this, tr("Save drawing template"), QStringLiteral("template.pdf"),
                                                        tr("PDF (*.pdf);;SVG (*.svg)"));
  if (fileName.isEmpty()) return;
  try {
    TTemplateRequest request;
    request.time = time->text().trimmed().toStdString();
    request.discDiameterMm = diameter->value();
    request.projection = projection->isChecked();
    request.gridStepDegrees = step->currentData().toInt();
    WriteDrawingTemplate(request, QFile::encodeName(fileName).toStdString());
    statusBar()->showMessage(tr("Template written to %1").arg(fileName), 5000);
  } catch (const Exception& error) {
    ShowError(QString::fromStdString(error.Message()));
  }
}

}  // namespace heliopos::measure
