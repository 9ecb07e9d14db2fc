#pragma once
// Where on the Earth an observation was made: the site as the observer types it, as an
// image header or a camera's GPS gives it, checked against the Earth's ranges.
//
// Reference: WGS 84 (NIMA TR8350.2, 3rd ed., 2000) for the ellipsoid; B. R. Bowring,
// "Transformation from spatial to geographical coordinates", Survey Review 23 (1976) 323.

#include <optional>
#include <string>
#include <string_view>

#include "computation/Errors.h"

namespace heliopos {

// A site on the WGS 84 ellipsoid.
struct TSite {
  double latitude = 0;   // geodetic, degrees, north positive, [-90, 90]
  double longitude = 0;  // degrees, east positive, [-180, 180]
  double height = 0;     // metres above the ellipsoid
  bool operator==(const TSite&) const = default;
};

// A site that is not on the Earth. Messages:
//   "the site's latitude 95 is outside -90..90 degrees"
//   "the site's longitude 200 is outside -180..180 degrees (east positive)"
//   "the site's height 20000 m is outside -500..10000 m"
//   "'TEXT' is not a site (expected LAT,LON[,HEIGHT]: degrees, east longitude positive, metres)"
//   "'TEXT' is not an angle in degrees"
//   "OBSGEO-X/Y/Z lie 1000 km from the Earth's centre, not on its surface"
class ESiteError : public Exception {
public:
  explicit ESiteError(const std::string& message) : Exception(message) {}
};

// The site with its values checked. Raises ESiteError when any is out of range or not
// finite.
TSite CheckedSite(double latitude, double longitude, double height);

// "LAT,LON[,HEIGHT]", as --site and the observer's profile write it: decimal degrees
// (east longitude positive) or sexagesimal ones (AngleFromText), metres; blanks around
// the parts allowed, height 0 when left out. A text holding ';' is parted by it instead,
// so that decimal commas can be typed ("50,0755; 14,4378; 240"). Raises ESiteError.
TSite SiteFromText(std::string_view text);

// An angle in degrees as headers and observers write it: "50.0853", "+50:05:07.1",
// "-14 25 12", "50d05m07s", each optionally with a capital N, S, E or W before or after
// it (S and W negative).
// Raises ESiteError "'TEXT' is not an angle in degrees".
double AngleFromText(std::string_view text);

// The site from geocentric Cartesian coordinates (FITS OBSGEO-X/Y/Z, metres, ITRS), on the
// WGS 84 ellipsoid (Bowring's formula, iterated twice: under 1 mm on the Earth's surface).
// Raises ESiteError for a point whose height is out of range.
TSite SiteFromGeocentric(double x, double y, double z);

// The site as the window's field holds it: "50.0755, 14.4378, 240", each number in its
// shortest form that reads back to the same value (SiteFromText reads it).
std::string SiteFieldText(const TSite& site);

// The site as the panel and the messages show it: "50.0853° N 14.4256° E, 240 m"
// (degreeSign false: "50.0853 N 14.4256 E, 240 m").
std::string SiteText(const TSite& site, bool degreeSign = true);

}  // namespace heliopos
