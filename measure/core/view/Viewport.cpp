#include "measure/core/view/Viewport.h"

#include <algorithm>

namespace heliopos::measure {

void TViewport::SetImageSize(double width, double height) {
  if (width == imageWidth_ && height == imageHeight_) return;
  imageWidth_ = width;
  imageHeight_ = height;
  Fit();
}

void TViewport::SetViewSize(double width, double height) {
  viewWidth_ = width;
  viewHeight_ = height;
  if (fitted_) Fit();
}

void TViewport::ZoomAbout(double zoom, TScreenPoint about) {
  const TImagePoint fixed = ScreenToImage(about);
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  origin_ = {fixed.x - about.x / zoom_, fixed.y - about.y / zoom_};
  fitted_ = false;
}

void TViewport::Pan(double dx, double dy) {
  origin_.x -= dx / zoom_;
  origin_.y -= dy / zoom_;
  fitted_ = false;
}

void TViewport::Fit() {
  fitted_ = true;
  if (imageWidth_ <= 0 || imageHeight_ <= 0 || viewWidth_ <= 0 || viewHeight_ <= 0) return;
  zoom_ = std::clamp(std::min(viewWidth_ / imageWidth_, viewHeight_ / imageHeight_), kMinZoom, kMaxZoom);
  origin_ = {imageWidth_ / 2 - viewWidth_ / (2 * zoom_), imageHeight_ / 2 - viewHeight_ / (2 * zoom_)};
}

void TViewport::Set(double zoom, TImagePoint origin) {
  zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
  origin_ = origin;
  fitted_ = false;
}

}  // namespace heliopos::measure
