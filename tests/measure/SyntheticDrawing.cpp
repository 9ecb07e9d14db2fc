/*
 * Draws synthetic Suns for the tests. A spot's heliographic latitude and CMD go through
 * ProjectToDisc, which gives disc coordinates for the Sun's P and B0, and then through
 * DiscToImage, which gives pixels. SpotPixels makes the same two calls, so the centres it reports
 * match where the spots are drawn. DrawSyntheticSun first fills every pixel: a limb-darkened disc
 * on black for a photograph, or paper for a drawing. A QPainter then paints over that fill: the
 * outline, the north-south line and the text for a drawing, and then each spot's penumbra followed
 * by its umbra. The umbra is painted second so it stays on top.
 */
#include "SyntheticDrawing.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

#include "observing/disc/DiscProjection.h"

namespace heliopos::measure::testing {

namespace {

QPointF ToQt(TImagePoint point) { return {point.x, point.y}; }

// The outline of a circle of angular radius `size` (radians) about the spot on the
// sphere, projected: foreshortened towards the limb as a real spot is.
QPolygonF SpotOutline(const TSyntheticSun& sun, const TSyntheticSpot& spot, double size) {
  QPolygonF outline;
  const double degrees = size * 180.0 / 3.14159265358979323846;
  for (int k = 0; k < 48; ++k) {
    const double a = k * 2 * 3.14159265358979323846 / 48;
    const double b = spot.b + degrees * std::sin(a);
    const double cmd = spot.cmd + degrees * std::cos(a) / std::cos(spot.b * 3.14159265358979323846 / 180);
    const TProjectedPoint p = ProjectToDisc(b, cmd, sun.P, sun.B0);
    outline << ToQt(DiscToImage(sun.disc, p.disc));
  }
  return outline;
}

}  // namespace

std::vector<TImagePoint> SpotPixels(const TSyntheticSun& sun) {
  std::vector<TImagePoint> pixels;
  for (const TSyntheticSpot& spot : sun.spots) {
    // Only the centre is projected; the spot's size plays no part in the point reported.
    pixels.push_back(DiscToImage(sun.disc, ProjectToDisc(spot.b, spot.cmd, sun.P, sun.B0).disc));
  }
  return pixels;
}

TImagePoint NorthSouthLinePoint(const TSyntheticSun& sun, double along) {
  // along = ±1 falls on the limb, and the drawing's line runs to ±1.08.
  const TSkyAxesOnImage axes = SkyAxesOnImage(sun.disc.northAngle, sun.disc.mirrored);
  return {sun.disc.centreX + along * sun.disc.radius * axes.north.x,
          sun.disc.centreY + along * sun.disc.radius * axes.north.y};
}

QImage DrawSyntheticSun(const TSyntheticSun& sun) {
  QImage image(sun.width, sun.height, QImage::Format_RGB32);
  const QPointF centre(sun.disc.centreX, sun.disc.centreY);
  const double radius = sun.disc.radius;
  if (sun.photograph) {
    image.fill(Qt::black);
    // Limb darkening I(mu) = 1 - 0.6 (1 - mu), pixel by pixel.
    for (int y = 0; y < sun.height; ++y) {
      auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < sun.width; ++x) {
        const double dx = (x + 0.5 - centre.x()) / radius;
        const double dy = (y + 0.5 - centre.y()) / radius;
        const double r2 = dx * dx + dy * dy;
        // Pixels on or outside the limb keep the black fill.
        if (r2 >= 1) continue;
        const int level = static_cast<int>(std::lround(230 * (1 - 0.6 * (1 - std::sqrt(1 - r2)))));
        line[x] = qRgb(level, level, level * 9 / 10);
      }
    }
  } else {
    image.fill(QColor(250, 248, 240));
  }
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  if (!sun.photograph) {
    const QColor pencil(60, 60, 70);
    painter.setPen(QPen(pencil, 2.5));
    painter.drawEllipse(centre, radius, radius);
    // The north-south line, a little beyond the limb, with its letters.
    painter.setPen(QPen(pencil, 1.5));
    painter.drawLine(ToQt(NorthSouthLinePoint(sun, -1.08)), ToQt(NorthSouthLinePoint(sun, 1.08)));
    QFont font = painter.font();
    // The font size scales with the disc: for the default radius of 700 it is 50 px.
    font.setPixelSize(static_cast<int>(radius / 14));
    painter.setFont(font);
    const QPointF north = ToQt(NorthSouthLinePoint(sun, 1.16));
    const QPointF south = ToQt(NorthSouthLinePoint(sun, -1.16));
    // Each letter is centred in an 80 × 80 box around its point, 1.16 radii from the centre.
    painter.drawText(QRectF(north - QPointF(40, 40), QSizeF(80, 80)), Qt::AlignCenter, QStringLiteral("N"));
    painter.drawText(QRectF(south - QPointF(40, 40), QSizeF(80, 80)), Qt::AlignCenter, QStringLiteral("S"));
    if (!sun.caption.isEmpty()) {
      painter.drawText(QRectF(radius / 20, radius / 20, sun.width, radius / 8), Qt::AlignLeft | Qt::AlignTop,
                       sun.caption);
    }
  }
  for (const TSyntheticSpot& spot : sun.spots) {
    painter.setPen(sun.photograph ? Qt::NoPen : QPen(QColor(60, 60, 70), 1.2));
    painter.setBrush(sun.photograph ? QColor(120, 110, 100) : QColor(200, 200, 205));
    // The penumbra is 2.2 times the umbra's radius and is painted first, so the umbra covers its
    // middle.
    painter.drawPolygon(SpotOutline(sun, spot, 2.2 * spot.size));
    painter.setBrush(sun.photograph ? QColor(40, 35, 30) : QColor(50, 50, 60));
    painter.drawPolygon(SpotOutline(sun, spot, spot.size));
  }
  return image;
}

}  // namespace heliopos::measure::testing
