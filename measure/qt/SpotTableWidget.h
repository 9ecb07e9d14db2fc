#pragma once
// The spots of the session as a table: name (editable), pixel position, r/R, Q, b, l,
// CMD, sigma b and sigma l, in the locale's decimal separator. The selected row is the
// session's selected spot, both ways.

#include <QTableWidget>

#include "measure/core/session/Session.h"

namespace heliopos::measure {

class TSpotTableWidget : public QTableWidget {
  Q_OBJECT
public:
  enum TColumn { kName, kX, kY, kRho, kQ, kB, kL, kCMD, kSigmaB, kSigmaL, kArea, kColumnCount };

  explicit TSpotTableWidget(TSession& session, QWidget* parent = nullptr);

  // Fills the table from the session's spots and solution, selecting its selected spot.
  void ShowSession();

private:
  TSession& session_;
  bool filling_ = false;
};

}  // namespace heliopos::measure
