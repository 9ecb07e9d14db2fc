#pragma once
// A printed drawing template: an A4 page with a blank disc of a chosen diameter, the
// Stonyhurst grid for the moment, the celestial N and E marks, the Sun's orientation
// and lines for the observer's notes. PDF, or SVG when the file name ends in ".svg".

#include <string>

#include "computation/Errors.h"

namespace heliopos {

// A template that cannot be written. Messages:
//   "the disc diameter must lie between 20 and 180 mm"
//   "cannot write '<path>'"
//   "a drawing template needs a QGuiApplication"
// (an unreadable time raises the EInvalidTime / ETimeOutOfRange of ParseInstant).
class ETemplateError : public Exception {
public:
  explicit ETemplateError(const std::string& message) : Exception(message) {}
};

struct TTemplateRequest {
  std::string time;              // the moment, as ParseInstant reads it
  double discDiameterMm = 150;   // diameter of the printed disc, millimetres
  bool projection = false;       // for a projection screen: east-west mirrored marks
  int gridStepDegrees = 10;      // 5, 10, 15 or 30
};

// Writes the template to path: SVG when path ends in ".svg" (any case), otherwise PDF.
//
// Given:   request  the moment, the disc's diameter (20-180 mm), the view, the grid step
//          path     the file to write (replaced when it exists)
// Raises:  ETemplateError; EInvalidTime, ETimeOutOfRange (the time); EGridError (a
//          grid step other than 5, 10, 15 or 30). Nothing is written when the request
//          is refused.
// Notes:
// 1. The centre line of the disc's outline is exactly discDiameterMm across on the page
//    (PDF printed at 100 %, SVG with its size in millimetres, 10 units to the mm); the
//    disc is centred across the page.
// 2. P, B0, L0 and the Carrington rotation come from SolarOrientationAt; the grid is the
//    plain orthographic Stonyhurst grid.
// 3. Text needs a QGuiApplication. When the process has none (a command-line run), one
//    on the offscreen platform is made for the call, so no display is needed; a plain
//    QCoreApplication raises ETemplateError.
void WriteDrawingTemplate(const TTemplateRequest& request, const std::string& path);

}  // namespace heliopos
