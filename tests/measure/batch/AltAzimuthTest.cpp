// heliopos-measure --detect --mount altaz: synthetic photographs taken on an alt-azimuth
// mount (image up to the zenith, or turned by the camera's angle), north rotated by the
// Sun's parallactic angle as astropy gives it for the site and time, measured by the
// built program from the site and the time alone; and the site's sources and refusals.
// --drift-from: north from a synthetic pair taken with the drive off.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SyntheticDrawing.h"
#include "measure/core/image/FlattenedFile.h"
#include "observing/disc/DiscImageMapping.h"
#include "observing/Angles.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"
#include "tests/support/WholeFiles.h"

namespace heliopos::measure {
namespace {

namespace fs = std::filesystem;

// status stays -1 when the program did not exit normally.
struct TRun {
  int status = -1;
  std::string out;
  std::string err;
};

// mkdtemp fills in the X's of the local pattern, which path_ copies. The folder and everything in
// it are removed when the object goes.
class TTempFolder {
public:
  TTempFolder() {
    char pattern[] = "/tmp/heliopos-altaz-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TTempFolder() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

// The program with no display and a home of its own (where a profile may lie).
TRun RunMeasure(const std::string& arguments, const std::string& home) {
  const std::string out = home + "/run.out", err = home + "/run.err";
  // env -i clears the environment, so only PATH and HOME reach the program: there is no display,
  // and any profile is read under this HOME. The command runs through the shell, so paths must
  // hold no spaces, and callers quote the time.
  const std::string command = "env -i PATH=/usr/bin:/bin HOME=" + home + " " + std::string(HELIOPOS_MEASURE_PATH) +
                              " " + arguments + " >" + out + " 2>" + err;
  TRun run;
  const int status = std::system(command.c_str());
  // std::system returns a wait status, which WEXITSTATUS turns into the exit code.
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = testing_support::ReadWholeFile(out);
  run.err = testing_support::ReadWholeFile(err);
  return run;
}

// Each line is split at tabs, keeping empty fields: "a\t\tb" gives {"a", "", "b"}, and a line with
// no tab gives one field.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
      const std::size_t tab = line.find('\t', start);
      fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    rows.push_back(fields);
  }
  return rows;
}

struct TAltAzimuthCase {
  const char* name;
  const char* site;  // --site
  const char* time;  // UTC
  // q is in degrees.
  double q;          // the parallactic angle, astropy's (parallactic_table.py)
  double cameraAngle;
  bool mirrored;
};

// Sites of both hemispheres, the Sun east and west of the meridian.
const TAltAzimuthCase kCases[] = {
    {"PragueMorning", "50.0755,14.4378,240", "2021-06-15 06:30:00", -44.3329, 0, false},
    {"PragueAfternoon", "50.0755,14.4378,240", "2021-06-15 15:45:00", 44.3271, 0, false},
    {"SydneyMorning", "-33.8688,151.2093,50", "2021-01-10 22:30:00", -116.5773, 0, false},
    {"SydneyAfternoon", "-33.8688,151.2093,50", "2021-01-11 05:00:00", 117.1409, 0, false},
    {"BoulderAfternoonTurnedMirrored", "40.015,-105.2705,1650", "2022-03-20 22:10:00", 40.3441, 30, true},
    {"SantiagoAfternoonTurned", "-33.4489,-70.6693,570", "2022-02-01 19:30:00", 123.0050, -75, false},
};

class AltAzimuthPhotograph : public ::testing::TestWithParam<TAltAzimuthCase> {};

TEST_P(AltAzimuthPhotograph, SpotsComeOutAtTheirTrueLatitudeAndLongitude) {
  const TAltAzimuthCase& c = GetParam();
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(c.time));
  testing::TSyntheticSun photo;
  photo.width = 1400;
  photo.height = 1300;
  // North q clockwise from the zenith on a direct image, anticlockwise on a mirrored one.
  const double north = c.cameraAngle + (c.mirrored ? c.q : -c.q);
  photo.disc = {700.4, 650.7, 600.3, LongitudeIn0To360(north), c.mirrored};
  photo.P = sun.P;
  photo.B0 = sun.B0;
  photo.photograph = true;
  const struct {
    double b, cmd;
  } truth[] = {{15.0, -30.0}, {-22.0, 20.0}, {8.0, 55.0}, {-10.0, -60.0}};
  for (const auto& t : truth) photo.spots.push_back({"", t.b, t.cmd, 0.012});
  TTempFolder folder;
  const std::string image = folder.File("altaz.png");
  ASSERT_TRUE(testing::DrawSyntheticSun(photo).save(QString::fromStdString(image)));

