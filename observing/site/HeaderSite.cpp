/*
 * Reads the observing site from a header's cards by trying three keyword sets in a fixed order of
 * preference: OBSGEO-B/L/H, then OBSGEO-X/Y/Z, then SITELAT/SITELONG. Each set looks up its cards,
 * converts their values and passes them to CheckedSite or SiteFromGeocentric. An Exception raised
 * while reading a set becomes a warning prefixed with that set's keywords, and the next set is
 * tried. A set whose cards are absent is skipped without a warning.
 */
#include "observing/site/HeaderSite.h"

#include <cmath>

namespace heliopos {

namespace {

// Returns the value of the first card whose keyword matches by SameHeaderKeyword, or null; of a
// repeated keyword only the first occurrence counts.
const std::string* Find(std::span<const THeaderCard> cards, const char* keyword) {
  for (const THeaderCard& card : cards) {
    if (SameHeaderKeyword(card.keyword, keyword)) return &card.value;
  }
  return nullptr;
}

// A card's value as degrees: a number, or a string holding a decimal or sexagesimal angle.
double Angle(const std::string& value, const char* keyword) {
  if (const auto number = HeaderNumberValue(value)) return *number;
  if (const auto text = HeaderStringValue(value)) return AngleFromText(*text);
  throw ESiteError(std::string(keyword) + " is neither a number nor an angle's text");
}

// A missing card gives 0 m. A string card holding a number, such as '2100', is read as that
// number.
double Metres(const std::string* value, const char* keyword) {
  if (!value) return 0;
  if (const auto number = HeaderNumberValue(*value)) return *number;
  if (const auto text = HeaderStringValue(*value)) {
    if (const auto inText = HeaderNumberValue(*text)) return *inText;
  }
  throw ESiteError(std::string(keyword) + " is not a height in metres");
}

// East longitudes written 0..360 brought to -180..180.
double WestOf180(double longitude) { return longitude > 180 && longitude < 360 ? longitude - 360 : longitude; }

}  // namespace

THeaderSite ReadHeaderSite(std::span<const THeaderCard> cards) {
  THeaderSite result;
  // Once a site has been found, every later attempt returns at once, so the order of the calls
  // below is the order of preference.
  const auto attempt = [&](const char* keywords, auto read) {
    if (result.site) return;
    try {
      if (auto site = read()) {
        result.site = site;
        result.keywords = keywords;
      }
    } catch (const Exception& error) {
      result.warnings.push_back(std::string(keywords) + ": " + error.Message());
    }
  };
  attempt("OBSGEO-B/L/H", [&]() -> std::optional<TSite> {
    const std::string* b = Find(cards, "OBSGEO-B");
    const std::string* l = Find(cards, "OBSGEO-L");
    // Both B and L must be present for this set to count; H is optional.
    if (!b || !l) return std::nullopt;
    return CheckedSite(Angle(*b, "OBSGEO-B"), WestOf180(Angle(*l, "OBSGEO-L")),
                       Metres(Find(cards, "OBSGEO-H"), "OBSGEO-H"));
  });
  attempt("OBSGEO-X/Y/Z", [&]() -> std::optional<TSite> {
    const std::string* x = Find(cards, "OBSGEO-X");
    const std::string* y = Find(cards, "OBSGEO-Y");
    const std::string* z = Find(cards, "OBSGEO-Z");
    if (!x || !y || !z) return std::nullopt;
    return SiteFromGeocentric(Metres(x, "OBSGEO-X"), Metres(y, "OBSGEO-Y"), Metres(z, "OBSGEO-Z"));
  });
  attempt("SITELAT/SITELONG", [&]() -> std::optional<TSite> {
    const std::string* lat = Find(cards, "SITELAT");
    const std::string* lon = Find(cards, "SITELONG");
    if (!lat || !lon) return std::nullopt;
    return CheckedSite(Angle(*lat, "SITELAT"), WestOf180(Angle(*lon, "SITELONG")),
                       Metres(Find(cards, "SITEELEV"), "SITEELEV"));
  });
  return result;
}

}  // namespace heliopos
