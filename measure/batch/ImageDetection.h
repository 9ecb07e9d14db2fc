#pragma once
// One image measured as heliopos-measure --detect measures it, in parts that the batch
// mode and the Python module share: the measuring, the rows it prints, the two files it
// saves (NAME.tsv and NAME.measure.json, which the window opens).

#include <string>
#include <vector>

#include "measure/CommandLineOptions.h"
#include "measure/core/image/PixelImage.h"
#include "measure/core/model/Measurement.h"
#include "observing/photo/SpotFinder.h"

namespace heliopos::measure {

struct TImageDetection {
  TMeasurement measurement;          // as it is saved: the disc, north, time, the spots
  TDiscCircle disc;                  // pixels of the picture shown
  std::string discFrom;              // "header" or "Find disc"
  std::vector<std::string> warnings; // measured, with something the observer should know
  std::string northFrom;             // "header", "--north" or "north up assumed"
  std::string timeFrom;              // "header" or "--time"
  std::string anglesFrom;            // "header (spacecraft)" or "Earth ephemeris"
  TSpotSearch search;                // the found spots, largest first, and the mask
  std::vector<TSpotResult> results;  // one per found spot, in the same order
};

// Measures one image: the moment from the request or the image, the disc and north from
// its header or found on it, the spots found with their areas, each reduced.
//   Given:    request  --time, --north, --mirrored; image  decoded (its header and time
//             as its reader gave them); name  the image as the user named it (messages)
//   Returned: the measurement, with measurement.imageFile left as the caller sets it
//   Raises:   Exception with "cannot measure 'NAME': REASON" when the image is not white
//             light or a continuum (RefuseOtherChannels), holds no usable time, the time
//             is outside the ephemeris, or no disc is found.
TImageDetection DetectOnImage(const TDetectRequest& request, const TPixelImage& image, const std::string& name);

// Raises "cannot measure 'NAME': spots are found on white-light and continuum images
// only, and this is EUV 193 Å (...)" when the image's header names another channel and
// the request does not override it (--channel white-light).
void RefuseOtherChannels(const TDetectRequest& request, const TPixelImage& image, const std::string& name);

// The lines --detect prints for the image: the disc line, then one row per spot.
std::string DetectionRows(const TImageDetection& detection, const std::string& name);

// The file name of the measurement --detect saves for the image: NAME.tsv in the request's
// folder, else beside the image (the .json sidecar goes beside it).
std::string DetectionTablePath(const TDetectRequest& request, const std::string& name);

// A name as one tab-separated field: tabs and line ends become spaces.
std::string OneField(std::string text);

// Saves the measurement as the window saves it (SaveSession). Raises EFileError.
void SaveDetection(const TImageDetection& detection, const std::string& table);

}  // namespace heliopos::measure
