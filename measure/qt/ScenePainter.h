#pragma once
// The overlay scene painted with QPainter: each role its colour and pen. Shared by the
// view and the exported image.

#include <QPainter>

#include "measure/core/scene/Scene.h"

namespace heliopos::measure {

struct TScenePaintOptions {
  double gridOpacity = 0.8;  // 0..1
};

void PaintScene(QPainter& painter, const TScene& scene, const TScenePaintOptions& options);

}  // namespace heliopos::measure
