// The day's panel: the numbers of the image measured (g, f, R and each hemisphere's) and
// the conditions of the observation the networks ask for, saved with the measurement.
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "measure/qt/MainWindow.h"
#include "measure/core/present/OptionLists.h"
#include "measure/qt/Translated.h"

namespace heliopos::measure {

QWidget* TMainWindow::BuildDayPanel() {
  auto* box = new QGroupBox(tr("The day"));
  auto* grid = new QGridLayout(box);
  seeing_ = new QComboBox;
  seeing_->setObjectName("seeing");
  for (const TShownText& grade : GradeItems()) seeing_->addItem(Translated({grade}));
  seeing_->setToolTip(tr("Seeing, 1 (excellent) to 5 (very poor)"));
  transparency_ = new QLineEdit;
  transparency_->setObjectName("transparency");
  observerCode_ = new QLineEdit;
  observerCode_->setObjectName("observerCode");
  observerCode_->setToolTip(tr("Your code in the network you report to"));
  quality_ = new QComboBox;
  quality_->setObjectName("quality");
  for (const TShownText& grade : GradeItems()) quality_->addItem(Translated({grade}));
  quality_->setToolTip(tr("Your quality of the observation, 1 (best) to 5: the ČESLOPOL protocol's Q"));
  dayNumbers_ = new QLabel;
  dayNumbers_->setObjectName("dayNumbers");
  dayNumbers_->setWordWrap(true);
  grid->addWidget(new QLabel(tr("Seeing:")), 0, 0);
  grid->addWidget(seeing_, 0, 1);
  grid->addWidget(new QLabel(tr("Observer:")), 0, 2);
  grid->addWidget(observerCode_, 0, 3);
  grid->addWidget(new QLabel(tr("Transparency:")), 1, 0);
  grid->addWidget(transparency_, 1, 1);
  grid->addWidget(new QLabel(tr("Q:")), 1, 2);
  grid->addWidget(quality_, 1, 3);
  grid->addWidget(dayNumbers_, 2, 0, 1, 4);
  auto changed = [this] {
    if (updatingPanel_) return;
    TObservingConditions conditions;
    if (seeing_->currentIndex() > 0) conditions.seeing = seeing_->currentIndex();
    conditions.transparency = transparency_->text().toStdString();
    conditions.observerCode = observerCode_->text().toStdString();
    if (quality_->currentIndex() > 0) conditions.quality = quality_->currentIndex();
    updatingPanel_ = true;
    session_.SetConditions(conditions);
    updatingPanel_ = false;
    Refresh();
  };
  connect(seeing_, &QComboBox::currentIndexChanged, this, changed);
  connect(transparency_, &QLineEdit::textChanged, this, changed);
  connect(observerCode_, &QLineEdit::textChanged, this, changed);
  connect(quality_, &QComboBox::currentIndexChanged, this, changed);
  return box;
}

// The day's numbers are one of the panel's sentences (ShowTexts).
void TMainWindow::ShowDayPanel() {
  const TMeasurement& m = session_.Measurement();
  if (!updatingPanel_) {
    updatingPanel_ = true;
    const int seeing = m.conditions.seeing.value_or(0);
    if (seeing_->currentIndex() != seeing) seeing_->setCurrentIndex(seeing);
    const QString transparency = QString::fromStdString(m.conditions.transparency);
    if (transparency_->text() != transparency) transparency_->setText(transparency);
    const QString observer = QString::fromStdString(m.conditions.observerCode);
    if (observerCode_->text() != observer) observerCode_->setText(observer);
    const int quality = m.conditions.quality.value_or(0);
    if (quality_->currentIndex() != quality) quality_->setCurrentIndex(quality);
    updatingPanel_ = false;
  }
}

}  // namespace heliopos::measure
