#pragma once
// The spots of the measurement as a table: name (editable), pixel position, r/R, Q, b,
// l, CMD, sigma b and sigma l.

#include <QTableWidget>

#include "measure/core/model/Measurement.h"

namespace heliopos::measure {

class TSpotTableWidget : public QTableWidget {
  Q_OBJECT
public:
  enum TColumn { kName, kX, kY, kRho, kQ, kB, kL, kCMD, kSigmaB, kSigmaL, kColumnCount };

  explicit TSpotTableWidget(QWidget* parent = nullptr);

  // Fills the table from the measurement's spots and results; keeps the selected row.
  void ShowResults(const TMeasurement& measurement);
  void SelectRow(int row);

signals:
  void SpotRenamed(int index, const QString& name);
  void SpotSelected(int index);

private:
  bool filling_ = false;
};

}  // namespace heliopos::measure
