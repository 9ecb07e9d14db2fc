#pragma once
// Where a point of the solar disc lies on an image, and back: the image's pixels (x to
// the right, y downwards) against the disc's polar position (r/R and position angle Q).
//
// The sky as the eye sees it through a telescope without a diagonal ("direct view"):
// celestial north up, east to the LEFT, position angles counted from north through east,
// that is counter-clockwise on the image. A "mirrored" image (a projection screen seen
// from behind, a star diagonal) has east to the right of north: position angles run
// clockwise on it.

namespace heliopos {

// A point on an image, in pixels: x to the right, y downwards (the pixel grid of the
// image, with pixel centres wherever the caller puts them).
struct TImagePoint {
  double x;
  double y;
};

// A point of the disc by its polar position: rho = r/R (0 at the centre, 1 on the limb)
// and the position angle Q, degrees, from celestial north through east, in [0, 360).
struct TDiscPoint {
  double rho;
  double Q;
};

// The same point by its components on the sky in units of the disc radius: north towards
// celestial north, east towards celestial east (north = rho cos Q, east = rho sin Q).
// Grid polylines come in these units because they never wrap round at Q = 0.
struct TSkyPoint {
  double north;
  double east;
};

// How the disc lies on the image.
struct TDiscOnImage {
  double centreX;     // disc centre, pixels
  double centreY;
  double radius;      // disc radius, pixels, > 0
  double northAngle;  // direction of celestial north on the image: degrees from image up,
                      // counted counter-clockwise (towards image left); 0 = north up
  bool mirrored;      // east-west reversed: east lies clockwise from north on the image
};

// Distance and position angle of an image point from the disc centre.
//
// Given:   disc   the disc on the image (radius unused)
//          point  pixels
// Returned: Vz, pixels (>= 0), and Q, degrees from north through east, [0, 360).
// Notes:
// 1. At the centre itself Q is 0 (atan2(0, 0)).
// 2. Vz is hypot of the offsets, so R and Vz written to a spot table are both pixels.
struct TPolarOnImage {
  double Vz;
  double Q;
};
TPolarOnImage PolarPositionOnImage(const TDiscOnImage& disc, TImagePoint point);

// Image point -> disc point.
// Given:   disc; point, pixels
// Returned: rho = Vz / radius (above 1 off the disc), Q degrees [0, 360) as above.
TDiscPoint ImageToDisc(const TDiscOnImage& disc, TImagePoint point);

// Disc point -> image point, the inverse of ImageToDisc.
// Given:   disc; point, rho >= 0 (units of the radius) and Q degrees (any value)
// Returned: pixels.
TImagePoint DiscToImage(const TDiscOnImage& disc, TDiscPoint point);

// Sky components -> image point: how a view or a page draws the grid's polylines.
// Given:   disc; point, north and east components in units of the radius
// Returned: pixels.
TImagePoint SkyToImage(const TDiscOnImage& disc, TSkyPoint point);

// Polar <-> sky components of a disc point: north = rho cos Q, east = rho sin Q; Q of
// SkyToDisc in [0, 360), 0 at the centre.
TSkyPoint DiscToSky(TDiscPoint point);
TDiscPoint SkyToDisc(TSkyPoint point);

// The unit vectors of celestial north and east on the image (pixels per unit, length 1):
// the two directions every mapping above is built from.
struct TSkyAxesOnImage {
  TImagePoint north;
  TImagePoint east;
};
TSkyAxesOnImage SkyAxesOnImage(double northAngle, bool mirrored);

}  // namespace heliopos
