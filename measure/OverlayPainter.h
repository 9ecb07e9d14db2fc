#pragma once
// What heliopos-measure draws over the image: the Stonyhurst grid for the moment, the
// fitted limb and its points with their residuals, the orientation line, the E/W/N/S
// marks and the spots. Drawn in the painter's device pixels from image coordinates, so
// the lines keep their width at every zoom; shared by the view and the PNG export.

#include <QPainter>

#include "measure/core/model/GridStyle.h"
#include "measure/core/model/Measurement.h"

namespace heliopos::measure {

// The image's place on the device: device point = (image point - origin) * zoom.
struct TImageToDevice {
  double zoom = 1.0;
  TImagePoint origin{0, 0};
  QPointF operator()(TImagePoint point) const {
    return {(point.x - origin.x) * zoom, (point.y - origin.y) * zoom};
  }
};

struct TOverlayOptions {
  TGridStyle grid;
  bool editMarks = true;  // limb points, residuals and the orientation line (not exported)
  int selectedSpot = -1;
  int selectedLimbPoint = -1;
};

void PaintOverlay(QPainter& painter, const TMeasurement& measurement, const TImageToDevice& map,
                  const TOverlayOptions& options);

}  // namespace heliopos::measure
