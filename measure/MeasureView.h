#pragma once
// The image with the measurement drawn over it. Scroll zooms about the cursor, dragging
// the image pans it; a click adds a point with the current tool, dragging a point moves
// it, Delete removes the selected spot or limb point. Everything over the image is drawn
// in screen pixels from the image coordinates, so lines stay sharp at every zoom.

#include <QImage>
#include <QWidget>

#include <vector>

#include "measure/core/model/GridStyle.h"
#include "measure/core/model/Measurement.h"

namespace heliopos::measure {

enum class TViewTool { Limb, Spot, NorthSouthLine, DriftLine };

class TMeasureView : public QWidget {
  Q_OBJECT
public:
  explicit TMeasureView(TMeasurement* measurement, QWidget* parent = nullptr);

  // The picture shown; the view keeps halved copies of it for zoomed-out views.
  void SetPicture(const QImage& picture);
  const QImage& Picture() const { return levels_.empty() ? empty_ : levels_.front(); }

  void SetTool(TViewTool tool);
  TViewTool Tool() const { return tool_; }

  void SetGridStyle(const TGridStyle& style);
  const TGridStyle& GridStyle() const { return gridStyle_; }

  // Screen pixels per image pixel, and the image point at the widget's top-left corner.
  double Zoom() const { return zoom_; }
  void SetZoom(double zoom, QPointF aboutWidgetPoint);
  void FitToWindow();

  QPointF ImageToWidget(TImagePoint point) const;
  TImagePoint WidgetToImage(QPointF point) const;

  int SelectedSpot() const { return selectedSpot_; }
  void SelectSpot(int index);


signals:
  // The observer changed the measurement (a point added, moved or removed, a line set).
  void MeasurementEdited();
  void SpotSelected(int index);
  // The cursor is over this image point (for the status bar's read-out).
  void CursorMoved(double x, double y);
  void CursorLeft();

protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  enum class TDragKind { None, Pan, LimbPoint, Spot, LineStart, LineEnd };
  struct THit {
    TDragKind kind = TDragKind::None;
    int index = -1;
  };
  THit HitAt(QPointF widgetPoint) const;
  void ClickWithTool(TImagePoint point);

  TMeasurement* measurement_;
  std::vector<QImage> levels_;  // the picture, then halved copies down to about 256 px
  QImage empty_;
  TViewTool tool_ = TViewTool::Spot;
  TGridStyle gridStyle_;
  double zoom_ = 1.0;
  TImagePoint origin_{0, 0};
  bool fitPending_ = true;
  int selectedSpot_ = -1;
  int selectedLimbPoint_ = -1;
  bool lineStartPending_ = false;  // a line tool's first click is in; the second ends it

  // The press and what it grabbed.
  bool pressed_ = false;
  bool moved_ = false;
  QPointF pressPoint_;
  QPointF lastPoint_;
  THit grabbed_;
};

}  // namespace heliopos::measure
