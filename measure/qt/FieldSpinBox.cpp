#include "measure/qt/FieldSpinBox.h"

#include "measure/qt/Translated.h"

namespace heliopos::measure {

namespace {

// Enough decimals that Qt never rounds a typed value (a double's shortest text has at
// most 17 significant digits).
constexpr int kKeptDecimals = 15;
constexpr int kShownDecimals = 2;

}  // namespace

TFieldSpinBox::TFieldSpinBox(TPanelField field, QWidget* parent) : QDoubleSpinBox(parent), field_(field) {
  const TFieldRange range = RangeOf(field);
  setDecimals(kKeptDecimals);
  setRange(range.low, range.high);
}

QString TFieldSpinBox::Bare(const QString& text) const {
  QString bare = text;
  if (!prefix().isEmpty() && bare.startsWith(prefix())) bare.remove(0, prefix().size());
  if (!suffix().isEmpty() && bare.endsWith(suffix())) bare.chop(suffix().size());
  return bare;
}

QValidator::State TFieldSpinBox::validate(QString& text, int&) const {
  const TFieldReading reading = ReadField(field_, Bare(text).toStdString());
  if (reading.valid && reading.value) return QValidator::Acceptable;
  // Half typed ("", "-", "1,"): left to the observer to finish.
  return QValidator::Intermediate;
}

double TFieldSpinBox::valueFromText(const QString& text) const {
  return ReadField(field_, Bare(text).toStdString()).value.value_or(value());
}

QString TFieldSpinBox::textFromValue(double number) const {
  // Two decimals, as the Windows panel writes a value, unless they would lose some of it.
  const char separator = DecimalSeparatorOf(locale());
  const std::string fixed = FieldText(number, separator, kShownDecimals);
  const bool exact = ReadField(field_, fixed).value == number;
  return QString::fromStdString(exact ? fixed : FieldText(number, separator));
}

}  // namespace heliopos::measure
