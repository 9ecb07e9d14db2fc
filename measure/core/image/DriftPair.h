#pragma once
// North from the drift between two images taken with the drive off, as --drift-from and
// the windows' Tools › North from a second image take it: the limb found on each, each
// image timed (the first by the time given, the second by its own file), and
// NorthFromDrift (measure/core/image/DriftNorth.h).

#include <string>

#include "measure/core/image/PixelImage.h"
#include "measure/core/image/DriftNorth.h"

namespace heliopos::measure {

// Given:   first and its time text (the observer's, as the time field reads it; empty: the
//          file's own); second and its name (for the messages); mirrored
// Raises:  Exception with the reason: a disc not found, an image without a time ("the
//          time of 'NAME' is not known, and its file holds none"), NorthFromDrift's.
TDriftNorth DriftNorthBetween(const TPixelImage& first, const std::string& firstTime, const std::string& firstName,
                              const TPixelImage& second, const std::string& secondName, bool mirrored);

}  // namespace heliopos::measure
