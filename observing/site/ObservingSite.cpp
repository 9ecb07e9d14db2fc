/*
 * Builds and checks observing sites from angle text, from "LAT,LON[,HEIGHT]" text and from
 * geocentric X/Y/Z metres on the WGS 84 ellipsoid, and writes sites back as text. Every path that
 * builds a site ends in CheckedSite, which throws ESiteError naming the offending value.
 * AngleFromText is shared by SiteFromText and by the header reader.
 */
#include "observing/site/ObservingSite.h"

#include <cctype>
#include <cmath>
#include <vector>

#include <charconv>

#include "computation/NumberText.h"
#include "computation/Pi.h"
#include "observing/tables/FixedText.h"

namespace heliopos {

namespace {

// Bounds on the height that CheckedSite enforces.
constexpr double kLowestSite = -500;     // metres: below the Dead Sea's shore (-430 m)
constexpr double kHighestSite = 10000;   // metres: above every mountain observatory

// WGS 84.
constexpr double kEquatorialRadius = 6378137.0;             // metres
constexpr double kFlattening = 1.0 / 298.257223563;
// The first eccentricity squared, e2 = f (2 - f).
constexpr double kFirstEccentricity2 = kFlattening * (2 - kFlattening);

std::string Trimmed(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return std::string(text.substr(first, last - first));
}

// A plain decimal number, read without the C locale.
std::optional<double> Number(const std::string& text) {
  // An empty part gives none here instead of reaching TextToNumber.
  if (text.empty()) return std::nullopt;
  try {
    return TextToNumber(text);
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// The value in its shortest form that reads back the same, for the messages.
std::string Degrees(double value) {
  char buffer[32];
  // std::to_chars without a precision writes the shortest text that reads back to the same double;
  // 32 characters are enough for any double.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string Fixed(double value, int decimals) { return NumberToFixedText(value, decimals, '.'); }

}  // namespace

// NaN and infinities fail the isfinite tests; exactly 90 or 180 is accepted.
TSite CheckedSite(double latitude, double longitude, double height) {
  if (!std::isfinite(latitude) || std::abs(latitude) > 90) {
    throw ESiteError("the site's latitude " + Degrees(latitude) + " is outside -90..90 degrees");
  }
  if (!std::isfinite(longitude) || std::abs(longitude) > 180) {
    throw ESiteError("the site's longitude " + Degrees(longitude) + " is outside -180..180 degrees (east positive)");
  }
  if (!std::isfinite(height) || height < kLowestSite || height > kHighestSite) {
    throw ESiteError("the site's height " + Degrees(height) + " m is outside -500..10000 m");
  }
  return TSite{latitude, longitude, height};
}

// Example: "50d05m07s N" loses its N (sign +1), splits into 50, 05 and 07, and gives 50 + 5/60 +
// 7/3600 = 50.0853. "W 5:30" gives -(5 + 30/60) = -5.5.
double AngleFromText(std::string_view original) {
  const auto refuse = [&]() -> double {
    throw ESiteError("'" + std::string(original) + "' is not an angle in degrees");
  };
  std::string text = Trimmed(original);
  double sign = 1;
  // A hemisphere letter (N, S, E, W) after or before the value.
  if (!text.empty()) {
    // Capitals only: a small "s" ends the seconds of "50d05m07s".
    const char letter = text.back();
    const char first = text.front();
    // The trailing letter is tried first; when letters stand at both ends only the trailing one is
    // removed, and the leading one then fails as a number.
    if (letter == 'N' || letter == 'S' || letter == 'E' || letter == 'W') {
      if (letter == 'S' || letter == 'W') sign = -1;
      text = Trimmed(std::string_view(text).substr(0, text.size() - 1));
    } else if (first == 'N' || first == 'S' || first == 'E' || first == 'W') {
      if (first == 'S' || first == 'W') sign = -1;
      text = Trimmed(std::string_view(text).substr(1));
    }
  }
  bool negative = false;
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) {
    negative = text[0] == '-';
    text = Trimmed(std::string_view(text).substr(1));
  }
  // A sign after the hemisphere letter is removed has already been read, as in "S -50".
  if (sign < 0 && negative) refuse();  // "-50 S": which way?
  // Degrees, minutes, seconds: parted by ':', blanks or the letters d, m, s (and ' ").
  std::vector<std::string> parts;
  std::string part;
  for (const char c : text) {
    // Empty parts are dropped, so repeated separators such as "50  05" count as one.
    if (c == ':' || c == ' ' || c == 'd' || c == 'm' || c == 's' || c == '\'' || c == '"') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  if (!part.empty()) parts.push_back(part);
  if (parts.empty() || parts.size() > 3) refuse();
  double value = 0, unit = 1;
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const auto n = Number(parts[k]);
    // Minutes and seconds must be below 60. Degrees are unbounded here, and their range is left to
    // CheckedSite.
    if (!n || *n < 0 || (k > 0 && *n >= 60)) refuse();
    // For instance "50.5:30" is refused.
    if (k + 1 < parts.size() && *n != std::floor(*n)) refuse();  // only the last part has a fraction
    value += *n / unit;
    unit *= 60;
  }
  return (negative ? -value : value) * sign;
}

TSite SiteFromText(std::string_view text) {
  const auto refuse = [&]() -> TSite {
    throw ESiteError("'" + std::string(text) +
                     "' is not a site (expected LAT,LON[,HEIGHT]: degrees, east longitude positive, metres)");
  };
  std::vector<std::string> parts;
  std::string part;
  // A single ';' anywhere makes ';' the only separator, so any commas then stay inside the parts.
  const char separator = text.find(';') != std::string_view::npos ? ';' : ',';
  for (const char c : text) {
    if (c == separator) {
      parts.push_back(Trimmed(part));
      part.clear();
    } else {
      part += c;
    }
  }
  // The last part is kept even when empty, so "50,8," has three parts, and its empty height is
  // refused by Number.
  parts.push_back(Trimmed(part));
  if (parts.size() < 2 || parts.size() > 3) refuse();
  double latitude = 0, longitude = 0, height = 0;
  try {
    latitude = AngleFromText(parts[0]);
    longitude = AngleFromText(parts[1]);
  } catch (const ESiteError&) {
    refuse();
  }
  if (parts.size() == 3) {
    const auto h = Number(parts[2]);
    if (!h) refuse();
    height = *h;
  }
  return CheckedSite(latitude, longitude, height);
}

TSite SiteFromGeocentric(double x, double y, double z) {
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
    throw ESiteError("OBSGEO-X/Y/Z are not finite numbers");
  }
  const double a = kEquatorialRadius, b = a * (1 - kFlattening), e2 = kFirstEccentricity2;
  const double p = std::hypot(x, y);
  const double r = std::hypot(p, z);
  // A point more than 100 km from a sphere of the equatorial radius is refused before the
  // iteration.
  if (r < a - 100e3 || r > a + 100e3) {
    throw ESiteError("OBSGEO-X/Y/Z lie " + Fixed(r / 1000, 0) +
                     " km from the Earth's centre, not on its surface");
  }
  // Bowring: the parametric latitude from the point, then the geodetic one; twice.
  const double ep2 = (a * a - b * b) / (b * b);
  // The starting parametric latitude, tan beta = z a / (p b).
  double beta = std::atan2(z * a, p * b);
  double phi = 0;
  for (int k = 0; k < 2; ++k) {
    const double s = std::sin(beta), c = std::cos(beta);
    phi = std::atan2(z + ep2 * b * s * s * s, p - e2 * a * c * c * c);
    beta = std::atan2((1 - kFlattening) * std::sin(phi), std::cos(phi));
  }
  const double sinPhi = std::sin(phi);
  const double n = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
  // The height along the normal, in the form that holds at every latitude.
  const double height = p * std::cos(phi) + z * sinPhi - a * a / n;
  // atan2(y, x) already gives the longitude in -180..180, east positive.
  return CheckedSite(phi * 180 / static_cast<double>(kPi), std::atan2(y, x) * 180 / static_cast<double>(kPi), height);
}

std::string SiteFieldText(const TSite& site) {
  return Degrees(site.latitude) + ", " + Degrees(site.longitude) + ", " + Degrees(site.height);
}

// The hemisphere comes from the sign and the magnitude is printed: latitude -33.5, longitude
// 18.25, height 12 give "33.5000° S 18.2500° E, 12 m".
std::string SiteText(const TSite& site, bool degreeSign) {
  const std::string degree = degreeSign ? "\u00b0" : "";
  return Fixed(std::abs(site.latitude), 4) + degree + (site.latitude < 0 ? " S " : " N ") +
         Fixed(std::abs(site.longitude), 4) + degree + (site.longitude < 0 ? " W" : " E") + ", " +
         Fixed(site.height, 0) + " m";
}

}  // namespace heliopos