  std::string arguments = "--detect " + image + " --mount altaz --site " + c.site + " --time '" + c.time + "' -o " +
                          folder.Path();
  if (c.cameraAngle != 0) arguments += " --camera-angle " + std::to_string(c.cameraAngle);
  if (c.mirrored) arguments += " --mirrored";
  const TRun run = RunMeasure(arguments, folder.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  // The output is a header row, then rows[1] for the disc, whose column 6 tells where north came
  // from, then one row per spot.
  ASSERT_EQ(rows.size(), 2 + std::size(truth)) << run.out << run.err;
  EXPECT_NE(rows[1][6].find("north: site "), std::string::npos) << rows[1][6];
  EXPECT_NE(rows[1][6].find("(--site), parallactic angle "), std::string::npos) << rows[1][6];
  for (const auto& t : truth) {
    SCOPED_TRACE("spot at b " + std::to_string(t.b) + ", CMD " + std::to_string(t.cmd));
    const std::vector<std::string>* match = nullptr;
    for (std::size_t r = 2; r < rows.size(); ++r) {
      // A spot row matches when its latitude (column 6) and CMD (column 8) both lie within 2
      // degrees; if several match, the last one wins.
      if (std::abs(std::stod(rows[r][6]) - t.b) < 2 && std::abs(std::stod(rows[r][8]) - t.cmd) < 2) match = &rows[r];
    }
    ASSERT_NE(match, nullptr) << run.out;
    EXPECT_NEAR(std::stod((*match)[6]), t.b, 0.2);
    // Column 7 is compared with L0 + CMD, wrapped to -180..180, so 359.9 against 0.1 counts as
    // 0.2.
    EXPECT_NEAR(AngleInMinus180To180(std::stod((*match)[7]) - (sun.L0 + t.cmd)), 0, 0.2);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, AltAzimuthPhotograph, ::testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

// A small photograph with one spot, for the site's sources and refusals.
std::string SmallPhotograph(const TTempFolder& folder) {
  testing::TSyntheticSun photo;
  photo.width = 400;
  photo.height = 400;
  photo.disc = {200, 200, 170, 0, false};
  photo.photograph = true;
  photo.spots.push_back({"", 5, 5, 0.02});
  const std::string image = folder.File("small.png");
  EXPECT_TRUE(testing::DrawSyntheticSun(photo).save(QString::fromStdString(image)));
  return image;
}

// The profile under HOME gives the site in place of --site. The output marks it as coming from the
// profile and prints it as 33.8688 S 151.2093 E. At this time, the same one as SydneyAfternoon, q
// is 117.1409 and is printed as 117.1.
TEST(AltAzimuthSite, TheProfilesSiteStandsInForSite) {
  TTempFolder folder;
  const std::string image = SmallPhotograph(folder);
  fs::create_directories(folder.File(".config/heliopos"));
  std::ofstream(folder.File(".config/heliopos/observer.ini")) << "name = Jan\nsite = -33.8688, 151.2093, 50\n";
  const TRun run = RunMeasure("--detect " + image + " --mount altaz --time '2021-01-11 05:00' -o " + folder.Path(),
                              folder.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("north: site 33.8688 S 151.2093 E, 50 m (profile), parallactic angle 117.1"),
            std::string::npos)
      << run.out;
}

struct TRefusalCase {
  const char* name;
  const char* arguments;  // after --detect IMAGE
  // In these rows the exit status is 2 for out-of-range or contradictory options and 1 for a
  // missing site or a Sun below the horizon.
  int status;
  const char* message;
};

const TRefusalCase kRefusals[] = {
    {"NoSite", "--mount altaz --time '2021-06-15 10:00'", 1,
     "--mount altaz needs the site: give --site LAT,LON[,HEIGHT] or site = LAT,LON,HEIGHT in the observer's profile"},
    {"SunDown", "--mount altaz --site 50.0755,14.4378 --time '2021-06-15 22:00'", 1,
     "the Sun is below the horizon at 50.0755\u00b0 N 14.4378\u00b0 E, 0 m at 2021-06-15 22:00 (altitude -15.3\u00b0)"},
    {"LatitudeOutOfRange", "--mount altaz --site 95,14 --time '2021-06-15 10:00'", 2,
     "--site: the site's latitude 95 is outside -90..90 degrees"},
    {"SiteWithoutMount", "--site 50,14 --time '2021-06-15 10:00'", 2,
     "--site and --camera-angle go with --mount altaz"},
    {"NorthAndMount", "--mount altaz --north 10 --site 50,14 --time '2021-06-15 10:00'", 2,
     "--north and --mount altaz both give north: give one"},
};

class AltAzimuthRefusal : public ::testing::TestWithParam<TRefusalCase> {};

TEST_P(AltAzimuthRefusal, SaysWhy) {
  TTempFolder folder;
  const std::string image = SmallPhotograph(folder);
  const TRun run = RunMeasure("--detect " + image + " " + GetParam().arguments + " -o " + folder.Path(), folder.Path());
  EXPECT_EQ(run.status, GetParam().status);
  EXPECT_NE(run.err.find(GetParam().message), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Rows, AltAzimuthRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& p) { return std::string(p.param.name); });

// The run still succeeds; the warning goes to stderr.
TEST(AltAzimuthSite, LowSunIsWarnedOfRefraction) {
  TTempFolder folder;
  const std::string image = SmallPhotograph(folder);
  const TRun run = RunMeasure("--detect " + image + " --mount altaz --site 50.0755,14.4378,240 --time '2021-06-15 18:30' -o " +
                                  folder.Path(),
                              folder.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.err.find("high: refraction flattens the disc by "), std::string::npos) << run.err;
}


// A synthetic photograph of the disc at a centre, as a FITS file with its moment.
void WriteTimedFits(const std::string& name, TImagePoint centre, double northAngle, const std::string& isoTime) {
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(isoTime));
  testing::TSyntheticSun photo;
  photo.width = 1000;
  photo.height = 700;
  photo.disc = {centre.x, centre.y, 220.0, northAngle, false};
  photo.P = sun.P;
  photo.B0 = sun.B0;
  photo.photograph = true;
  photo.spots.push_back({"", 10, 10, 0.02});
  const QImage image = testing::DrawSyntheticSun(photo);
  std::vector<float> values(static_cast<std::size_t>(photo.width * photo.height));
  for (int y = 0; y < photo.height; ++y) {
    for (int x = 0; x < photo.width; ++x) values[static_cast<std::size_t>(y * photo.width + x)] = static_cast<float>(qGray(image.pixel(x, y)));
  }
  std::string card = "DATE-OBS= '" + isoTime + "'";
  // A FITS header card is exactly 80 characters, padded with spaces.
  card.resize(80, ' ');
  std::ofstream(name, std::ios::binary) << FlattenedFitsBytes({card}, photo.width, photo.height, values, "");
}

// The Sun drifts west, 15" a second (cos delta is 1 at the equinox): 40 s move the disc
// 600" along west.
struct TDriftCase {
  const char* name;
  double north;      // the truth, degrees counter-clockwise from up
  const char* later; // the second frame's time
  bool warned;       // the rate is off: the camera moved or a time is wrong
};

// In TimeWrong the disc moves the 600" of 40 s, but the frames are 80 s apart, so the rate comes
// out at half and a warning must follow.
const TDriftCase kDrifts[] = {
    {"NorthTurned33", 33.0, "2026-03-20T10:00:40", false},
    {"NorthTurned250", 250.0, "2026-03-20T10:00:40", false},
    {"TimeWrong", 33.0, "2026-03-20T10:01:20", true},
};

class DriftPair : public ::testing::TestWithParam<TDriftCase> {};

TEST_P(DriftPair, NorthFromTheDriftWithinAThirdOfADegree) {
  const TDriftCase& c = GetParam();
  TTempFolder folder;
  const char* first = "2026-03-20T10:00:00";
  // This is the semi-diameter in arcseconds divided by the 220-pixel radius of WriteTimedFits.
  const double scale = SolarOrientationAt(ParseInstant(first)).semiDiameterArcmin * 60 / 220.0;  // arcsec a pixel
  const TSkyAxesOnImage axes = SkyAxesOnImage(c.north, false);
  const double shift = 600.0 / scale;  // pixels westward, west = -east
  const TImagePoint start{380.3, 350.6};
  WriteTimedFits(folder.File("a.fits"), start, c.north, first);
  // The second frame's centre moves along minus the east axis, that is west, by the shift.
  WriteTimedFits(folder.File("b.fits"), {start.x - shift * axes.east.x, start.y - shift * axes.east.y}, c.north, c.later);
  const TRun run = RunMeasure("--detect " + folder.File("a.fits") + " --drift-from " + folder.File("b.fits") + " -o " +
                                  folder.Path(),
                              folder.Path());
  ASSERT_EQ(run.status, 0) << run.err;
  const auto rows = Rows(run.out);
  ASSERT_GE(rows.size(), 2u) << run.out;
  // Column 5 of the disc row is the north angle found. It is compared wrapped, so 250 and -110
  // agree.
  EXPECT_NEAR(AngleInMinus180To180(std::stod(rows[1][5]) - c.north), 0, 0.3) << rows[1][6];
  EXPECT_NE(rows[1][6].find("north: drift from '"), std::string::npos) << rows[1][6];
  // The warning must appear exactly in the rows marked warned.
  EXPECT_EQ(run.err.find("the camera moved between the frames") != std::string::npos, c.warned) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Rows, DriftPair, ::testing::ValuesIn(kDrifts),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace heliopos::measure

int main(int argc, char** argv) {
  // The offscreen platform is set before QGuiApplication is made, so the drawings need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
