// Find spots: the spots found on the image under the fitted disc become the measurement's
// spots, as one edit; the status bar gives their areas.
#include <QApplication>
#include <QStatusBar>

#include "computation/Errors.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/qt/MainWindow.h"
#include "observing/photo/SpotFinder.h"

namespace heliopos::measure {

void TMainWindow::FindSpots() {
  if (!image_) return;
  const auto fit = session_.Measurement().DiscFit();
  if (!fit) {
    ShowError(tr("Place the disc first: Find disc, or click three or more points on the limb"));
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const std::vector<float> luminance = image_->IsFits() ? std::vector<float>() : image_->Luminance();
  const TPhotoImage photo{static_cast<std::size_t>(image_->Width()), static_cast<std::size_t>(image_->Height()),
                          image_->IsFits() ? image_->Values() : luminance.data()};
  // A drawing (its diameter given) is ink on paper, without limb darkening.
  const bool drawing = session_.Measurement().drawingDiameterMm.has_value();
  const TSpotSearch search = heliopos::FindSpots(photo, {fit->centreX, fit->centreY, fit->radius}, {}, drawing);
  QApplication::restoreOverrideCursor();
  if (search.spots.empty()) {
    statusBar()->showMessage(tr("No spots found on the disc"), 10000);
    return;
  }
  QStringList areas;
  session_.Edit([&](TSessionState& state) {
    for (const TFoundSpot& spot : search.spots) {
      const std::string name = state.measurement.NextSpotName();
      state.measurement.spots.push_back({name, {spot.x, spot.y}});
      areas << tr("%1: %2 MSH").arg(QString::fromStdString(name), QString::fromStdString(FixedNumberText(spot.areaMsh, 0)));
    }
  });
  statusBar()->showMessage(tr("%n spot(s) found; areas %1", nullptr, static_cast<int>(search.spots.size()))
                               .arg(areas.join(QStringLiteral(", "))),
                           30000);
}

}  // namespace heliopos::measure
