#include "measure/template/DrawingTemplate.h"

#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPdfWriter>
#include <QtSvg/QSvgGenerator>

#include <cmath>
#include <memory>

#include "observing/disc/DiscImageMapping.h"
#include "observing/sun/SolarEphemeris.h"
#include "observing/disc/StonyhurstGrid.h"

namespace heliopos {

namespace {

constexpr double kPageWidthMm = 210.0;   // A4
constexpr double kPageHeightMm = 297.0;
constexpr double kMarginMm = 15.0;
constexpr double kDiscTopMm = 48.0;      // below the three lines of the heading
constexpr double kSmallestDiameterMm = 20.0;
// The largest disc that leaves its E and W letters 5 mm inside the paper's edge (where
// printers stop printing) and its notes below it on A4.
constexpr double kLargestDiameterMm = 180.0;
constexpr int kPdfResolution = 1200;     // device units per inch of the PDF
constexpr int kSvgResolution = 254;      // 10 SVG units per millimetre

// A painter's device measured in millimetres: every length on the page goes through Mm.
class TPage {
public:
  TPage(QPainter& painter, double unitsPerMm) : painter_(painter), unitsPerMm_(unitsPerMm) {}
  QPainter& Painter() { return painter_; }
  double Mm(double mm) const { return mm * unitsPerMm_; }
  QPointF At(double xMm, double yMm) const { return {Mm(xMm), Mm(yMm)}; }
  QPen Pen(const QColor& colour, double widthMm) const {
    QPen pen(colour, Mm(widthMm));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
  }
  void Text(double xMm, double yMm, const QString& text, double points, bool bold = false,
            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignBaseline) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSizeF(points);
    font.setBold(bold);
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    if (alignment == (Qt::AlignLeft | Qt::AlignBaseline)) {
      painter_.drawText(At(xMm, yMm), text);
      return;
    }
    // Centred on the point: a box around it, large enough for any mark.
    const QRectF box(At(xMm - 20, yMm - 10), At(xMm + 20, yMm + 10));
    painter_.drawText(box, static_cast<int>(alignment), text);
  }

private:
  QPainter& painter_;
  double unitsPerMm_;
};

// "+12.34°": two decimals with the sign, numbers written by Qt's C-locale formatting.
QString SignedDegrees(double degrees) {
  return (degrees >= 0 ? QStringLiteral("+") : QString()) + QString::number(degrees, 'f', 2) +
         QChar(0x00B0);
}

void DrawHeading(TPage& page, const TTemplateRequest& request, const TSolarOrientation& sun,
                 TTimeScale scale) {
  const double left = kMarginMm;
  page.Text(left, 22, QStringLiteral("Sunspot drawing"), 16, true);
  QString time = QString::fromStdString(request.time);
  if (scale == TTimeScale::UT && !time.endsWith(QLatin1Char('Z'))) time += QStringLiteral(" UT");
  const QString orientation =
      QStringLiteral("P %1    B0 %2    L0 %3    CR %4")
          .arg(SignedDegrees(sun.P), SignedDegrees(sun.B0),
               QString::number(sun.L0, 'f', 2) + QChar(0x00B0),
               QString::number(static_cast<long long>(std::floor(sun.carringtonRotation))));
  page.Text(left, 30, time + QStringLiteral("      ") + orientation, 10.5);
  const QString view = request.projection
                           ? QStringLiteral("Projection screen: north up, east right")
                           : QStringLiteral("Direct view: north up, east left");
  page.Text(left, 36, view + QStringLiteral("    Stonyhurst grid every %1").arg(request.gridStepDegrees) +
                          QChar(0x00B0) + QStringLiteral("    disc %1 mm").arg(request.discDiameterMm, 0, 'f', 1),
            9);
}

// The grid, the disc, the axis and the compass marks.
void DrawDisc(TPage& page, const TTemplateRequest& request, const TSolarOrientation& sun) {
  QPainter& painter = page.Painter();
  const double radius = request.discDiameterMm / 2.0;
  const double centreX = kPageWidthMm / 2.0, centreY = kDiscTopMm + radius;
  // The page as an image of the disc: x right, y down, north up.
  const TDiscOnImage disc{page.Mm(centreX), page.Mm(centreY), page.Mm(radius), 0.0, request.projection};

  TGridRequest gridRequest;
  gridRequest.P = sun.P;
  gridRequest.B0 = sun.B0;
  gridRequest.L0 = sun.L0;
  gridRequest.stepDegrees = request.gridStepDegrees;
  const TStonyhurstGrid grid = StonyhurstGrid(gridRequest);
  const QColor gridGrey(150, 150, 150);
  const QColor emphasisGrey(95, 95, 95);
  painter.setBrush(Qt::NoBrush);
  for (const TGridLine& line : grid.lines) {
    painter.setPen(line.emphasised ? page.Pen(emphasisGrey, 0.25) : page.Pen(gridGrey, 0.12));
    QPainterPath path;
    for (std::size_t k = 0; k < line.points.size(); ++k) {
      const TImagePoint p = SkyToImage(disc, line.points[k]);
      if (k == 0) {
        path.moveTo(p.x, p.y);
      } else {
        path.lineTo(p.x, p.y);
      }
    }
    painter.drawPath(path);
  }

  // The rotation axis beyond the limb at position angle P, and the visible pole.
  painter.setPen(page.Pen(emphasisGrey, 0.25));
  for (const double Q : {sun.P, sun.P + 180.0}) {
    const TImagePoint from = DiscToImage(disc, {1.0 + 1.5 / radius, Q});
    const TImagePoint to = DiscToImage(disc, {1.0 + 6.0 / radius, Q});
    painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
  }
  for (const TProjectedPoint* pole : {&grid.northPole, &grid.southPole}) {
    if (!pole->visible) continue;
    const TImagePoint p = DiscToImage(disc, pole->disc);
    painter.setBrush(emphasisGrey);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(p.x, p.y), page.Mm(0.6), page.Mm(0.6));
    painter.setBrush(Qt::NoBrush);
  }

