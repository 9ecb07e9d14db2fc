#include "measure/template/TemplatePage.h"
#include "observing/tables/PointText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "observing/disc/DiscImageMapping.h"
#include "observing/disc/StonyhurstGrid.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/ObservationTime.h"
#include "observing/sun/SolarEphemeris.h"

namespace heliopos {

namespace {

constexpr double kMarginMm = 15.0;
constexpr double kDiscTopMm = 48.0;  // below the three lines of the heading
const char* const kDegree = "\xC2\xB0";

// A number with a fixed count of decimals, rounded from its binary value, in the C
// notation whatever the locale.
std::string Fixed(double value, int decimals) { return PointFixedText(value, decimals); }

// "+12.34°": two decimals with the sign.
std::string SignedDegrees(double degrees) {
  return (degrees >= 0 ? "+" : "") + Fixed(degrees, 2) + kDegree;
}

class TPageBuilder {
public:
  explicit TPageBuilder(TTemplatePage& page) : page_(page) {}
  void Line(TPointMm from, TPointMm to, TTemplateInk ink, double widthMm) {
    page_.lines.push_back({{from, to}, ink, widthMm});
  }
  void Text(double xMm, double yMm, std::string text, double points, bool bold = false, bool centred = false) {
    page_.texts.push_back({{xMm, yMm}, std::move(text), points, bold, centred});
  }
  TTemplatePage& Page() { return page_; }

private:
  TTemplatePage& page_;
};

void LayOutHeading(TPageBuilder& page, const TTemplateRequest& request, const TSolarOrientation& sun,
                   TTimeScale scale) {
  page.Text(kMarginMm, 22, "Sunspot drawing", 16, true);
  // The moment as the ephemeris read it: "17. 12. 2026 9:15" is printed 2026-12-17 09:15.
  std::string time = ReadObservationTime(request.time).instantText;  // " TT" kept where given
  if (scale == TTimeScale::UT) time += " UT";
  const std::string orientation =
      "P " + SignedDegrees(sun.P) + "    B0 " + SignedDegrees(sun.B0) + "    L0 " + Fixed(sun.L0, 2) + kDegree +
      "    CR " + std::to_string(static_cast<long long>(std::floor(sun.carringtonRotation)));
  page.Text(kMarginMm, 30, time + "      " + orientation, 10.5);
  const std::string view =
      request.projection ? "Projection screen: north up, east right" : "Direct view: north up, east left";
  page.Text(kMarginMm, 36,
            view + "    Stonyhurst grid every " + std::to_string(request.gridStepDegrees) + kDegree + "    disc " +
                Fixed(request.discDiameterMm, 1) + " mm",
            9);
}

// The grid, the disc, the axis and the compass marks.
void LayOutDisc(TPageBuilder& page, const TTemplateRequest& request, const TSolarOrientation& sun) {
  const double radius = request.discDiameterMm / 2.0;
  // The page as an image of the disc, in millimetres: x right, y down, north up.
  const TDiscOnImage disc{page.Page().widthMm / 2.0, kDiscTopMm + radius, radius, 0.0, request.projection};
  const auto at = [&](TDiscPoint point) {
    const TImagePoint p = DiscToImage(disc, point);
    return TPointMm{p.x, p.y};
  };

  TGridRequest gridRequest;
  gridRequest.P = sun.P;
  gridRequest.B0 = sun.B0;
  gridRequest.L0 = sun.L0;
  gridRequest.stepDegrees = request.gridStepDegrees;
  const TStonyhurstGrid grid = StonyhurstGrid(gridRequest);
  for (const TGridLine& line : grid.lines) {
    TTemplateLine polyline{{}, line.emphasised ? TTemplateInk::Emphasis : TTemplateInk::Grid,
                           line.emphasised ? 0.25 : 0.12};
    polyline.points.reserve(line.points.size());
    for (const TSkyPoint& point : line.points) {
      const TImagePoint p = SkyToImage(disc, point);
      polyline.points.push_back({p.x, p.y});
    }
    page.Page().lines.push_back(std::move(polyline));
  }

  // The rotation axis beyond the limb at position angle P, and the visible pole.
  for (const double Q : {sun.P, sun.P + 180.0}) {
    page.Line(at({1.0 + 1.5 / radius, Q}), at({1.0 + 6.0 / radius, Q}), TTemplateInk::Emphasis, 0.25);
  }
  for (const TProjectedPoint* pole : {&grid.northPole, &grid.southPole}) {
    if (pole->visible) page.Page().circles.push_back({at(pole->disc), 0.6, TTemplateInk::Emphasis, 0.0, true});
  }

  // The drawn disc, the centre line of its pen exactly the requested diameter.
  page.Page().circles.push_back({{disc.centreX, disc.centreY}, radius, TTemplateInk::Black, 0.3, false});

  // Celestial north and east, the two marks that fix the drawing; south and west ticked.
  const struct {
    double Q;
    const char* label;
  } marks[] = {{0.0, "N"}, {90.0, "E"}, {180.0, "S"}, {270.0, "W"}};
  for (const auto& mark : marks) {
    page.Line(at({1.0 + 1.5 / radius, mark.Q}), at({1.0 + 5.0 / radius, mark.Q}), TTemplateInk::Black, 0.3);
    const TPointMm label = at({1.0 + 8.0 / radius, mark.Q});
    const bool major = mark.Q == 0.0 || mark.Q == 90.0;
    page.Text(label.x, label.y, mark.label, major ? 14 : 9, major, true);
  }
}

void LayOutNotes(TPageBuilder& page, double topMm) {
  const TTemplatePage& sheet = page.Page();
  double y = topMm;
  for (const char* label : {"Observer", "Seeing", "Time of drawing (UT)", "Notes"}) {
    page.Text(kMarginMm, y, label, 10);
    page.Line({kMarginMm + 42, y + 0.8}, {sheet.widthMm - kMarginMm, y + 0.8}, TTemplateInk::Black, 0.15);
    y += 10.0;
  }
  page.Text(kMarginMm, sheet.heightMm - 8, "heliopos-measure drawing template. Print at 100 % (no fit to page).", 7);
}

}  // namespace

int TemplateInkGrey(TTemplateInk ink) {
  switch (ink) {
    case TTemplateInk::Grid: return 150;
    case TTemplateInk::Emphasis: return 95;
    case TTemplateInk::Black: break;
  }
  return 0;
}

TTemplatePage LayOutTemplatePage(const TTemplateRequest& request) {
  if (!(request.discDiameterMm >= kTemplateSmallestDiameterMm &&
        request.discDiameterMm <= kTemplateLargestDiameterMm)) {
    throw ETemplateError("the disc diameter must lie between 20 and 180 mm");
  }
  const TInstant instant = ParseObservationTime(request.time);
  const TSolarOrientation sun = SolarOrientationAt(instant);

  TTemplatePage page;
  page.title = "Sunspot drawing template";
  page.fontFamily = "DejaVu Sans";
  TPageBuilder builder(page);
  LayOutHeading(builder, request, sun, instant.scale);
  LayOutDisc(builder, request, sun);
  LayOutNotes(builder, std::min(kDiscTopMm + request.discDiameterMm + 16.0, page.heightMm - 50.0));
  return page;
}

}  // namespace heliopos
