#include "measure/qt/SpotTableWidget.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLocale>

#include <cmath>
#include <numbers>

#include "measure/core/model/MeasurementTable.h"

namespace heliopos::measure {

namespace {
// The core's reasons (MeasureErrorText), listed for the translators: the core has no Qt.
[[maybe_unused]] const char* const kModelMessages[] = {
    QT_TRANSLATE_NOOP("heliopos::measure::TMeasurement", "the north direction is not set"),
    QT_TRANSLATE_NOOP("heliopos::measure::TMeasurement", "the disc is not fitted (three limb points or more)"),
    QT_TRANSLATE_NOOP("heliopos::measure::TMeasurement", "the spot lies outside the disc"),
};

bool IsTimeError(TMeasureError error) {
  return error == TMeasureError::TimeMissing || error == TMeasureError::TimeInvalid ||
         error == TMeasureError::TimeOutOfRange;
}
}  // namespace

TSpotTableWidget::TSpotTableWidget(TSession& session, QWidget* parent)
    : QTableWidget(0, kColumnCount, parent), session_(session) {
  setHorizontalHeaderLabels({tr("Name"), tr("x (px)"), tr("y (px)"), tr("r/R"), tr("Q (°)"), tr("b (°)"),
                             tr("l (°)"), tr("CMD (°)"), tr("σb (°)"), tr("σl (°)"), tr("Area (MSH)")});
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    if (!filling_ && item->column() == kName) session_.RenameSpot(static_cast<std::size_t>(item->row()), item->text().toStdString());
  });
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
    if (filling_) return;
    const auto rows = selectionModel()->selectedRows();
    session_.SelectSpot(rows.isEmpty() ? -1 : rows.front().row());
  });
}

void TSpotTableWidget::ShowSession() {
  filling_ = true;
  const TMeasurement& m = session_.Measurement();
  const std::vector<TSpotResult>& results = session_.Solution().results;
  setRowCount(static_cast<int>(results.size()));
  const QString point = QLocale().decimalPoint();
  auto number = [&point](double value, int decimals) {
    QString text = QString::fromStdString(FixedNumberText(value, decimals));
    if (point != QStringLiteral(".")) text.replace(QLatin1Char('.'), point);
    return text;
  };
  for (int row = 0; row < rowCount(); ++row) {
    const TSpot& spot = m.spots[static_cast<std::size_t>(row)];
    const TSpotResult& result = results[static_cast<std::size_t>(row)];
    QStringList cells{QString::fromStdString(spot.name), number(spot.position.x, 1), number(spot.position.y, 1)};
    if (result.ok) {
      cells << number(result.rho, 4) << number(result.Q, 2) << number(result.b, 2) << number(result.l, 2)
            << number(result.CMD, 2) << number(result.sigmaB, 2) << number(result.sigmaL, 2);
    } else if (IsTimeError(result.code)) {
      // Q and r/R need no time; the time's one message is on the time field.
      cells << number(result.rho, 4) << number(result.Q, 2);
    } else {
      // The reason by its code; only the reduction's own refusal carries a text of its own.
      const char* reason =
          result.code == TMeasureError::ReductionFailed ? result.error.c_str() : MeasureErrorText(result.code);
      cells << (result.Vz > 0 ? number(result.rho, 4) : QString()) << QString()
            << QCoreApplication::translate("heliopos::measure::TMeasurement", reason);
    }
    while (cells.size() < kColumnCount) cells << QString();
    // The area corrected for foreshortening at the spot's place, as heliopos-cli spots
    // gives it from the A column.
    if (result.areaMsh) cells[kArea] = number(*result.areaMsh, 0);
    for (int column = 0; column < kColumnCount; ++column) {
      QTableWidgetItem* cell = item(row, column);
      if (!cell) {
        cell = new QTableWidgetItem;
        setItem(row, column, cell);
      }
      cell->setText(cells[column]);
      cell->setTextAlignment(column == kName ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
      cell->setFlags(column == kName ? Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable
                                     : Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    }
  }
  const int selected = session_.SelectedSpot();
  if (selected >= 0 && selected < rowCount()) {
    selectRow(selected);
    scrollToItem(item(selected, kName));
  } else {
    clearSelection();
  }
  filling_ = false;
}

}  // namespace heliopos::measure
