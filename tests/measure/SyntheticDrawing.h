#pragma once
// Synthetic solar images for the tests and the committed example: a disc drawn or
// photographed at a chosen place, size and orientation, with spots where known
// heliographic positions project for the Sun's P and B0 (the forward projection of
// observing/disc/DiscProjection.h).

#include <QImage>
#include <QString>

#include <string>
#include <vector>

#include "observing/disc/DiscImageMapping.h"

namespace heliopos::measure::testing {

struct TSyntheticSpot {
  std::string name;
  double b;     // heliographic latitude, degrees
  double cmd;   // central meridian distance, degrees, + west
  double size;  // umbra radius in units of the disc radius
};

struct TSyntheticSun {
  int width = 1600;
  int height = 1600;
  TDiscOnImage disc{800, 800, 700, 0, false};
  double P = 0;
  double B0 = 0;
  std::vector<TSyntheticSpot> spots;
  bool photograph = false;  // a limb-darkened disc on black; otherwise a pencil drawing
  QString caption;          // written in the top-left corner of a drawing
};

// Where each spot's centre lies on the image, pixels (pixel centres at half pixels).
std::vector<TImagePoint> SpotPixels(const TSyntheticSun& sun);

// The image: a drawing (white paper, the disc's outline, a north-south line with N and S
// at its ends, the spots as filled umbrae in foreshortened penumbrae, the caption) or a
// photograph (a limb-darkened disc, dark spots).
QImage DrawSyntheticSun(const TSyntheticSun& sun);

// The point on the drawing's north-south line at distance `along` radii from the centre
// towards north (negative: south).
TImagePoint NorthSouthLinePoint(const TSyntheticSun& sun, double along);

}  // namespace heliopos::measure::testing
