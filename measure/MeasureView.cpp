/*
 * Shows the picture with the measurement drawn over it and turns mouse and key input into edits of
 * the shared TMeasurement. SetPicture builds a stack of halved copies. paintEvent picks the copy
 * that suits the zoom, draws only the visible part, then hands the overlay to PaintOverlay with
 * the same zoom and origin. A press goes through HitAt to choose between panning and dragging a
 * point, and a release without movement becomes ClickWithTool. zoom_ and origin_ are the one
 * mapping shared by drawing and hit-testing, and each edit of the measurement emits
 * MeasurementEdited.
 */
#include "measure/MeasureView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <thread>

#include "measure/qt/SolarImage.h"
#include "measure/OverlayPainter.h"

namespace heliopos::measure {

namespace {

// Both distances are measured in widget pixels, so grabbing and click detection behave the same at
// every zoom.
constexpr double kGrabRadius = 8.0;   // screen pixels within which a press grabs a point
constexpr double kClickSlop = 4.0;    // a press that moves less than this is a click
// SetZoom and FitToWindow both clamp to this range, from 64 image pixels per screen pixel up to 64
// screen pixels per image pixel.
constexpr double kMinZoom = 1.0 / 64;
constexpr double kMaxZoom = 64.0;

// Half the size by averaging 2 x 2 pixels: a zoomed-out view reads a small copy instead
// of sampling every 8th pixel of a large image.
QImage HalfSize(const QImage& image) {
  // An odd side drops its last row or column. max keeps a one-pixel side at one, and the min
  // clamps below then read that pixel twice instead of reading past the edge.
  const int width = std::max(1, image.width() / 2);
  const int height = std::max(1, image.height() / 2);
  QImage half = AllocateLargeImage(width, height, QImage::Format_RGB32);
  // The two halves of the rows at once, on the machine's two cores.
  auto rows = [&](int first, int end) {
  for (int y = first; y < end; ++y) {
    const auto* a = reinterpret_cast<const QRgb*>(image.constScanLine(std::min(2 * y, image.height() - 1)));
    const auto* b = reinterpret_cast<const QRgb*>(image.constScanLine(std::min(2 * y + 1, image.height() - 1)));
    auto* out = reinterpret_cast<QRgb*>(half.scanLine(y));
    for (int x = 0; x < width; ++x) {
      const int x0 = std::min(2 * x, image.width() - 1);
      const int x1 = std::min(2 * x + 1, image.width() - 1);
      const QRgb p[4] = {a[x0], a[x1], b[x0], b[x1]};
      // Starting each sum at 2 makes the division by 4 round to nearest: sums 0 and 1 give 0, sums
      // 2 to 5 give 1.
      int r = 2, g = 2, bl = 2;  // rounding
      for (QRgb v : p) {
        r += qRed(v);
        g += qGreen(v);
        bl += qBlue(v);
      }
      out[x] = qRgb(r / 4, g / 4, bl / 4);
    }
  }
  };
  // Each thread writes only its own rows of half and only reads image. Joining before the return
  // keeps the lambda's captured references valid while the second thread runs.
  std::thread second(rows, height / 2, height);
  rows(0, height / 2);
  second.join();
  return half;
}

double Distance(QPointF a, QPointF b) { return std::hypot(a.x() - b.x(), a.y() - b.y()); }

}  // namespace

TMeasureView::TMeasureView(TMeasurement* measurement, QWidget* parent)
    : QWidget(parent), measurement_(measurement) {
  // Mouse tracking delivers moves with no button held, so the status bar read-out follows the
  // cursor. The opaque-paint attribute holds because paintEvent fills the whole rect first.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(200, 200);
}

void TMeasureView::SetPicture(const QImage& picture) {
  // This is computed before levels_ is cleared. A new picture of the same size, such as a
  // restretched one, keeps the current zoom and pan; a new size refits.
  const bool sameSize = !levels_.empty() && levels_.front().size() == picture.size();
  levels_.clear();
  QImage level = picture.format() == QImage::Format_RGB32 ? picture : picture.convertToFormat(QImage::Format_RGB32);
  levels_.push_back(level);
  // Halving continues while both sides exceed 256. A 4000 x 3000 picture gives levels 4000, 2000,
  // 1000, 500 and 250 pixels wide, and stops at 250 x 187.
  while (level.width() > 256 && level.height() > 256) {
    level = HalfSize(level);
    levels_.push_back(level);
  }
  if (!sameSize) {
    // If the widget has no size yet, FitToWindow returns early. fitPending_ stays set, so
    // resizeEvent fits later.
    fitPending_ = true;
    FitToWindow();
  }
  update();
}

void TMeasureView::SetTool(TViewTool tool) {
  tool_ = tool;
  lineStartPending_ = false;
  setCursor(Qt::CrossCursor);
}

void TMeasureView::SetGridStyle(const TGridStyle& style) {
  gridStyle_ = style;
  update();
}

void TMeasureView::SetZoom(double zoom, QPointF aboutWidgetPoint) {
  // The image point under aboutWidgetPoint stays fixed. At zoom 1 with origin (0, 0) and about
  // (100, 50), doubling the zoom moves origin to (50, 25), and image (100, 50) still maps to
  // widget (100, 50).
  const TImagePoint fixed = WidgetToImage(aboutWidgetPoint);
  // Any explicit zoom stops resizeEvent from refitting.
  fitPending_ = false;
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  origin_ = {fixed.x - aboutWidgetPoint.x() / zoom_, fixed.y - aboutWidgetPoint.y() / zoom_};
  update();
}

void TMeasureView::FitToWindow() {
  if (levels_.empty() || width() <= 0 || height() <= 0) return;
  const QSize size = levels_.front().size();
  // The tighter of the two ratios is used and the image is centred. A 2000 x 1000 picture in a 500
  // x 500 widget gets zoom 0.25 and origin (0, -500), so it fills widget rows 125 to 375.
  zoom_ = std::clamp(std::min(width() / static_cast<double>(size.width()), height() / static_cast<double>(size.height())),
                     kMinZoom, kMaxZoom);
  origin_ = {size.width() / 2.0 - width() / (2.0 * zoom_), size.height() / 2.0 - height() / (2.0 * zoom_)};
  update();
}

// ImageToWidget and WidgetToImage are exact inverses through zoom_ and origin_; the overlay and
// HitAt use the same mapping.
QPointF TMeasureView::ImageToWidget(TImagePoint point) const {
  return {(point.x - origin_.x) * zoom_, (point.y - origin_.y) * zoom_};
}

TImagePoint TMeasureView::WidgetToImage(QPointF point) const {
  return {origin_.x + point.x() / zoom_, origin_.y + point.y() / zoom_};
}

void TMeasureView::SelectSpot(int index) {
  selectedSpot_ = index;
  update();
}

void TMeasureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(24, 24, 28));
  if (!levels_.empty()) {
    // The smallest copy that still has at least one of its pixels per screen pixel.
    std::size_t level = 0;
    while (level + 1 < levels_.size() && zoom_ * static_cast<double>(1 << (level + 1)) <= 1.0) ++level;
    // At zoom 0.3, level 1 passes (0.3 x 2 = 0.6) and level 2 fails (0.3 x 4 = 1.2), so level 1 is
    // drawn.
    const QImage& image = levels_[level];
    // The scale is taken from the real widths rather than 2^level, because odd sides lose a pixel
    // when halved.
    const double scale = static_cast<double>(levels_.front().width()) / image.width();
    // Only the part of the image inside the widget, in the level's pixels.
    const TImagePoint topLeft = WidgetToImage({0, 0});
    const TImagePoint bottomRight = WidgetToImage(QPointF(width(), height()));
    // This is the widget's rectangle in level pixels. Clipping it to the image means that panning
    // past the edge shows only the background there.
    const QRectF wanted(QPointF(topLeft.x / scale, topLeft.y / scale), QPointF(bottomRight.x / scale, bottomRight.y / scale));
    const QRectF source = wanted.intersected(QRectF(0, 0, image.width(), image.height()));
    if (!source.isEmpty()) {
      // Whole source pixels, so each image pixel lands exactly where the overlay expects it.
      const QRect whole = source.toAlignedRect().intersected(image.rect());
      const QRectF target(ImageToWidget({whole.left() * scale, whole.top() * scale}),
                          ImageToWidget({(whole.right() + 1) * scale, (whole.bottom() + 1) * scale}));
      // Smoothing is on only when level pixels are smaller than screen pixels, so a magnified
      // image pixel stays a hard square.
      painter.setRenderHint(QPainter::SmoothPixmapTransform, zoom_ * scale < 1.0);
      painter.drawImage(target, image, QRectF(whole));
    }
  }
  TOverlayOptions options;
  options.grid = gridStyle_;
  options.selectedSpot = selectedSpot_;
  options.selectedLimbPoint = selectedLimbPoint_;
  // The overlay is drawn last, on top of the image, with the same zoom and origin as the picture.
  PaintOverlay(painter, *measurement_, TImageToDevice{zoom_, origin_}, options);
}

