#pragma once
// How the Stonyhurst grid is drawn over the image.

namespace heliopos::measure {

struct TGridStyle {
  bool visible = true;
  double stepDegrees = 10;        // 5, 10, 15 or 30
  bool carringtonLabels = false;  // label meridians with their Carrington longitude
  double opacity = 0.8;           // 0 (invisible) .. 1
};

}  // namespace heliopos::measure
