#pragma once
// The observing site an image's FITS header gives: OBSGEO-B/L/H (geodetic, the FITS
// standard's WCS paper VII), OBSGEO-X/Y/Z (geocentric, metres), or SITELAT/SITELONG
// (with SITEELEV), as camera-control programs write them, in numbers or sexagesimal
// strings.
//
// Reference: M. R. Calabretta et al., "Representations of time coordinates in FITS",
// A&A 574, A36 (2015), sec. 4.1.3 (OBSGEO-*).

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "observing/disc/SolarImageHeader.h"
#include "observing/site/ObservingSite.h"

namespace heliopos {

struct THeaderSite {
  std::optional<TSite> site;
  std::string keywords;               // "OBSGEO-B/L/H", "OBSGEO-X/Y/Z" or "SITELAT/SITELONG"
  std::vector<std::string> warnings;  // keywords present but unusable, with the reason
};

// Given:   the header's cards. Returned: the first usable of OBSGEO-B/L/H, OBSGEO-X/Y/Z,
//          SITELAT/SITELONG; none when none is there or usable. Longitudes from 180 to 360
//          are taken as west ones (L - 360); SITELONG is east-positive, as OBSGEO-L. A
//          missing height is 0 m. Never raises: a value out of range is a warning
//          ("SITELAT/SITELONG: the site's latitude 95 is outside -90..90 degrees").
THeaderSite ReadHeaderSite(std::span<const THeaderCard> cards);

}  // namespace heliopos