void TMeasureView::wheelEvent(QWheelEvent* event) {
  // One notch (120) zooms by 2^(1/4): four notches double the scale.
  const double notches = event->angleDelta().y() / 120.0;
  // Horizontal-only wheel movement gives zero notches and is ignored. The zoom centres on the
  // cursor.
  if (notches != 0) SetZoom(zoom_ * std::pow(2.0, notches / 4.0), event->position());
  event->accept();
}

TMeasureView::THit TMeasureView::HitAt(QPointF widgetPoint) const {
  THit best;
  // Nothing beyond the grab radius counts. Because of the <=, a later candidate wins a tie, so at
  // equal distance limb points beat spots and line ends beat both.
  double bestDistance = kGrabRadius;
  auto consider = [&](TImagePoint point, TDragKind kind, int index) {
    const double d = Distance(ImageToWidget(point), widgetPoint);
    if (d <= bestDistance) {
      bestDistance = d;
      best = {kind, index};
    }
  };
  for (std::size_t i = 0; i < measurement_->spots.size(); ++i) {
    consider(measurement_->spots[i].position, TDragKind::Spot, static_cast<int>(i));
  }
  for (std::size_t i = 0; i < measurement_->limbPoints.size(); ++i) {
    consider(measurement_->limbPoints[i], TDragKind::LimbPoint, static_cast<int>(i));
  }
  // Line ends can be grabbed only while the orientation comes from a line.
  if (measurement_->orientationSource != TOrientationSource::TypedAngle) {
    consider(measurement_->lineStart, TDragKind::LineStart, 0);
    consider(measurement_->lineEnd, TDragKind::LineEnd, 0);
  }
  return best;
}

