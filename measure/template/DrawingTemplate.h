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
// The disc is exactly discDiameterMm across on the printed page (PDF at 100 % scale,
// SVG with its size in millimetres). Raises ETemplateError, EInvalidTime,
// ETimeOutOfRange.
void WriteDrawingTemplate(const TTemplateRequest& request, const std::string& path);

}  // namespace heliopos
