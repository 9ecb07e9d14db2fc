#include "measure/core/photo/HeaderPlacement.h"

#include <cmath>
#include <numbers>

namespace heliopos::measure {

void PlaceFromHeader(const TSolarImageHeader& header, TMeasurement& m) {
  if (m.timeText.empty() && !header.time.text.empty()) {
    m.timeText = header.time.text;
    m.fromHeader.time = true;
  } else if (!header.time.text.empty() && m.timeText == header.time.text) {
    m.fromHeader.time = true;
  }

  if (header.centreX && header.centreY && header.radius && *header.radius > 0) {
    m.limbPoints.clear();
    for (int k = 0; k < kHeaderLimbPoints; ++k) {
      const double a = 2.0 * std::numbers::pi * k / kHeaderLimbPoints;
      m.limbPoints.push_back({*header.centreX + *header.radius * std::cos(a), *header.centreY + *header.radius * std::sin(a)});
    }
    m.foundLimbPoints = m.limbPoints.size();  // one trace, not 72 marks
    m.fromHeader.disc = true;
  }

  if (header.fromSpace && header.observerLatitude && header.observerCarringtonLongitude) {
    m.overrideB0 = header.observerLatitude;
    m.overrideL0 = header.observerCarringtonLongitude;
    m.fromHeader.angles = true;
  }

  if (header.solarNorthAngle) {
    if (const auto angles = m.AnglesIfKnown()) {
      m.mirrored = header.mirrored;
      const double celestial = m.mirrored ? *header.solarNorthAngle + angles->P : *header.solarNorthAngle - angles->P;
      m.typedNorthAngle = std::fmod(std::fmod(celestial, 360.0) + 360.0, 360.0);
      m.orientationSource = TOrientationSource::TypedAngle;
      m.fromHeader.north = true;
    }
  }
}

}  // namespace heliopos::measure