void TMeasureView::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::MiddleButton) return;
  pressed_ = true;
  moved_ = false;
  pressPoint_ = lastPoint_ = event->position();
  // The middle button always pans. A left press that hits nothing pans too, so the image can be
  // dragged with any tool.
  grabbed_ = event->button() == Qt::MiddleButton ? THit{TDragKind::Pan, -1} : HitAt(event->position());
  if (grabbed_.kind == TDragKind::None) grabbed_.kind = TDragKind::Pan;
  // Grabbing a spot clears the limb-point selection and reports the spot. Grabbing a limb point
  // leaves selectedSpot_ as it is, and Delete then removes that spot first.
  if (grabbed_.kind == TDragKind::Spot) {
    selectedSpot_ = grabbed_.index;
    selectedLimbPoint_ = -1;
    emit SpotSelected(selectedSpot_);
  } else if (grabbed_.kind == TDragKind::LimbPoint) {
    selectedLimbPoint_ = grabbed_.index;
  }
  update();
}

void TMeasureView::mouseMoveEvent(QMouseEvent* event) {
  const QPointF point = event->position();
  const TImagePoint image = WidgetToImage(point);
  emit CursorMoved(image.x, image.y);
  if (!pressed_) return;
  // Until the cursor leaves the slop circle, the press may still be a click; once it does, moved_
  // stays set for the rest of the press. lastPoint_ is still the press point at that moment, so
  // the first pan step includes the slop distance.
  if (!moved_ && Distance(point, pressPoint_) < kClickSlop) return;
  moved_ = true;
  switch (grabbed_.kind) {
    case TDragKind::Pan:
      fitPending_ = false;
      origin_.x -= (point.x() - lastPoint_.x()) / zoom_;
      origin_.y -= (point.y() - lastPoint_.y()) / zoom_;
      setCursor(Qt::ClosedHandCursor);
      break;
    // Dragged points jump to the cursor's image position; the offset at which the point was
    // grabbed is not kept.
    case TDragKind::Spot: measurement_->spots[static_cast<std::size_t>(grabbed_.index)].position = image; break;
    case TDragKind::LimbPoint: measurement_->limbPoints[static_cast<std::size_t>(grabbed_.index)] = image; break;
    case TDragKind::LineStart: measurement_->lineStart = image; break;
    case TDragKind::LineEnd: measurement_->lineEnd = image; break;
    case TDragKind::None: break;
  }
  lastPoint_ = point;
  // Panning changes only the view, so it emits no MeasurementEdited.
  if (grabbed_.kind != TDragKind::Pan) emit MeasurementEdited();
  update();
}

