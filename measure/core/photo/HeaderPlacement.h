#pragma once
// What a solar image's header says, placed into the measurement: the disc as limb points
// on the header's circle, north as a typed angle, the moment, and for an instrument in
// space the observer's own B0 and L0. Each part placed is marked as coming from the
// header, so the panel can say so; the observer's own setting of a value replaces it
// (TSession clears the mark).

#include "measure/core/model/Measurement.h"
#include "observing/disc/SolarImageHeader.h"

namespace heliopos::measure {

// The number of limb points put on the header's circle: enough that the fit is the
// circle itself and the trace looks round at any zoom.
inline constexpr int kHeaderLimbPoints = 72;

// Places what the header gives.
//
// Given:   header  the interpreted header of the image
//          m       the measurement of that image, with its image file
// Returned: m with the time (when the header has one and m has none), the disc, north
//          and B0/L0 placed, and m.fromHeader saying which.
// Notes:   1. The header's north is the Sun's rotation axis on the image; the measurement
//          keeps celestial north, so P is taken off it (counter-clockwise on a direct
//          image, clockwise on a mirrored one). North therefore needs a valid time: without
//          one it is left to the observer.
//          2. B0 and L0 come from the header only for an instrument that is not on the
//          ground (the spacecraft's view, L0 geometric, without light time); a ground-based
//          image keeps the Earth ephemeris.
void PlaceFromHeader(const TSolarImageHeader& header, TMeasurement& m);

}  // namespace heliopos::measure
