// North from the site in the session: solved with the time, refused with its reason, the
// panel's sentence for each state, and the site kept in the saved measurement.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "measure/core/file/SessionFile.h"
#include "measure/core/present/PanelTexts.h"
#include "measure/core/session/Solution.h"

namespace heliopos::measure {
namespace {

namespace fs = std::filesystem;

// A disc given, one spot, north from Prague's site.
TMeasurement Prague(const std::string& time) {
  TMeasurement m;
  m.givenDisc = TGivenDisc{TCircle{500, 500, 400}, TDiscOrigin::Found};
  m.spots.push_back(TSpot("1", {600, 450}));
  m.orientationSource = TOrientationSource::Site;
  m.site = TSite{50.0755, 14.4378, 240};
  m.siteFrom = "profile";
  m.timeText = time;
  return m;
}

TEST(SiteNorth, SolvedFromTheSiteAndTheTime) {
  TMeasurement m = Prague("2021-06-15 15:45");
  const TSolution s = SolveMeasurement(m);
  ASSERT_TRUE(s.northAngle);
  // astropy's q for the site and time is 44.3271 (parallactic_table.py): north lies q
  // clockwise from the zenith, which is image up.
  EXPECT_NEAR(*s.northAngle, 360 - 44.3271, 0.005);
  ASSERT_TRUE(s.results[0].ok) << s.results[0].error;
  // The camera turned and the image mirrored move north as NorthAngleOnAltAzimuthMount does.
  m.cameraAngle = 20;
  m.mirrored = true;
  EXPECT_NEAR(*SolveMeasurement(m).northAngle, 20 + 44.3271, 0.005);
  EXPECT_EQ(EnglishText(MakePanelTexts(m, SolveMeasurement(m), ',').north),
            "North at 64,33° from image up, counter-clockwise\n"
            "Parallactic angle 44,33°, the Sun 30,0° high; site 50,0755°, 14,4378°, 240 m — from the observer's profile");
}

struct TRefusedCase {
  const char* name;
  const char* time;
  bool site;
  TMeasureError error;
  const char* panel;
};

const TRefusedCase kRefused[] = {
    {"NoSite", "2021-06-15 12:00", false, TMeasureError::SiteMissing,
     "Type the site: latitude, longitude (degrees, east positive)[, height in metres]."},
    {"NoTime", "", true, TMeasureError::TimeMissing, "North from the site waits for the time."},
    {"SunDown", "2021-06-15 22:00", true, TMeasureError::SunBelowHorizon,
     "The Sun is below the horizon at the site at that time (altitude -15.3°)."},
};

class SiteNorthRefused : public ::testing::TestWithParam<TRefusedCase> {};

TEST_P(SiteNorthRefused, SpotsAndPanelSayWhy) {
  TMeasurement m = Prague(GetParam().time);
  if (!GetParam().site) m.site.reset();
  const TSolution s = SolveMeasurement(m);
  EXPECT_FALSE(s.northAngle);
  EXPECT_EQ(s.siteNorth.error, GetParam().error);
  ASSERT_EQ(s.results.size(), 1u);
  EXPECT_FALSE(s.results[0].ok);
  EXPECT_EQ(s.results[0].code, GetParam().error);
  EXPECT_EQ(EnglishText(MakePanelTexts(m, s, '.').north), GetParam().panel);
}

INSTANTIATE_TEST_SUITE_P(Rows, SiteNorthRefused, ::testing::ValuesIn(kRefused),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(SiteNorth, ALowSunIsWarnedOfInThePanel) {
  const TMeasurement m = Prague("2021-06-15 18:30");
  const std::string text = EnglishText(MakePanelTexts(m, SolveMeasurement(m), '.').north);
  EXPECT_NE(text.find("\nLow Sun: refraction flattens the disc by "), std::string::npos) << text;
}

TEST(SiteNorth, TheSiteIsSavedAndOpensAgain) {
  const fs::path folder = fs::temp_directory_path() / ("heliopos-site-" + std::to_string(::getpid()));
  fs::create_directories(folder);
  TSessionState state;
  state.measurement = Prague("2021-06-15 15:45");
  state.measurement.cameraAngle = -12.5;
  state.measurement.siteFrom = "OBSGEO-B/L/H";
  SaveSession((folder / "m.tsv").string(), state);
  const TMeasurement back = OpenSession((folder / "m.tsv").string()).state.measurement;
  EXPECT_EQ(back.orientationSource, TOrientationSource::Site);
  EXPECT_EQ(back.site, state.measurement.site);
  EXPECT_EQ(back.siteFrom, "OBSGEO-B/L/H");
  EXPECT_EQ(back.cameraAngle, -12.5);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace heliopos::measure
