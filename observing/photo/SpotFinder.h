#pragma once
// "Find spots" on a white-light image of the disc: the quiet Sun's limb darkening
// removed, penumbra and umbra taken below thresholds relative to it, connected pixels
// joined into spots, and each spot's position, its areas corrected for foreshortening
// pixel by pixel (millionths of the solar hemisphere, MSH) and the umbrae it holds.
//
// The same mask finds the spots of a drawing (black ink on white paper): a drawn spot's
// area is then the area of its drawn outline.
//
// Reference: thresholds of the penumbra's outer edge at 0.85-0.92 and of the umbra at
// 0.55-0.65 of the quiet Sun: S. K. Solanki, Astron. Astrophys. Rev. 11, 153 (2003);
// T. Baranyi et al., Solar Physics 291, 3081 (2016) (the Debrecen sunspot data).

#include <cstddef>
#include <cstdint>
#include <vector>

#include "observing/photo/LimbDarkening.h"

namespace heliopos {

struct TSpotThresholds {
  double penumbra = 0.88;   // a pixel darker than this fraction of the quiet Sun is spot
  double umbra = 0.60;      // and darker than this, umbra
  std::size_t minimumPixels = 4;  // smaller spots (and umbrae) are noise or pores dropped
  // The band inside the limb where the photosphere ends and the fit cannot follow it: a
  // spot reaching into it is dropped. Fraction of the radius, at least 2 px.
  double limbBand = 0.015;
};

struct TFoundSpot {
  double x = 0;             // position on the picture shown, pixels: the centroid of the
  double y = 0;             // spot's area on the sphere, projected back onto the image
  double areaMsh = 0;       // whole spot, corrected for foreshortening
  double umbraAreaMsh = 0;
  int umbrae = 0;           // umbral cores of at least minimumPixels
  std::size_t pixels = 0;   // on the image, whole spot
  std::size_t umbraPixels = 0;
};

// Pixel classes in TSpotSearch::mask.
inline constexpr std::uint8_t kQuietSun = 0;
inline constexpr std::uint8_t kPenumbra = 1;
inline constexpr std::uint8_t kUmbra = 2;
inline constexpr std::uint8_t kOffDisc = 3;  // beyond the disc, in the limb band, or no data

struct TSpotSearch {
  TLimbDarkening quietSun;
  std::vector<TFoundSpot> spots;   // largest first
  std::vector<std::uint8_t> mask;  // width * height classes, what was taken (for the overlay)
  std::size_t droppedAtLimb = 0;   // spots left out because they reach the limb band
};

// Finds the spots.
//
// Given:   image  grey samples, brighter is more light; disc  centre and radius (pixels
//          of the picture shown); thresholds
//          dark  true for a drawing (dark ink on light paper is the same as spots on
//          the photosphere: a drawing is read with a flat quiet level instead of the fit)
// Returned: the spots, largest first; the mask of classes.
// Notes:   1. A pixel's area on the sphere is its area on the image over mu; the
//          hemisphere is 2 pi R^2 in the same units, so a pixel is 10^6 / (2 pi R^2 mu)
//          MSH.
//          2. The position is the area-weighted mean of the unit vectors to the spot's
//          pixels on the sphere, normalised to the surface and projected back: on the
//          sphere, not on the foreshortened image.
//          3. Pixels are joined into spots with their eight neighbours.
TSpotSearch FindSpots(const TPhotoImage& image, const TDiscCircle& disc, const TSpotThresholds& thresholds = {},
                      bool drawing = false);

// The spot around a point, from the same mask (a spot clicked by hand gets its area).
// Returned: the nearest spot whose position lies within its equivalent radius (that of a
//          disc of its pixels) plus `reach` pixels of the point, or nullptr.
const TFoundSpot* SpotNear(const TSpotSearch& search, std::size_t width, double x, double y, double reach = 3.0);

}  // namespace heliopos
