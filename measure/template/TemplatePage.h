#pragma once
// A drawing template as plain geometry: an A4 page in millimetres holding the blank disc
// of a chosen diameter, the Stonyhurst grid for the moment, the celestial N and E marks,
// the Sun's orientation and lines for the observer's notes. No toolkit: the SVG writer,
// the PDF painter and the Windows printer each draw the same page.

#include <string>
#include <vector>

#include "computation/Errors.h"

namespace heliopos {

// A template that cannot be made. Messages:
//   "the disc diameter must lie between 20 and 180 mm"
//   "a drawing template needs a QGuiApplication" (the PDF painter only)
// (an unreadable time raises the EInvalidTime / ETimeZoneNotRead / ETimeOutOfRange of
// ParseObservationTime).
class ETemplateError : public Exception {
public:
  explicit ETemplateError(const std::string& message) : Exception(message) {}
};

struct TTemplateRequest {
  std::string time;              // the moment, as ParseObservationTime reads it
  double discDiameterMm = 150;   // diameter of the printed disc, millimetres
  bool projection = false;       // for a projection screen: east-west mirrored marks
  int gridStepDegrees = 10;      // 5, 10, 15 or 30
};

// The inks of the page: black for the disc, the marks and the text; two greys for the grid.
enum class TTemplateInk { Black, Grid, Emphasis };

// The grey level (0 black, 255 white) of an ink.
int TemplateInkGrey(TTemplateInk ink);

struct TPointMm {
  double x;  // millimetres from the page's left edge
  double y;  // millimetres from the page's top edge, downwards
};

// An open polyline stroked with round caps and joins.
struct TTemplateLine {
  std::vector<TPointMm> points;
  TTemplateInk ink;
  double widthMm;
};

// A circle: stroked (the disc, widthMm the pen) or filled (a pole's dot, widthMm 0).
struct TTemplateCircle {
  TPointMm centre;
  double radiusMm;
  TTemplateInk ink;
  double widthMm;
  bool filled;
};

// A line of text, in black. Left-aligned texts start at the point on their baseline;
// centred ones are centred on it both ways.
struct TTemplateText {
  TPointMm at;
  std::string text;  // UTF-8
  double points;     // font size, typographic points (1/72 in)
  bool bold;
  bool centred;
};

struct TTemplatePage {
  double widthMm = 210.0;   // A4, portrait
  double heightMm = 297.0;
  std::string title;        // the document's title
  std::string fontFamily;   // the face every text is set in
  // Drawn in this order: the lines, then the circles, then the texts.
  std::vector<TTemplateLine> lines;
  std::vector<TTemplateCircle> circles;
  std::vector<TTemplateText> texts;
};

// The smallest and largest disc diameters a template accepts, millimetres.
constexpr double kTemplateSmallestDiameterMm = 20.0;
// The largest disc that leaves its E and W letters 5 mm inside the paper's edge (where
// printers stop printing) and its notes below it on A4.
constexpr double kTemplateLargestDiameterMm = 180.0;

// Lays out the template for a request.
//
// Given:   request  the moment, the disc's diameter (20-180 mm), the view, the grid step
// Returned:         the page, every length in millimetres
// Raises:  ETemplateError (the diameter); EInvalidTime, ETimeOutOfRange (the time);
//          EGridError (a grid step other than 5, 10, 15 or 30).
// Notes:
// 1. The disc's outline is the page's largest circle; the centre line of its pen is
//    exactly discDiameterMm across, and it is centred across the page.
// 2. P, B0, L0 and the Carrington rotation come from SolarOrientationAt; the grid is the
//    plain orthographic Stonyhurst grid. Numbers are written without the C library's
//    locale.
TTemplatePage LayOutTemplatePage(const TTemplateRequest& request);

}  // namespace heliopos
