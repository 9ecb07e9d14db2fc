#pragma once
// Where the image lies on the screen: screen point = (image point - origin) * zoom, in
// the view's pixels (x right, y down, (0, 0) its top-left corner). Zoom about a point,
// pan and fit to the view are the only ways it changes.

#include "observing/disc/DiscImageMapping.h"

namespace heliopos::measure {

struct TScreenPoint {
  double x;
  double y;
};

class TViewport {
public:
  static constexpr double kMinZoom = 1.0 / 64;
  static constexpr double kMaxZoom = 64.0;

  double Zoom() const { return zoom_; }
  TImagePoint Origin() const { return origin_; }
  double ViewWidth() const { return viewWidth_; }
  double ViewHeight() const { return viewHeight_; }

  TScreenPoint ImageToScreen(TImagePoint point) const {
    return {(point.x - origin_.x) * zoom_, (point.y - origin_.y) * zoom_};
  }
  TImagePoint ScreenToImage(TScreenPoint point) const {
    return {origin_.x + point.x / zoom_, origin_.y + point.y / zoom_};
  }

  // The image's size; a new size fits the image to the view (a new image is shown whole,
  // never with the previous pan).
  void SetImageSize(double width, double height);
  // The view's size; while the image is still fitted it stays fitted.
  void SetViewSize(double width, double height);

  // Zoom to the given scale (clamped to kMinZoom..kMaxZoom), keeping the image point
  // under the screen point where it is.
  void ZoomAbout(double zoom, TScreenPoint about);
  // Moves the image by a screen offset.
  void Pan(double dx, double dy);
  // The whole image, centred, as large as the view holds it.
  void Fit();
  bool Fitted() const { return fitted_; }

  // Sets zoom and origin directly (the exported image: zoom 1, origin 0).
  void Set(double zoom, TImagePoint origin);

private:
  double zoom_ = 1.0;
  TImagePoint origin_{0, 0};
  double viewWidth_ = 0;
  double viewHeight_ = 0;
  double imageWidth_ = 0;
  double imageHeight_ = 0;
  bool fitted_ = true;
};

}  // namespace heliopos::measure
