#pragma once
// A number field with arrows whose text is read by the core's reader (ReadField), as the
// Windows panel reads its fields: a decimal point or comma, blanks round the number, the
// field's range. The value is kept as typed (no rounding to the decimals shown), so the
// same text gives the same value in both windows.

#include <QDoubleSpinBox>

#include "measure/core/present/PanelFields.h"

namespace heliopos::measure {

class TFieldSpinBox : public QDoubleSpinBox {
public:
  explicit TFieldSpinBox(TPanelField field, QWidget* parent = nullptr);

  QValidator::State validate(QString& text, int& position) const override;
  double valueFromText(const QString& text) const override;
  QString textFromValue(double value) const override;

private:
  // The text without the prefix and the suffix.
  QString Bare(const QString& text) const;
  TPanelField field_;
};

}  // namespace heliopos::measure