  // The drawn disc, its centre line exactly the requested diameter.
  painter.setPen(page.Pen(Qt::black, 0.3));
  painter.drawEllipse(QPointF(disc.centreX, disc.centreY), disc.radius, disc.radius);

  // Celestial north and east, the two marks that fix the drawing; south and west ticked.
  painter.setPen(page.Pen(Qt::black, 0.3));
  const struct {
    double Q;
    const char* label;
  } marks[] = {{0.0, "N"}, {90.0, "E"}, {180.0, "S"}, {270.0, "W"}};
  for (const auto& mark : marks) {
    const TImagePoint from = DiscToImage(disc, {1.0 + 1.5 / radius, mark.Q});
    const TImagePoint to = DiscToImage(disc, {1.0 + 5.0 / radius, mark.Q});
    painter.drawLine(QPointF(from.x, from.y), QPointF(to.x, to.y));
    const TImagePoint at = DiscToImage(disc, {1.0 + 8.0 / radius, mark.Q});
    const bool major = mark.Q == 0.0 || mark.Q == 90.0;
    page.Text(at.x / page.Mm(1.0), at.y / page.Mm(1.0), QString::fromLatin1(mark.label),
              major ? 14 : 9, major, Qt::AlignCenter);
    painter.setPen(page.Pen(Qt::black, 0.3));
  }
}

void DrawNotes(TPage& page, double topMm) {
  QPainter& painter = page.Painter();
  const QString labels[] = {QStringLiteral("Observer"), QStringLiteral("Seeing"),
                            QStringLiteral("Time of drawing (UT)"), QStringLiteral("Notes")};
  double y = topMm;
  for (const QString& label : labels) {
    page.Text(kMarginMm, y, label, 10);
    painter.setPen(page.Pen(Qt::black, 0.15));
    painter.drawLine(page.At(kMarginMm + 42, y + 0.8), page.At(kPageWidthMm - kMarginMm, y + 0.8));
    y += 10.0;
  }
  page.Text(kMarginMm, kPageHeightMm - 8,
            QStringLiteral("heliopos-measure drawing template. Print at 100 % (no fit to page)."), 7);
}

void DrawTemplate(QPainter& painter, double unitsPerMm, const TTemplateRequest& request,
                  const TSolarOrientation& sun, TTimeScale scale) {
  painter.setRenderHint(QPainter::Antialiasing);
  TPage page(painter, unitsPerMm);
  DrawHeading(page, request, sun, scale);
  DrawDisc(page, request, sun);
  DrawNotes(page, std::min(kDiscTopMm + request.discDiameterMm + 16.0, kPageHeightMm - 50.0));
}

// Painting text needs a QGuiApplication; a command-line run without a window may have
// none, and then one on the offscreen platform serves, so no display is needed.
std::unique_ptr<QGuiApplication> GuiApplicationIfNone() {
  if (QCoreApplication::instance()) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
      throw ETemplateError("a drawing template needs a QGuiApplication");
    }
    return nullptr;
  }
  static int argc = 3;
  static char name[] = "heliopos-measure", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

}  // namespace

void WriteDrawingTemplate(const TTemplateRequest& request, const std::string& path) {
  if (!(request.discDiameterMm >= kSmallestDiameterMm && request.discDiameterMm <= kLargestDiameterMm)) {
    throw ETemplateError("the disc diameter must lie between 20 and 180 mm");
  }
  const TInstant instant = ParseInstant(request.time);
  const TSolarOrientation sun = SolarOrientationAt(instant);
  // Checked before a file is touched: a bad step leaves no empty file behind.
  TGridRequest check;
  check.stepDegrees = request.gridStepDegrees;
  (void)StonyhurstGrid(check);

  const std::unique_ptr<QGuiApplication> application = GuiApplicationIfNone();
  const QString fileName = QString::fromStdString(path);
  const std::string cannotWrite = "cannot write '" + path + "'";
  QPainter painter;
  if (fileName.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive)) {
    QSvgGenerator svg;
    svg.setFileName(fileName);
    svg.setResolution(kSvgResolution);
    const double unitsPerMm = kSvgResolution / 25.4;
    svg.setSize(QSize(static_cast<int>(std::lround(kPageWidthMm * unitsPerMm)),
                      static_cast<int>(std::lround(kPageHeightMm * unitsPerMm))));
    svg.setViewBox(QRectF(0, 0, kPageWidthMm * unitsPerMm, kPageHeightMm * unitsPerMm));
    svg.setTitle(QStringLiteral("Sunspot drawing template"));
    if (!painter.begin(&svg)) throw ETemplateError(cannotWrite);
    DrawTemplate(painter, unitsPerMm, request, sun, instant.scale);
    if (!painter.end()) throw ETemplateError(cannotWrite);
    return;
  }
  QPdfWriter pdf(fileName);
  pdf.setResolution(kPdfResolution);
  pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                QPageLayout::Millimeter));
  pdf.setTitle(QStringLiteral("Sunspot drawing template"));
  pdf.setCreator(QStringLiteral("heliopos-measure"));
  if (!painter.begin(&pdf)) throw ETemplateError(cannotWrite);
  DrawTemplate(painter, kPdfResolution / 25.4, request, sun, instant.scale);
  if (!painter.end()) throw ETemplateError(cannotWrite);
}

}  // namespace heliopos
