// Sites as observers, headers and cameras give them, and sites that are not on the Earth.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "observing/site/HeaderSite.h"
#include "observing/site/ObservingSite.h"

namespace heliopos {
namespace {

struct TSiteTextRow {
  const char* name;
  const char* text;
  double latitude, longitude, height;
};

const TSiteTextRow kSiteTexts[] = {
    {"Decimal", "50.0755,14.4378,240", 50.0755, 14.4378, 240},
    {"NoHeight", "-33.8688, 151.2093", -33.8688, 151.2093, 0},
    {"WestNegative", "40.015,-105.2705,1650", 40.015, -105.2705, 1650},
    {"Sexagesimal", "+50:04:31.8, -14 26 16.1, 240", 50.0755, -(14 + 26 / 60.0 + 16.1 / 3600), 240},
    {"HemisphereLetters", "33d52m07.7s S, 151d12m33.5s E", -(33 + 52 / 60.0 + 7.7 / 3600), 151 + 12 / 60.0 + 33.5 / 3600, 0},
    {"Poles", "90,180,0", 90, 180, 0},
    {"DecimalCommasPartedBySemicolons", "50,0755; 14,4378; 240,5", 50.0755, 14.4378, 240.5},
    {"TheFieldsOwnText", "-33.8688, 151.2093, 50", -33.8688, 151.2093, 50},
};

class SiteTexts : public ::testing::TestWithParam<TSiteTextRow> {};

TEST_P(SiteTexts, Reads) {
  const TSiteTextRow& row = GetParam();
  const TSite site = SiteFromText(row.text);
  EXPECT_NEAR(site.latitude, row.latitude, 1e-9);
  EXPECT_NEAR(site.longitude, row.longitude, 1e-9);
  EXPECT_EQ(site.height, row.height);
}

INSTANTIATE_TEST_SUITE_P(Rows, SiteTexts, ::testing::ValuesIn(kSiteTexts),
                         [](const auto& p) { return std::string(p.param.name); });

struct TBadSiteRow {
  const char* name;
  const char* text;
  const char* message;
};

const TBadSiteRow kBadSites[] = {
    {"LatitudeOver90", "95,14", "the site's latitude 95 is outside -90..90 degrees"},
    {"LongitudeOver180", "50,200", "the site's longitude 200 is outside -180..180 degrees (east positive)"},
    {"TooHigh", "50,14,20000", "the site's height 20000 m is outside -500..10000 m"},
    {"OneNumber", "50", "'50' is not a site (expected LAT,LON[,HEIGHT]: degrees, east longitude positive, metres)"},
    {"Words", "Prague,CZ", "'Prague,CZ' is not a site (expected LAT,LON[,HEIGHT]: degrees, east longitude positive, metres)"},
    {"MinutesOver60", "50:75,14", "'50:75,14' is not a site (expected LAT,LON[,HEIGHT]: degrees, east longitude positive, metres)"},
    {"SignAndLetter", "-50 S,14", "'-50 S,14' is not a site (expected LAT,LON[,HEIGHT]: degrees, east longitude positive, metres)"},
    {"Empty", "", "'' is not a site (expected LAT,LON[,HEIGHT]: degrees, east longitude positive, metres)"},
};

class BadSite : public ::testing::TestWithParam<TBadSiteRow> {};

TEST_P(BadSite, IsRefusedWithItsReason) {
  try {
    (void)SiteFromText(GetParam().text);
    FAIL() << "accepted";
  } catch (const ESiteError& error) {
    EXPECT_EQ(error.Message(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, BadSite, ::testing::ValuesIn(kBadSites),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SiteFromGeocentric, BackToTheSiteOnTheEllipsoid) {
  // The WGS 84 Cartesian coordinates of three sites (from the closed forward formula),
  // read back to within a millimetre and 1e-8 degrees.
  const double a = 6378137.0, f = 1 / 298.257223563, e2 = f * (2 - f);
  for (const TSite site : {TSite{50.0755, 14.4378, 240}, TSite{-33.8688, 151.2093, 50}, TSite{89.99, -105, 2800},
                           TSite{0, -78.4678, 2850}}) {
    const double phi = site.latitude * M_PI / 180, lambda = site.longitude * M_PI / 180;
    const double n = a / std::sqrt(1 - e2 * std::sin(phi) * std::sin(phi));
    const double x = (n + site.height) * std::cos(phi) * std::cos(lambda);
    const double y = (n + site.height) * std::cos(phi) * std::sin(lambda);
    const double z = (n * (1 - e2) + site.height) * std::sin(phi);
    const TSite back = SiteFromGeocentric(x, y, z);
    EXPECT_NEAR(back.latitude, site.latitude, 1e-8);
    EXPECT_NEAR(back.longitude, site.longitude, 1e-8);
    EXPECT_NEAR(back.height, site.height, 1e-3);
  }
  EXPECT_THROW((void)SiteFromGeocentric(1e6, 0, 0), ESiteError);
  EXPECT_THROW((void)SiteFromGeocentric(0, 0, 0), ESiteError);
}

TEST(SiteShown, AsThePanelShowsIt) {
  EXPECT_EQ(SiteText(TSite{-33.8688, 151.2093, 50}, false), "33.8688 S 151.2093 E, 50 m");
  EXPECT_EQ(SiteText(TSite{50.0755, -14.4378, 240}), "50.0755\u00b0 N 14.4378\u00b0 W, 240 m");
}


struct THeaderSiteRow {
  const char* name;
  std::vector<THeaderCard> cards;
  const char* keywords;  // empty: no site
  double latitude, longitude, height;
  const char* warning;   // the first warning, or empty
};

void PrintTo(const THeaderSiteRow& row, std::ostream* out) { *out << row.name; }

const THeaderSiteRow kHeaderSites[] = {
    {"ObsgeoBLH", {{"OBSGEO-B", "50.0755"}, {"OBSGEO-L", "14.4378"}, {"OBSGEO-H", "240.0"}}, "OBSGEO-B/L/H", 50.0755, 14.4378, 240, ""},
    {"ObsgeoLongitudeOver180IsWest", {{"OBSGEO-B", "40.015"}, {"OBSGEO-L", "254.7295"}}, "OBSGEO-B/L/H", 40.015, -105.2705, 0, ""},
    {"SitelatSexagesimal", {{"SITELAT", "'+50 04 31.8'"}, {"SITELONG", "'14:26:16.08'"}, {"SITEELEV", "240"}}, "SITELAT/SITELONG",
     50 + 4 / 60.0 + 31.8 / 3600, 14 + 26 / 60.0 + 16.08 / 3600, 240, ""},
    {"SitelatNumbers", {{"SITELAT", "-33.8688"}, {"SITELONG", "151.2093"}}, "SITELAT/SITELONG", -33.8688, 151.2093, 0, ""},
    {"ObsgeoXYZ", {{"OBSGEO-X", "3970348.0"}, {"OBSGEO-Y", "1022106.0"}, {"OBSGEO-Z", "4870034.0"}}, "OBSGEO-X/Y/Z", 50.0973966, 14.4364652, 375.98, ""},
    {"LatitudeOutOfRangeFallsToTheNext", {{"OBSGEO-B", "95"}, {"OBSGEO-L", "14"}, {"SITELAT", "50"}, {"SITELONG", "14"}},
     "SITELAT/SITELONG", 50, 14, 0, "OBSGEO-B/L/H: the site's latitude 95 is outside -90..90 degrees"},
    {"NotAnAngle", {{"SITELAT", "'fifty'"}, {"SITELONG", "14"}}, "", 0, 0, 0, "SITELAT/SITELONG: 'fifty' is not an angle in degrees"},
    {"None", {{"TELESCOP", "'Lunt 60'"}}, "", 0, 0, 0, ""},
};

class HeaderSites : public ::testing::TestWithParam<THeaderSiteRow> {};

TEST_P(HeaderSites, Read) {
  const THeaderSiteRow& row = GetParam();
  const THeaderSite found = ReadHeaderSite(row.cards);
  EXPECT_EQ(found.keywords, row.keywords);
  EXPECT_EQ(found.warnings.empty() ? std::string() : found.warnings.front(), row.warning);
  ASSERT_EQ(found.site.has_value(), std::string(row.keywords) != "");
  if (!found.site) return;
  // OBSGEO-X/Y/Z against astropy's EarthLocation.from_geocentric, to its 7 decimals.
  EXPECT_NEAR(found.site->latitude, row.latitude, 1e-7);
  EXPECT_NEAR(found.site->longitude, row.longitude, 1e-7);
  EXPECT_NEAR(found.site->height, row.height, 0.01);
}

INSTANTIATE_TEST_SUITE_P(Rows, HeaderSites, ::testing::ValuesIn(kHeaderSites),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace heliopos
