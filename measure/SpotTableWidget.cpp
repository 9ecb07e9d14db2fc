/*
 * Shows a measurement as a table with one row per spot: name and position always, then the solar
 * coordinates when the spot's result is good, or the model's translated reason when it is not.
 * Only the name cell can be edited. Renames and selection changes leave as SpotRenamed and
 * SpotSelected, except while filling_ is set, which ShowResults and SelectRow hold for the whole
 * time they change the table, so their own changes are not reported back.
 */
#include "measure/SpotTableWidget.h"

#include <QCoreApplication>
#include <QHeaderView>

#include "measure/core/model/MeasurementTable.h"

namespace heliopos::measure {

namespace {
// The model's own reasons, translated when shown (the model itself has no Qt).
[[maybe_unused]] const char* const kModelMessages[] = {
    QT_TRANSLATE_NOOP("heliopos::measure::TMeasurement", "the north direction is not set"),
    QT_TRANSLATE_NOOP("heliopos::measure::TMeasurement", "the disc is not fitted (three limb points or more)"),
    QT_TRANSLATE_NOOP("heliopos::measure::TMeasurement", "the spot lies outside the disc"),
};
}  // namespace

TSpotTableWidget::TSpotTableWidget(QWidget* parent) : QTableWidget(0, kColumnCount, parent) {
  // The good-result branch builds exactly ten cells, one per header here, so kColumnCount must
  // stay equal to this list's length.
  setHorizontalHeaderLabels({tr("Name"), tr("x (px)"), tr("y (px)"), tr("r/R"), tr("Q (°)"), tr("b (°)"),
                             tr("l (°)"), tr("CMD (°)"), tr("σb (°)"), tr("σl (°)")});
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
  horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // Without the filling_ check, every setText during a refill would be reported as a rename.
    if (!filling_ && item->column() == kName) emit SpotRenamed(item->row(), item->text());
  });
  connect(this, &QTableWidget::itemSelectionChanged, this, [this] {
    if (filling_) return;
    const auto rows = selectionModel()->selectedRows();
    emit SpotSelected(rows.isEmpty() ? -1 : rows.front().row());
  });
}

void TSpotTableWidget::ShowResults(const TMeasurement& measurement) {
  filling_ = true;
  // Read before the rows are refilled, so the same row can be selected again afterwards.
  const int selected = currentRow();
  const std::vector<TSpotResult> results = measurement.Results();
  setRowCount(static_cast<int>(results.size()));
  auto number = [](double value, int decimals) { return QString::fromStdString(FixedNumberText(value, decimals)); };
  for (int row = 0; row < rowCount(); ++row) {
    // spots is indexed by row, so Results must give one result per spot, in the same order.
    const TSpot& spot = measurement.spots[static_cast<std::size_t>(row)];
    const TSpotResult& result = results[static_cast<std::size_t>(row)];
    QStringList cells{QString::fromStdString(spot.name), number(spot.position.x, 1), number(spot.position.y, 1)};
    if (result.ok) {
      cells << number(result.rho, 4) << number(result.Q, 2) << number(result.b, 2) << number(result.l, 2)
            << number(result.CMD, 2) << number(result.sigmaB, 2) << number(result.sigmaL, 2);
    } else {
      // On failure r/R is kept when Vz is positive, Q is left empty, the reason goes under b, and
      // the remaining columns are padded empty.
      cells << (result.Vz > 0 ? number(result.rho, 4) : QString()) << QString()
            << QCoreApplication::translate("heliopos::measure::TMeasurement", result.error.c_str());
      while (cells.size() < kColumnCount) cells << QString();
    }
    for (int column = 0; column < kColumnCount; ++column) {
      QTableWidgetItem* cell = item(row, column);
      // Existing items are reused and only missing ones are created, so a refill does not rebuild
      // the whole table.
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
  // Reselecting happens while filling_ is still set, so restoring the row emits no SpotSelected.
  if (selected >= 0 && selected < rowCount()) selectRow(selected);
  filling_ = false;
}

void TSpotTableWidget::SelectRow(int row) {
  filling_ = true;
  // A row outside the table clears the selection, and filling_ keeps this outside request from
  // coming back as SpotSelected.
  if (row >= 0 && row < rowCount()) {
    selectRow(row);
  } else {
    clearSelection();
  }
  filling_ = false;
}

}  // namespace heliopos::measure
