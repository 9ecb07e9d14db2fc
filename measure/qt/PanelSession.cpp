// The side panel and the session: each field's change becomes one edit of the session,
// and the panel shows the session's state after every change (undo and redo included).
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSlider>

#include <cmath>

#include "computation/NumberText.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/qt/MainWindow.h"

namespace heliopos::measure {

namespace {

// A typed value: empty means "not typed"; anything else must read as a number.
std::optional<double> OptionalNumber(const QLineEdit* edit, bool* valid) {
  const std::string text = edit->text().trimmed().toStdString();
  *valid = true;
  if (text.empty()) return std::nullopt;
  try {
    return TextToNumber(text);
  } catch (const Exception&) {
    *valid = false;
    return std::nullopt;
  }
}

void MarkValid(QLineEdit* edit, bool valid) {
  edit->setStyleSheet(valid ? QString() : QStringLiteral("QLineEdit { background: #ffd0d0; }"));
}

// The field shows the value unless what is typed already means it (typing "1." must not
// become "1" under the cursor).
void ShowOptional(QLineEdit* edit, const std::optional<double>& value) {
  bool valid = true;
  const std::optional<double> typed = OptionalNumber(edit, &valid);
  if (valid && typed == value) return;
  if (!valid && !value) return;  // an invalid text stands for no value: left to be corrected
  edit->setText(value ? QString::fromStdString(ShortestNumberText(*value)) : QString());
  MarkValid(edit, true);
}

template <typename TWidget, typename TBase, typename TValue>
void SetIfDifferent(TWidget* widget, TValue current, TValue wanted, void (TBase::*set)(TValue)) {
  if (current != wanted) (widget->*set)(wanted);
}

}  // namespace

void TMainWindow::ConnectPanel() {
  auto changed = [this] {
    if (!updatingPanel_) ApplyPanelToSession();
  };
  connect(orientationSource_, &QComboBox::currentIndexChanged, this, changed);
  connect(northAngle_, &QDoubleSpinBox::valueChanged, this, changed);
  connect(mirrored_, &QCheckBox::toggled, this, changed);
  connect(time_, &QLineEdit::textChanged, this, changed);
  for (QLineEdit* edit : {overrideP_, overrideB0_, overrideL0_, drawingDiameter_}) {
    connect(edit, &QLineEdit::textChanged, this, changed);
  }
  connect(reduction_, &QComboBox::currentIndexChanged, this, changed);
  connect(clickSigma_, &QDoubleSpinBox::valueChanged, this, changed);
  connect(gridVisible_, &QCheckBox::toggled, this, changed);
  connect(gridStep_, &QComboBox::currentIndexChanged, this, changed);
  connect(carringtonLabels_, &QCheckBox::toggled, this, changed);
  connect(gridOpacity_, &QSlider::valueChanged, this, changed);
  connect(stretchCurve_, &QComboBox::currentIndexChanged, this, changed);
  connect(lowPercentile_, &QDoubleSpinBox::editingFinished, this, changed);
  connect(highPercentile_, &QDoubleSpinBox::editingFinished, this, changed);
}

void TMainWindow::ShowSessionInPanel() {
  if (updatingPanel_) return;
  updatingPanel_ = true;
  const TSessionState& s = session_.State();
  const TMeasurement& m = s.measurement;
  SetIfDifferent(orientationSource_, orientationSource_->currentIndex(), static_cast<int>(m.orientationSource),
                 &QComboBox::setCurrentIndex);
  SetIfDifferent(northAngle_, northAngle_->value(), m.typedNorthAngle, &QDoubleSpinBox::setValue);
  northAngle_->setEnabled(m.orientationSource == TOrientationSource::TypedAngle);
  SetIfDifferent(mirrored_, mirrored_->isChecked(), m.mirrored, &QCheckBox::setChecked);
  if (time_->text().toStdString() != m.timeText) time_->setText(QString::fromStdString(m.timeText));
  ShowOptional(overrideP_, m.overrideP);
  ShowOptional(overrideB0_, m.overrideB0);
  ShowOptional(overrideL0_, m.overrideL0);
  ShowOptional(drawingDiameter_, m.drawingDiameterMm);
  SetIfDifferent(reduction_, reduction_->currentIndex(), m.reduction == TReduction::Exact ? 1 : 0,
                 &QComboBox::setCurrentIndex);
  SetIfDifferent(clickSigma_, clickSigma_->value(), m.clickUncertaintyPx, &QDoubleSpinBox::setValue);
  SetIfDifferent(gridVisible_, gridVisible_->isChecked(), s.grid.visible, &QCheckBox::setChecked);
  SetIfDifferent(gridStep_, gridStep_->currentIndex(),
                 std::max(0, gridStep_->findData(static_cast<int>(s.grid.stepDegrees))), &QComboBox::setCurrentIndex);
  SetIfDifferent(carringtonLabels_, carringtonLabels_->isChecked(), s.grid.carringtonLabels, &QCheckBox::setChecked);
  SetIfDifferent(gridOpacity_, gridOpacity_->value(), static_cast<int>(std::lround(s.grid.opacity * 100)),
                 &QSlider::setValue);
  SetIfDifferent(stretchCurve_, stretchCurve_->currentIndex(), s.stretch.logarithmic ? 1 : 0,
                 &QComboBox::setCurrentIndex);
  SetIfDifferent(lowPercentile_, lowPercentile_->value(), s.stretch.lowPercentile, &QDoubleSpinBox::setValue);
  SetIfDifferent(highPercentile_, highPercentile_->value(), s.stretch.highPercentile, &QDoubleSpinBox::setValue);
  stretchBox_->setEnabled(image_ && image_->IsFits());
  updatingPanel_ = false;
}

void TMainWindow::ApplyPanelToSession() {
  // Each setter is a step only when its value changed, so one field's change is one edit.
  updatingPanel_ = true;
  session_.SetOrientationSource(static_cast<TOrientationSource>(orientationSource_->currentIndex()));
  session_.SetTypedNorthAngle(northAngle_->value());
  session_.SetMirrored(mirrored_->isChecked());
  session_.SetTime(time_->text().toStdString());
  bool validP = true, validB0 = true, validL0 = true, validDiameter = true;
  const auto P = OptionalNumber(overrideP_, &validP);
  const auto B0 = OptionalNumber(overrideB0_, &validB0);
  const auto L0 = OptionalNumber(overrideL0_, &validL0);
  MarkValid(overrideP_, validP);
  MarkValid(overrideB0_, validB0);
  MarkValid(overrideL0_, validL0);
  session_.SetOverrides(P, B0, L0);
  auto diameter = OptionalNumber(drawingDiameter_, &validDiameter);
  // A drawing's diameter is a positive length; anything else is marked and not used.
  if (diameter && !(*diameter > 0 && *diameter <= 1000)) {
    validDiameter = false;
    diameter.reset();
  }
  MarkValid(drawingDiameter_, validDiameter);
  session_.SetDrawingDiameter(diameter);
  session_.SetReduction(reduction_->currentIndex() == 1 ? TReduction::Exact : TReduction::Drawing);
  session_.SetClickUncertainty(clickSigma_->value());
  session_.SetGrid({gridVisible_->isChecked(), static_cast<double>(gridStep_->currentData().toInt()),
                    carringtonLabels_->isChecked(), gridOpacity_->value() / 100.0});
  session_.SetStretch({stretchCurve_->currentIndex() == 1, lowPercentile_->value(), highPercentile_->value()});
  updatingPanel_ = false;
  Refresh();
}

}  // namespace heliopos::measure