void TMeasureView::mouseReleaseEvent(QMouseEvent* event) {
  if (!pressed_) return;
  pressed_ = false;
  setCursor(Qt::CrossCursor);
  // A click on empty image (or on a point with a tool of another kind) adds with the tool.
  if (!moved_ && event->button() == Qt::LeftButton) {
    // A click on a point of the tool's own kind only selects it, which the press already did;
    // every other click adds a point. With the Limb tool, a click on a spot adds a limb point
    // there.
    const bool onSameKind = (grabbed_.kind == TDragKind::Spot && tool_ == TViewTool::Spot) ||
                            (grabbed_.kind == TDragKind::LimbPoint && tool_ == TViewTool::Limb);
    if (!onSameKind) ClickWithTool(WidgetToImage(event->position()));
  }
  grabbed_ = {};
  update();
}

void TMeasureView::ClickWithTool(TImagePoint point) {
  switch (tool_) {
    case TViewTool::Limb:
      measurement_->limbPoints.push_back(point);
      selectedLimbPoint_ = static_cast<int>(measurement_->limbPoints.size()) - 1;
      break;
    case TViewTool::Spot:
      measurement_->spots.push_back({measurement_->NextSpotName(), point});
      selectedSpot_ = static_cast<int>(measurement_->spots.size()) - 1;
      emit SpotSelected(selectedSpot_);
      break;
    case TViewTool::NorthSouthLine:
    case TViewTool::DriftLine:
      // First click: the line's start (the south end, or the drift's earlier point);
      // second click: its end (north, or westward).
      measurement_->orientationSource =
          tool_ == TViewTool::NorthSouthLine ? TOrientationSource::NorthSouthLine : TOrientationSource::DriftLine;
      if (!lineStartPending_) {
        // Start and end are set to the same point, so until the second click the line has zero
        // length and none of the previous line is left.
        measurement_->lineStart = point;
        measurement_->lineEnd = point;
        lineStartPending_ = true;
      } else {
        measurement_->lineEnd = point;
        // A third click starts a new line. SetTool also clears this flag.
        lineStartPending_ = false;
      }
      break;
  }
  emit MeasurementEdited();
}

void TMeasureView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    // A selected spot is removed before a selected limb point. The selection is then cleared
    // rather than moved on, because erasing shifts every later index down by one.
    if (selectedSpot_ >= 0 && selectedSpot_ < static_cast<int>(measurement_->spots.size())) {
      measurement_->spots.erase(measurement_->spots.begin() + selectedSpot_);
      selectedSpot_ = -1;
      emit SpotSelected(-1);
      emit MeasurementEdited();
    } else if (selectedLimbPoint_ >= 0 && selectedLimbPoint_ < static_cast<int>(measurement_->limbPoints.size())) {
      measurement_->limbPoints.erase(measurement_->limbPoints.begin() + selectedLimbPoint_);
      selectedLimbPoint_ = -1;
      emit MeasurementEdited();
    }
    update();
    return;
  }
  // Plus and Equal both double the zoom, and Minus halves it; each zooms about the widget centre.
  if (event->key() == Qt::Key_Plus || event->key() == Qt::Key_Equal) {
    SetZoom(zoom_ * 2, rect().center());
    return;
  }
  if (event->key() == Qt::Key_Minus) {
    SetZoom(zoom_ / 2, rect().center());
    return;
  }
  // Unhandled keys go to the base class, which passes them on to the parent.
  QWidget::keyPressEvent(event);
}

void TMeasureView::leaveEvent(QEvent*) { emit CursorLeft(); }

void TMeasureView::resizeEvent(QResizeEvent*) {
  // Resizing refits only until the user zooms or pans.
  if (fitPending_) FitToWindow();
}

}  // namespace heliopos::measure
