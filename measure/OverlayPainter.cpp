/*
 * Paints the overlay back to front: the Stonyhurst grid, the fitted limb circle with its centre
 * cross, the compass letters, then the editing marks (limb points with residuals and the
 * orientation arrow), and the spots last, over everything else. Every position passes through the
 * TImageToDevice map, so pen widths and marker sizes are in device pixels at any zoom. The grid is
 * rebuilt only when its request changes, through one function-local cache shared by all callers.
 * Text is drawn as a filled path over a dark outline.
 */
#include "measure/OverlayPainter.h"

#include <QPainterPath>

#include <cmath>

#include "measure/core/model/MeasurementTable.h"
#include "observing/disc/StonyhurstGrid.h"

namespace heliopos::measure {

namespace {

const QColor kGridColour(255, 176, 32);
const QColor kLimbColour(64, 224, 255);
const QColor kSpotColour(255, 64, 64);
const QColor kSelectedColour(255, 255, 64);

// The grid of the last request: the view repaints far more often than the angles change.
const TStonyhurstGrid& CachedGrid(const TGridRequest& request) {
  // Function statics make one cache for every caller; valid keeps a default-built last from
  // matching a first request whose fields all happen to equal the defaults.
  static TGridRequest last{};
  static TStonyhurstGrid grid;
  static bool valid = false;
  if (!valid || last.P != request.P || last.B0 != request.B0 || last.L0 != request.L0 ||
      last.stepDegrees != request.stepDegrees || last.projection != request.projection ||
      last.semiDiameterArcmin != request.semiDiameterArcmin || last.carringtonLabels != request.carringtonLabels) {
    // If StonyhurstGrid throws, grid, last and valid keep their old values, so the next paint
    // tries again and PaintGrid catches the exception.
    grid = StonyhurstGrid(request);
    last = request;
    valid = true;
  }
  return grid;
}

void DrawLabel(QPainter& painter, QPointF at, const QString& text, const QColor& colour) {
  // A dark halo keeps the label readable on a bright disc and on a dark sky alike.
  QPainterPath path;
  // addText puts the baseline's left end at `at`. Stroking the 3 px halo before filling lets the
  // fill cover its inner half, so the dark rim shows only outside the glyphs.
  path.addText(at, painter.font(), text);
  painter.setPen(QPen(QColor(0, 0, 0, 160), 3));
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(path);
  painter.fillPath(path, colour);
}

void DrawCentredLabel(QPainter& painter, QPointF centre, const QString& text, const QColor& colour) {
  const QFontMetricsF metrics(painter.font());
  // Half the advance to the left, and the baseline half of (ascent - descent) below centre, so the
  // glyphs' middle falls on centre: ascent 12, descent 3 puts the baseline 4.5 px lower.
  const QPointF at(centre.x() - metrics.horizontalAdvance(text) / 2,
                   centre.y() + (metrics.ascent() - metrics.descent()) / 2);
  DrawLabel(painter, at, text, colour);
}

void PaintGrid(QPainter& painter, const TMeasurement& measurement, const TDiscOnImage& disc,
               const TImageToDevice& map, const TGridStyle& style) {
  // Without the solar angles there is no grid, even when a disc is fitted.
  const auto angles = measurement.AnglesIfKnown();
  if (!angles) return;
  TGridRequest request;
  request.P = angles->P;
  request.B0 = angles->B0;
  request.L0 = angles->L0;
  request.stepDegrees = static_cast<int>(style.stepDegrees);
  request.projection = measurement.reduction;
  request.semiDiameterArcmin = angles->semiDiameterArcmin;
  request.carringtonLabels = style.carringtonLabels;
  const TStonyhurstGrid* grid = nullptr;
  // A grid that cannot be computed leaves the overlay without a grid instead of failing the whole
  // paint.
  try {
    grid = &CachedGrid(request);
  } catch (const Exception&) {
    return;
  }
  painter.save();
  // The clamp keeps an out-of-range stored opacity from reaching the painter.
  painter.setOpacity(std::clamp(style.opacity, 0.0, 1.0));
  // One-pixel lines: the raster engine strokes them ten times faster than any wider pen,
  // which keeps a full-screen 5-degree grid within a frame; the two emphasised lines are
  // few enough to be wide.
  const double width = 1.0;
  QPolygonF polyline;
  for (const TGridLine& line : grid->lines) {
    polyline.clear();
    polyline.reserve(static_cast<int>(line.points.size()));
    for (const TSkyPoint& point : line.points) polyline.append(map(SkyToImage(disc, point)));
    painter.setPen(QPen(kGridColour, line.emphasised ? 2.2 * width : width));
    painter.drawPolyline(polyline);
  }
  // The pole dot, 4 px in radius, is drawn only when the grid marks it visible.
  if (grid->northPole.visible) {
    const QPointF pole = map(DiscToImage(disc, grid->northPole.disc));
    painter.setPen(QPen(kGridColour, 2 * width));
    painter.setBrush(kGridColour);
    painter.drawEllipse(pole, 4 * width, 4 * width);
  }
  if (style.carringtonLabels) {
    for (const TLongitudeLabel& label : grid->labels) {
      // Meridians close to the limb crowd into each other there: those are left bare.
      if (std::abs(label.cmd) > 65) continue;
      DrawCentredLabel(painter, map(SkyToImage(disc, label.anchor)),
                       QString::number(std::lround(label.carringtonLongitude) % 360), kGridColour);
    }
  }
  painter.restore();
}

void PaintCompassMarks(QPainter& painter, const TDiscOnImage& disc, const TImageToDevice& map) {
  // Celestial N, E, S and W just outside the limb.
  const double out = 1.0 + 14.0 / std::max(1.0, disc.radius * map.zoom);
  struct TMark {
    TSkyPoint sky;
    const char* text;
  };
  const TMark marks[] = {{{out, 0}, "N"}, {{0, out}, "E"}, {{-out, 0}, "S"}, {{0, -out}, "W"}};
  painter.save();
  QFont font = painter.font();
  font.setBold(true);
  painter.setFont(font);
  for (const TMark& mark : marks) DrawCentredLabel(painter, map(SkyToImage(disc, mark.sky)), mark.text, Qt::white);
  painter.restore();
}

}  // namespace

void PaintOverlay(QPainter& painter, const TMeasurement& measurement, const TImageToDevice& map,
                  const TOverlayOptions& options) {
  // Set outside save/restore, so antialiasing stays on for whatever the caller paints afterwards.
  painter.setRenderHint(QPainter::Antialiasing, true);
  const auto fit = measurement.DiscFit();
  const auto disc = measurement.Disc();

  if (disc && options.grid.visible) PaintGrid(painter, measurement, *disc, map, options.grid);

  if (fit && options.editMarks) {
    painter.setPen(QPen(kLimbColour, 1.2));
    painter.setBrush(Qt::NoBrush);
    // The fit's radius is in image pixels, so it is scaled by zoom like the positions.
    painter.drawEllipse(map({fit->centreX, fit->centreY}), fit->radius * map.zoom, fit->radius * map.zoom);
    const QPointF centre = map({fit->centreX, fit->centreY});
    painter.drawLine(centre - QPointF(6, 0), centre + QPointF(6, 0));
    painter.drawLine(centre - QPointF(0, 6), centre + QPointF(0, 6));
  }
  if (disc) PaintCompassMarks(painter, *disc, map);

  if (options.editMarks) {
    for (std::size_t i = 0; i < measurement.limbPoints.size(); ++i) {
      const QPointF at = map(measurement.limbPoints[i]);
      // The default -1 matches no index, so nothing is highlighted.
      const bool selected = static_cast<int>(i) == options.selectedLimbPoint;
      painter.setPen(QPen(selected ? kSelectedColour : kLimbColour, 2));
      painter.drawLine(at - QPointF(5, 5), at + QPointF(5, 5));
      painter.drawLine(at - QPointF(5, -5), at + QPointF(5, -5));
      // Only a point with a residual at the same index gets a label, which keeps the index inside
      // residuals when the two lists differ in length.
      if (fit && i < fit->residuals.size()) {
        DrawLabel(painter, at + QPointF(7, -7), QString::fromStdString(FixedNumberText(fit->residuals[i], 2)),
                  kLimbColour);
      }
    }
    // A zero-length line has no direction, so it is not drawn, and neither is a line when the
    // angle was typed.
    if (measurement.orientationSource != TOrientationSource::TypedAngle &&
        (measurement.lineStart.x != measurement.lineEnd.x || measurement.lineStart.y != measurement.lineEnd.y)) {
      const QPointF from = map(measurement.lineStart);
      const QPointF to = map(measurement.lineEnd);
      painter.setPen(QPen(Qt::green, 1.5, Qt::DashLine));
      painter.drawLine(from, to);
      // An arrow head at the second point: north, or westward along the drift.
      const QPointF d = to - from;
      const double length = std::hypot(d.x(), d.y());
      if (length > 0) {
        const QPointF u = d / length;
        // n is u turned a quarter turn; the two strokes run 10 px back along the line and 5 px to
        // either side.
        const QPointF n(-u.y(), u.x());
        painter.setPen(QPen(Qt::green, 1.5));
        painter.drawLine(to, to - 10 * u + 5 * n);
        painter.drawLine(to, to - 10 * u - 5 * n);
      }
    }
  }

  // Spots are drawn whatever editMarks says, so they also appear in the export.
  for (std::size_t i = 0; i < measurement.spots.size(); ++i) {
    const TSpot& spot = measurement.spots[i];
    const QPointF at = map(spot.position);
    const bool selected = static_cast<int>(i) == options.selectedSpot;
    painter.setPen(QPen(selected ? kSelectedColour : kSpotColour, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(at, 7, 7);
    painter.drawPoint(at);
    DrawLabel(painter, at + QPointF(9, -9), QString::fromStdString(spot.name), selected ? kSelectedColour : kSpotColour);
  }
}

}  // namespace heliopos::measure
