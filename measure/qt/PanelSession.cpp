// The side panel and the session: each field's change becomes one edit of the session,
// and the panel shows the session's state after every change (undo and redo included).
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QFormLayout>
#include <QSlider>

#include <cmath>

#include "measure/core/present/PanelFields.h"
#include "measure/core/present/PanelTexts.h"
#include "measure/core/session/ChosenSite.h"
#include "measure/qt/MainWindow.h"
#include "measure/qt/Translated.h"

namespace heliopos::measure {

namespace {

// A typed value, read and checked against its field's range in the core; the field is
// marked when it does not read.
std::optional<double> FieldValue(QLineEdit* edit, TPanelField field) {
  const TFieldReading reading = ReadField(field, edit->text().toStdString());
  edit->setStyleSheet(reading.valid ? QString() : QStringLiteral("QLineEdit { background: #ffd0d0; }"));
  return reading.value;
}

// The field shows the value unless what is typed already means it (typing "1," must not
// become "1" under the cursor), with the window's decimal separator.
void ShowOptional(QLineEdit* edit, TPanelField field, const std::optional<double>& value, char separator) {
  if (FieldShows(field, edit->text().toStdString(), value)) return;
  edit->setText(QString::fromStdString(FieldText(value, separator)));
  edit->setStyleSheet(QString());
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
  connect(site_, &QLineEdit::textChanged, this, changed);
  connect(cameraAngle_, &QDoubleSpinBox::valueChanged, this, changed);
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
  // A typed angle as typed; the angle a line gives with two decimals, as the Windows
  // panel writes it (the field is not the observer's then).
  const bool typedNorth = m.orientationSource == TOrientationSource::TypedAngle;
  const double north = NorthAngleShown(m, session_.Solution());
  SetIfDifferent(northAngle_, northAngle_->value(), typedNorth ? north : std::round(north * 100) / 100,
                 &QDoubleSpinBox::setValue);
  northAngle_->setEnabled(typedNorth);
  SetIfDifferent(mirrored_, mirrored_->isChecked(), m.mirrored, &QCheckBox::setChecked);
  // North from the site: its two fields, shown only then; the site's field left as typed
  // while what is typed reads as the site held.
  const bool fromSite = m.orientationSource == TOrientationSource::Site;
  northLayout_->setRowVisible(site_, fromSite);
  northLayout_->setRowVisible(cameraAngle_, fromSite);
  {
    std::optional<TSite> typed;
    try {
      typed = SiteFromText(site_->text().toStdString());
    } catch (const ESiteError&) {
    }
    if (m.site ? typed != m.site : !site_->text().trimmed().isEmpty()) {
      site_->setText(m.site ? QString::fromStdString(SiteFieldText(*m.site)) : QString());
      site_->setStyleSheet(QString());
    }
  }
  SetIfDifferent(cameraAngle_, cameraAngle_->value(), m.cameraAngle, &QDoubleSpinBox::setValue);
  if (time_->text().toStdString() != m.timeText) time_->setText(QString::fromStdString(m.timeText));
  const char separator = DecimalSeparatorOf(locale());
  ShowOptional(overrideP_, TPanelField::OverrideP, m.overrideP, separator);
  ShowOptional(overrideB0_, TPanelField::OverrideB0, m.overrideB0, separator);
  ShowOptional(overrideL0_, TPanelField::OverrideL0, m.overrideL0, separator);
  ShowOptional(drawingDiameter_, TPanelField::DrawingDiameter, m.drawingDiameterMm, separator);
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
  // The field shows the line's angle while north comes from a line: it is the typed
  // angle only while north was typed already (switching to a typed angle keeps the one
  // typed before, as the Windows panel does).
  const bool typed = session_.Measurement().orientationSource == TOrientationSource::TypedAngle;
  session_.SetOrientationSource(static_cast<TOrientationSource>(orientationSource_->currentIndex()));
  if (typed) session_.SetTypedNorthAngle(northAngle_->value());
  session_.SetMirrored(mirrored_->isChecked());
  if (session_.Measurement().orientationSource == TOrientationSource::Site) {
    const QString text = site_->text().trimmed();
    if (text.isEmpty() && !session_.Measurement().site) {
      // Chosen just now with no site held: the profile's, else the image's.
      const TChosenSite chosen = image_ ? WindowSite(image_->Pixels().site, image_->Pixels().siteFrom,
                                                     image_->Pixels().siteRefusal)
                                        : WindowSite(std::nullopt, {}, {});
      if (chosen.site) session_.SetSite(chosen.site, chosen.from);
      site_->setStyleSheet(QString());
    } else if (text.isEmpty()) {
      session_.SetSite(std::nullopt, {});
      site_->setStyleSheet(QString());
    } else {
      try {
        const TSite site = SiteFromText(text.toStdString());
        if (session_.Measurement().site != site) session_.SetSite(site, "typed");
        site_->setStyleSheet(QString());
      } catch (const ESiteError& error) {
        // Half-typed or off the Earth: marked, the site held kept.
        site_->setStyleSheet(QStringLiteral("QLineEdit { background: #ffd0d0; }"));
      }
    }
    session_.SetCameraAngle(cameraAngle_->value());
  }
  session_.SetTime(time_->text().toStdString());
  // The session file's ranges: an angle beyond them is marked and not used.
  session_.SetOverrides(FieldValue(overrideP_, TPanelField::OverrideP), FieldValue(overrideB0_, TPanelField::OverrideB0),
                        FieldValue(overrideL0_, TPanelField::OverrideL0));
  // A drawing's diameter is a positive length; anything else is marked and not used.
  const auto diameter = FieldValue(drawingDiameter_, TPanelField::DrawingDiameter);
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
