#include "measure/template/DrawingTemplate.h"

#include <QtCore/QBuffer>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtGui/QGuiApplication>
#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QPdfWriter>

#include <memory>

#include "measure/template/TemplateSvg.h"

namespace heliopos {

namespace {

constexpr int kPdfResolution = 1200;  // device units per inch of the PDF

QColor InkColour(TTemplateInk ink) {
  const int grey = TemplateInkGrey(ink);
  return QColor(grey, grey, grey);
}

// Paints the laid-out page on a device measured in unitsPerMm.
void PaintTemplatePage(QPainter& painter, double unitsPerMm, const TTemplatePage& page) {
  painter.setRenderHint(QPainter::Antialiasing);
  const auto at = [&](TPointMm p) { return QPointF(p.x * unitsPerMm, p.y * unitsPerMm); };
  const auto pen = [&](TTemplateInk ink, double widthMm) {
    QPen stroke(InkColour(ink), widthMm * unitsPerMm);
    stroke.setCapStyle(Qt::RoundCap);
    stroke.setJoinStyle(Qt::RoundJoin);
    return stroke;
  };
  painter.setBrush(Qt::NoBrush);
  for (const TTemplateLine& line : page.lines) {
    painter.setPen(pen(line.ink, line.widthMm));
    QPainterPath path;
    for (std::size_t k = 0; k < line.points.size(); ++k) {
      if (k == 0) {
        path.moveTo(at(line.points[k]));
      } else {
        path.lineTo(at(line.points[k]));
      }
    }
    painter.drawPath(path);
  }
  for (const TTemplateCircle& circle : page.circles) {
    if (circle.filled) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(InkColour(circle.ink));
    } else {
      painter.setPen(pen(circle.ink, circle.widthMm));
      painter.setBrush(Qt::NoBrush);
    }
    const double r = circle.radiusMm * unitsPerMm;
    painter.drawEllipse(at(circle.centre), r, r);
  }
  painter.setPen(Qt::black);
  for (const TTemplateText& text : page.texts) {
    QFont font(QString::fromStdString(page.fontFamily));
    font.setPointSizeF(text.points);
    font.setBold(text.bold);
    painter.setFont(font);
    const QString words = QString::fromStdString(text.text);
    if (!text.centred) {
      painter.drawText(at(text.at), words);
      continue;
    }
    // Centred on the point: a box around it, large enough for any mark.
    const QRectF box(at({text.at.x - 20, text.at.y - 10}), at({text.at.x + 20, text.at.y + 10}));
    painter.drawText(box, Qt::AlignCenter, words);
  }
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

bool EndsWithSvg(const std::string& path) {
  if (path.size() < 4) return false;
  std::string end = path.substr(path.size() - 4);
  for (char& ch : end) ch = static_cast<char>(ch >= 'A' && ch <= 'Z' ? ch - 'A' + 'a' : ch);
  return end == ".svg";
}

}  // namespace

void WriteDrawingTemplate(const TTemplateRequest& request, const std::string& path) {
  if (EndsWithSvg(path)) {
    WriteTemplateSvg(request, path);
    return;
  }
  const TTemplatePage page = LayOutTemplatePage(request);
  const std::unique_ptr<QGuiApplication> application = GuiApplicationIfNone();
  QByteArray document;
  {
    QBuffer buffer(&document);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter pdf(&buffer);
    pdf.setResolution(kPdfResolution);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                  QPageLayout::Millimeter));
    pdf.setTitle(QString::fromStdString(page.title));
    pdf.setCreator(QStringLiteral("heliopos-measure"));
    QPainter painter;
    if (!painter.begin(&pdf)) throw ETemplateError("the PDF page could not be painted");
    PaintTemplatePage(painter, kPdfResolution / 25.4, page);
    if (!painter.end()) throw ETemplateError("the PDF page could not be painted");
  }
  WriteFileSafely(path, std::string_view(document.constData(), static_cast<std::size_t>(document.size())));
}

}  // namespace heliopos
