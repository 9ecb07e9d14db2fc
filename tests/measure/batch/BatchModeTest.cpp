// heliopos-measure --detect and --table, the built program run without a display on
// synthetic photographs made here with spots of known position and area, and on a
// solar FITS file whose header gives the disc, north and time.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "SyntheticDrawing.h"
#include "measure/batch/BatchMode.h"
#include "measure/core/image/ImageLoadError.h"
#include "observing/disc/SolarImageHeader.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"
#include "tests/support/LowerCaseHeader.h"
#include "tests/support/WholeFiles.h"

namespace heliopos::measure {
namespace {

namespace fs = std::filesystem;

struct TRun {
  int status = -1;
  std::string out;
  std::string err;
};

// The program with an empty environment but PATH and HOME: no DISPLAY, no platform;
// started through `before` (a tracer) when given.
TRun RunMeasure(const std::string& arguments, const std::string& before = "") {
  const fs::path base = fs::temp_directory_path() / ("heliopos-batch-" + std::to_string(getpid()));
  const std::string command = "env -i PATH=/usr/bin:/bin HOME=/tmp " + before + " " +
                              std::string(HELIOPOS_MEASURE_PATH) + " " + arguments + " >" + base.string() + ".out 2>" + base.string() + ".err";
  TRun run;
  const int status = std::system(command.c_str());
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  const auto slurp = [](const std::string& name) {
    std::string text = testing_support::ReadWholeFile(name);
    fs::remove(name);
    return text;
  };
  run.out = slurp(base.string() + ".out");
  run.err = slurp(base.string() + ".err");
  return run;
}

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

class TTempFolder {
public:
  TTempFolder() {
    char pattern[] = "/tmp/heliopos-detect-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TTempFolder() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
};

constexpr const char* kTime = "2026-03-20 10:00:00";

struct TTruth {
  double b, cmd, size;  // the renderer's spot: umbra radius in disc radii, penumbra 2.2 times it
};

// A cap of angular radius theta covers 10^6 (1 - cos theta) MSH.
double CapMsh(double theta) { return 1e6 * (1.0 - std::cos(theta)); }

TEST(BatchModeTest, DetectFindsThePhotographsSpotsAndTableShowsTheSavedMeasurement) {
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant(kTime));
  testing::TSyntheticSun photo;
  photo.width = 1800;
  photo.height = 1700;
  photo.disc = {900.3, 850.6, 780.2, 0.0, false};  // north up
  photo.P = sun.P;
  photo.B0 = sun.B0;
  photo.photograph = true;
  const std::vector<TTruth> truth = {{12.0, -20.0, 0.012}, {-18.0, 35.0, 0.008}, {25.0, 60.0, 0.010}, {-5.0, 5.0, 0.005}};
  for (std::size_t k = 0; k < truth.size(); ++k) {
    photo.spots.push_back({std::to_string(k + 1), truth[k].b, truth[k].cmd, truth[k].size});
  }
  TTempFolder folder;
  const std::string image = folder.File("sun.png");
  ASSERT_TRUE(testing::DrawSyntheticSun(photo).save(QString::fromStdString(image)));

  const TRun detect = RunMeasure("--detect " + image + " --time '" + kTime + "' -o " + folder.Path());
  ASSERT_EQ(detect.status, 0) << detect.err;
  const auto rows = Rows(detect.out);
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"name", "x", "y", "R", "Vz", "Q", "b", "l", "CMD", "area", "area_msd",
                                               "umbra", "umbra_msd", "error"}));
  ASSERT_EQ(rows[1][0], "disc");
  EXPECT_NEAR(std::stod(rows[1][2]), photo.disc.centreX, 0.3);
  EXPECT_NEAR(std::stod(rows[1][3]), photo.disc.centreY, 0.3);
  EXPECT_NEAR(std::stod(rows[1][4]), photo.disc.radius, 0.3);
  EXPECT_NE(rows[1][6].find("disc: Find disc; north: north up assumed; time: --time"), std::string::npos) << rows[1][6];
  // Every spot found, none invented: as many rows as spots, each matched to its truth.
  ASSERT_EQ(rows.size(), 2 + truth.size()) << detect.out;
  for (const TTruth& t : truth) {
    SCOPED_TRACE("spot at b " + std::to_string(t.b) + ", CMD " + std::to_string(t.cmd));
    const std::vector<std::string>* match = nullptr;
    for (std::size_t r = 2; r < rows.size(); ++r) {
      if (std::abs(std::stod(rows[r][6]) - t.b) < 1.0 && std::abs(std::stod(rows[r][8]) - t.cmd) < 1.0) {
        match = &rows[r];
      }
    }
    ASSERT_NE(match, nullptr) << detect.out;
    // The table's two decimals: within 0.05 degrees needs the rounding's 0.005 besides.
    EXPECT_NEAR(std::stod((*match)[6]), t.b, 0.055);
    EXPECT_NEAR(std::stod((*match)[8]), t.cmd, 0.055);
    double l = sun.L0 + t.cmd;
    l -= 360.0 * std::floor(l / 360.0);
    EXPECT_NEAR(std::stod((*match)[7]), l, 0.055);
    const double area = CapMsh(2.2 * t.size);  // the penumbra's angular radius, radians
    if (area >= 20.0) {
      EXPECT_NEAR(std::stod((*match)[9]) / area, 1.0, 0.05) << (*match)[9] << " MSH, truth " << area;
    }
    // The renderer's penumbra is half the quiet Sun's light at the centre, below the
    // umbra threshold there, so the umbral area lies between the core's and the whole
    // spot's (real penumbrae are at 0.75-0.85; the umbra's own area is tested in
    // SpotFinderTest).
    EXPECT_GE(std::stod((*match)[11]), 0.9 * CapMsh(t.size));
    EXPECT_LE(std::stod((*match)[11]), std::stod((*match)[9]));
    // MSD beside MSH: the area as seen is the corrected one times 2 mu, mu = cos of the
    // spot's distance from the disc centre on the sphere (the spot's own extent blurs it
    // by a few per cent).
    const double rho = std::stod((*match)[4]) / std::stod((*match)[3]);
    const double mu = std::sqrt(std::max(0.0, 1.0 - rho * rho));
    EXPECT_NEAR(std::stod((*match)[10]) / (2.0 * mu * std::stod((*match)[9])), 1.0, 0.05) << (*match)[10] << " MSD";
    EXPECT_LE(std::stod((*match)[12]), std::stod((*match)[10]));
  }
  ASSERT_TRUE(fs::exists(folder.File("sun.tsv")));
  ASSERT_TRUE(fs::exists(folder.File("sun.measure.json")));

  // --table prints the saved measurement: the same spots with the same b, l and CMD.
  const TRun table = RunMeasure("--table " + folder.File("sun.tsv"));
  ASSERT_EQ(table.status, 0) << table.err;
  const auto tableRows = Rows(table.out);
  EXPECT_EQ(tableRows[0], (std::vector<std::string>{"name", "x", "y", "r/R", "Q", "b", "l", "CMD", "sigma_b",
                                                    "sigma_l", "area", "area_msd"}));
  ASSERT_EQ(tableRows.size(), rows.size() - 1);
  for (std::size_t r = 1; r < tableRows.size(); ++r) {
    EXPECT_EQ(tableRows[r][0], rows[r + 1][0]);
    EXPECT_EQ(tableRows[r][5], rows[r + 1][6]);  // b
    EXPECT_EQ(tableRows[r][6], rows[r + 1][7]);  // l
    EXPECT_EQ(tableRows[r][7], rows[r + 1][8]);  // CMD
    EXPECT_GT(std::stod(tableRows[r][8]), 0.0);  // sigma_b
    // The saved area (the found spot's pixels, the table's A column) corrected at the
    // spot's centre, as heliopos-cli spots corrects it: close to --detect's correction
    // pixel by pixel.
    ASSERT_EQ(tableRows[r].size(), 12u) << "no area for spot " << tableRows[r][0];
    const double detected = std::stod(rows[r + 1][9]);
    if (detected >= 20.0) {
      EXPECT_NEAR(std::stod(tableRows[r][10]) / detected, 1.0, 0.05) << tableRows[r][0];
    }
  }
  EXPECT_NE(testing_support::ReadWholeFile(folder.File("sun.tsv")).find("\tA"), std::string::npos) << "the saved table has no A column";
}

TEST(BatchModeTest, HeaderGivesDiscNorthAndTimeAndErrorsHaveTheirStatus) {
  TTempFolder folder;
  const std::string hmi = std::string(HELIOPOS_TEST_DATA) + "/sunpy/resampled_hmi.fits";
  const TRun detect = RunMeasure("--detect " + hmi + " -o " + folder.Path());
  ASSERT_EQ(detect.status, 0) << detect.err;
  const auto rows = Rows(detect.out);
  ASSERT_GE(rows.size(), 2u);
  // Solar north at 180.07 degrees from up; celestial north P = -21.5 degrees from it.
  const TSolarOrientation sun = SolarOrientationAt(ParseInstant("2014-03-01 00:00:27.90"));
  EXPECT_NEAR(std::stod(rows[1][5]), 360.0 - 179.929779 - sun.P, 0.006);
  EXPECT_NE(rows[1][6].find("disc: header; north: header; time: header 2014-03-01 00:00:27.90; B0 L0: header"),
            std::string::npos)
      << rows[1][6];

  // A photograph without a time; a missing file; a bad option.
  QImage blank(64, 64, QImage::Format_RGB32);
  blank.fill(Qt::black);
  const std::string png = folder.File("blank.png");
  ASSERT_TRUE(blank.save(QString::fromStdString(png)));
  const TRun noTime = RunMeasure("--detect " + png + " -o " + folder.Path());
  EXPECT_EQ(noTime.status, 1);
  EXPECT_NE(noTime.err.find("the image holds no time; give --time"), std::string::npos) << noTime.err;
  const TRun missing = RunMeasure("--detect " + folder.File("none.fits") + " " + hmi + " -o " + folder.Path());
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("no such file"), std::string::npos) << missing.err;
  EXPECT_EQ(Rows(missing.out).size(), rows.size());  // the other image is still measured
  EXPECT_EQ(RunMeasure("--detect " + hmi + " --north").status, 2);
  EXPECT_EQ(RunMeasure("--detect").status, 2);
  EXPECT_EQ(RunMeasure("--table " + folder.File("none.tsv")).status, 3);
}

TEST(BatchModeTest, AHeaderInLowerCasePlacesDiscNorthTimeAndTheSpacecraftsView) {
  TTempFolder folder;
  const std::string copy = folder.File("helioviewer-lower.jp2");
  ASSERT_TRUE(testing_support::WriteLowerCaseHelioviewerCopy(HELIOPOS_TEST_DATA, copy));
  // Its disc, north and time; spots are looked for on this EUV image only by the override.
  const TRun detect = RunMeasure("--detect " + copy + " --channel white-light -o " + folder.Path());
  EXPECT_EQ(detect.err.find("holds no time"), std::string::npos) << detect.err;
  const auto rows = Rows(detect.out);
  ASSERT_GE(rows.size(), 2u) << detect.err;
  EXPECT_NE(rows[1][6].find("disc: header; north: header; time: header 2013-06-24 17:31:30.84; B0 L0: header"),
            std::string::npos)
      << rows[1][6];
}

// The files of a folder whose names start with a dot: what a stopped save leaves.
std::vector<std::string> HiddenFiles(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with('.')) names.push_back(name);
  }
  return names;
}

TEST(BatchModeTest, AMeasurementIsWholeAfterAKillAtAnyStepOfItsSave) {
  // Once a new table beside an old sidecar in 26 of 40 kills between the two renames,
  // --table and heliopos-cli then disagreeing, and the temporaries left behind.
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  const std::string hmi = std::string(HELIOPOS_TEST_DATA) + "/sunpy/resampled_hmi.fits";
  TTempFolder folder;
  const std::string table = folder.File("resampled_hmi.tsv"), sidecar = folder.File("resampled_hmi.measure.json");
  const auto save = [&](const char* north, const std::string& before) {
    return RunMeasure("--detect " + hmi + " --north " + north + " -o " + folder.Path(), before);
  };
  ASSERT_EQ(RunMeasure("--detect " + hmi + " --north 20 -o " + folder.Path()).status, 0);
  const std::string newTable = testing_support::ReadWholeFile(table);
  const std::string newResults = RunMeasure("--table " + table).out;
  ASSERT_EQ(RunMeasure("--detect " + hmi + " --north 10 -o " + folder.Path()).status, 0);
  const std::string oldTable = testing_support::ReadWholeFile(table), oldSidecar = testing_support::ReadWholeFile(sidecar);
  const std::string oldResults = RunMeasure("--table " + table).out;
  ASSERT_NE(oldResults, newResults);

  struct TStop {
    const char* call;
    int when;
  };
  // Every step of a save: the temporaries' writes flushed, the old table kept aside, the
  // two renames, the removal of what was kept aside.
  const TStop stops[] = {{"fsync", 1}, {"fsync", 2}, {"fsync", 3}, {"link", 1},   {"link", 2},
                         {"rename", 1}, {"rename", 2}, {"fsync", 4}, {"unlink", 1}, {"unlink", 2}};
  for (const TStop& stop : stops) {
    SCOPED_TRACE(std::string(stop.call) + " " + std::to_string(stop.when));
    std::ofstream(table, std::ios::binary) << oldTable;
    std::ofstream(sidecar, std::ios::binary) << oldSidecar;
    const TRun killed = save("20", "/usr/bin/strace -f -o /dev/null -e inject=" + std::string(stop.call) +
                                       ":signal=SIGKILL:when=" + std::to_string(stop.when));
    const TRun opened = RunMeasure("--table " + table);
    ASSERT_EQ(opened.status, 0) << opened.err;
    const std::string onDisk = testing_support::ReadWholeFile(table);
    if (opened.out == oldResults) {
      EXPECT_EQ(onDisk, oldTable) << "the old measurement, its table and its sidecar";
    } else {
      EXPECT_EQ(opened.out, newResults);
      EXPECT_EQ(onDisk, newTable) << "the new measurement, its table and its sidecar";
    }
    EXPECT_EQ(HiddenFiles(folder.Path()), std::vector<std::string>{}) << "the save's leftovers removed";
  }

  // A table changed by hand is not the sidecar's: refused, never reduced with it.
  std::ofstream(table, std::ios::binary) << oldTable << "9\t1\t1\t1\n";
  const TRun mixed = RunMeasure("--table " + table);
  EXPECT_EQ(mixed.status, 3);
  EXPECT_NE(mixed.err.find("is not the table"), std::string::npos) << mixed.err;
}

TEST(BatchModeTest, ASaveWhoseFolderCannotBeFlushedFailsWithTheReason) {
  // The folder's fsync failing (EIO) was ignored, and the save exited 0.
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  const std::string hmi = std::string(HELIOPOS_TEST_DATA) + "/sunpy/resampled_hmi.fits";
  TTempFolder folder;
  // The two files' own fsyncs come first; the third and fourth flush the folder.
  for (const int when : {3, 4}) {
    SCOPED_TRACE(when);
    const TRun save = RunMeasure("--detect " + hmi + " -o " + folder.Path(),
                                 "/usr/bin/strace -f -o /dev/null -e inject=fsync:error=EIO:when=" + std::to_string(when));
    EXPECT_EQ(save.status, 3) << save.err;
    EXPECT_NE(save.err.find("the folder could not be flushed to the disk: Input/output error"), std::string::npos)
        << save.err;
    EXPECT_EQ(HiddenFiles(folder.Path()), std::vector<std::string>{}) << "the save's leftovers removed";
  }
  EXPECT_EQ(RunMeasure("--detect " + hmi + " -o " + folder.Path()).status, 0);
}

TEST(BatchModeTest, SavesOfOneMeasurementAtOnceNeverMix) {
  // Once mismatched pairs in 2 of 40 tries of two runs into one folder, both exit 0.
  const std::string hmi = std::string(HELIOPOS_TEST_DATA) + "/sunpy/resampled_hmi.fits";
  TTempFolder folder;
  const std::string program = HELIOPOS_MEASURE_PATH;
  for (int attempt = 0; attempt < 8; ++attempt) {
    const std::string one = program + " --detect " + hmi + " --north 10 -o " + folder.Path() + " >/dev/null";
    const std::string two = program + " --detect " + hmi + " --north 20 -o " + folder.Path() + " >/dev/null";
    ASSERT_EQ(std::system(("(" + one + " & " + two + " & wait)").c_str()), 0);
    const TRun opened = RunMeasure("--table " + folder.File("resampled_hmi.tsv"));
    ASSERT_EQ(opened.status, 0) << "attempt " << attempt << ": " << opened.err;
  }
  EXPECT_EQ(HiddenFiles(folder.Path()), std::vector<std::string>{});

  // Two images of one name into one folder: refused before anything is measured.
  TTempFolder a, b;
  fs::copy_file(hmi, a.File("x.fits"));
  fs::copy_file(hmi, b.File("x.fits"));
  const TRun twoNames = RunMeasure("--detect " + a.File("x.fits") + " " + b.File("x.fits") + " -o " + folder.Path());
  EXPECT_EQ(twoNames.status, 2);
  EXPECT_NE(twoNames.err.find("would both be saved as"), std::string::npos) << twoNames.err;
  EXPECT_FALSE(fs::exists(folder.File("x.tsv")));
}

TEST(BatchModeTest, OutputLostIsNeverSuccess) {
  // Once exit 0 for --help and --version into /dev/full, and --detect naming no reason.
  const std::string hmi = std::string(HELIOPOS_TEST_DATA) + "/sunpy/resampled_hmi.fits";
  TTempFolder folder;
  for (const std::string& arguments :
       std::vector<std::string>{"--help", "--version", "--detect " + hmi + " -o " + folder.Path()}) {
    const std::string command = "env -i PATH=/usr/bin:/bin HOME=/tmp " + std::string(HELIOPOS_MEASURE_PATH) + " " +
                                arguments + " >/dev/full 2>" + folder.File("err");
    const int status = std::system(command.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 3) << arguments;
    EXPECT_NE(testing_support::ReadWholeFile(folder.File("err"))
                  .find("heliopos-measure: cannot write to standard output: No space left on device"),
              std::string::npos)
        << arguments;
  }
}

// The batch mode in the process, through the seams each program fills: a reader of
// images and the standard streams.
class TCapturedOutput : public TBatchOutput {
public:
  explicit TCapturedOutput(bool writable, bool terminal = false) : writable_(writable), terminal_(terminal) {}
  bool Write(std::string_view text) override {
    out += text;
    return writable_;
  }
  void Message(std::string_view text) override { err += text; }
  bool ShowsProgress() const override { return terminal_; }
  std::string out, err;

private:
  bool writable_, terminal_;
};

// A grey square with no disc on it and no time.
TPixelImage Blank(const std::string&) { return TPixelImage::FromValues(64, 64, std::vector<float>(64 * 64, 1.0f)); }

TEST(BatchModeTest, TheReaderAndTheStreamsAreThePrograms) {
  TTempFolder folder;
  const std::vector<std::string> noTime = {"--detect", "blank.png", "-o", folder.Path()};
  {
    // The reader's refusal is the file's error: status 3, its reason said.
    TCapturedOutput output(true);
    const auto refuse = [](const std::string& name) -> TPixelImage { throw EImageLoadError(name, "locked"); };
    EXPECT_EQ(RunBatchCommand(ParseBatchCommand(noTime), refuse, output), 3);
    EXPECT_NE(output.err.find("heliopos-measure: cannot open 'blank.png': locked.\n"), std::string::npos) << output.err;
  }
  {
    // An image that cannot be measured: status 1, the header still printed.
    TCapturedOutput output(true);
    EXPECT_EQ(RunBatchCommand(ParseBatchCommand(noTime), Blank, output), 1);
    EXPECT_EQ(output.out, "name\tx\ty\tR\tVz\tQ\tb\tl\tCMD\tarea\tarea_msd\tumbra\tumbra_msd\terror\n");
    EXPECT_EQ(output.err.find("images measured"), std::string::npos) << "progress off a terminal";
  }
  {
    // Output that cannot be written outranks the image's failure.
    TCapturedOutput output(false, true);
    EXPECT_EQ(RunBatchCommand(ParseBatchCommand(noTime), Blank, output), 3);
    EXPECT_NE(output.err.find("cannot write to standard output"), std::string::npos) << output.err;
    EXPECT_NE(output.err.find("\r1 of 1 images measured\n"), std::string::npos) << "progress at a terminal";
  }
  {
    // A date without a time: measured at 00:00 UT, and said, as the window says it.
    TCapturedOutput output(true);
    EXPECT_EQ(RunBatchCommand(ParseBatchCommand({"--detect", "blank.png", "--time", "2023-01-31", "-o", folder.Path()}),
                              Blank, output),
              1);
    EXPECT_NE(output.err.find("heliopos-measure: --time '2023-01-31': no time of day: 00:00 UT assumed"),
              std::string::npos)
        << output.err;
  }
  {
    // A bad line: its message and the batch usage, status 2.
    TCapturedOutput output(true);
    EXPECT_EQ(RunBatchCommand(ParseBatchCommand({"--table"}), Blank, output), 2);
    EXPECT_EQ(output.err, std::string("heliopos-measure: --table needs one measurement file\n") + kBatchUsage);
    EXPECT_EQ(output.out, "");
  }
}

// A 256 x 256 disc of radius 100 px about (128, 128), limb-darkened, with a FITS header
// whose pixel scale is `cdelt` arcsec and RSUN_OBS 960".
TPixelImage DiscWithScale(const std::string& name, const std::string& cdelt) {
  constexpr int kSide = 256;
  std::vector<float> values(kSide * kSide, 10.0f);
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double r = std::hypot(x + 0.5 - 128.0, y + 0.5 - 128.0) / 100.0;
      if (r < 1.0) values[y * kSide + x] = static_cast<float>(1000.0 * (0.4 + 0.6 * std::sqrt(1.0 - r * r)));
    }
  }
  TPixelImage image = TPixelImage::FromValues(kSide, kSide, values);
  image.fileName = name;
  const std::vector<THeaderCard> cards = {{"CRPIX1", "128.5"},  {"CRPIX2", "128.5"}, {"CDELT1", cdelt},
                                          {"CDELT2", cdelt},    {"RSUN_OBS", "960"},
                                          {"DATE-OBS", "'2014-03-01T00:00:27.90'"}};
  image.header = InterpretSolarImageHeader(cards, kSide, kSide);
  image.time.text = image.header.time.text;
  return image;
}

TEST(BatchModeTest, AHeaderDiscNotOnTheImageGivesWayToTheLimbFoundWithTheKeywordNamed) {
  TTempFolder folder;
  struct TCase {
    const char* cdelt;
    const char* warning;
  };
  // CDELT 1E-30: a radius of 9.6e32 px, whose limb-darkening fit never ended; 1E-6: 9.6e8
  // px, which was used; 12: a disc of 80 px where the limb is at 100.
  const TCase cases[] = {
      {"1E-30", "warning: 'scale.fits': the header's radius (RSUN_OBS at 1e-30 arcsec a pixel) is 9.6e+32 px, "
                "larger than the 256 x 256 image's diagonal: the disc is not taken from the header.\n"},
      {"1E-6", "warning: 'scale.fits': the header's radius (RSUN_OBS at 1e-06 arcsec a pixel) is 9.6e+08 px"},
      {"12", "warning: 'scale.fits': the header's disc (RSUN_OBS, 80.0 px) is far from the limb found"},
  };
  for (const TCase& c : cases) {
    TCapturedOutput output(true);
    const auto read = [&](const std::string& name) { return DiscWithScale(name, c.cdelt); };
    EXPECT_EQ(RunBatchCommand(ParseBatchCommand({"--detect", "scale.fits", "-o", folder.Path()}), read, output), 0)
        << c.cdelt << output.err;
    EXPECT_NE(output.err.find(c.warning), std::string::npos) << c.cdelt << output.err;
    const auto rows = Rows(output.out);
    ASSERT_GE(rows.size(), 2u) << c.cdelt;
    EXPECT_NEAR(std::stod(rows[1][4]), 100.0, 1.5) << c.cdelt;  // the limb found
    EXPECT_NE(rows[1][6].find("disc: Find disc"), std::string::npos) << rows[1][6];
  }
}

// A 256 x 256 limb-darkened disc of radius 100 px as a FITS file whose header, written
// here card by card, gives its time and the cards of a channel.
void WriteDiscFits(const std::string& path, const std::vector<std::pair<std::string, std::string>>& channel) {
  constexpr int kSide = 256;
  std::string header;
  const auto card = [&header](const std::string& keyword, const std::string& value) {
    std::string line = keyword;
    line.resize(8, ' ');
    line += "= " + value;
    line.resize(80, ' ');
    header += line;
  };
  card("SIMPLE", "T");
  card("BITPIX", "-32");
  card("NAXIS", "2");
  card("NAXIS1", std::to_string(kSide));
  card("NAXIS2", std::to_string(kSide));
  card("DATE-OBS", "'2014-03-01T10:00:00'");
  for (const auto& [keyword, value] : channel) card(keyword, value);
  header += std::string("END").append(77, ' ');
  header.resize((header.size() + 2879) / 2880 * 2880, ' ');
  std::string data;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const double r = std::hypot(x + 0.5 - 128.0, y + 0.5 - 128.0) / 100.0;
      const float value = r < 1.0 ? static_cast<float>(1000.0 * (0.4 + 0.6 * std::sqrt(1.0 - r * r))) : 10.0f;
      std::uint32_t bits;
      std::memcpy(&bits, &value, 4);
      for (int shift = 24; shift >= 0; shift -= 8) data += static_cast<char>((bits >> shift) & 0xffu);
    }
  }
  data.resize((data.size() + 2879) / 2880 * 2880, '\0');
  std::ofstream(path, std::ios::binary) << header << data;
}

TEST(BatchModeTest, SpotsAreLookedForOnWhiteLightOnlyAndARefusalNamesTheChannel) {
  TTempFolder folder;
  const std::string sunpy = std::string(HELIOPOS_TEST_DATA) + "/sunpy/";
  struct TCase {
    std::string image;
    const char* channel;  // what the refusal says of it
  };
  std::vector<TCase> cases = {
      {sunpy + "aia_171_level1.fits", "this is EUV 171 \u00c5 (WAVELNTH = 171, WAVEUNIT = angstrom; SDO/AIA)"},
      {sunpy + "2013_06_24__17_31_30_84__SDO_AIA_AIA_193.jp2",
       "this is EUV 193 \u00c5 (WAVELNTH = 193, WAVEUNIT = angstrom; SDO AIA_2)"},
      {sunpy + "efz20040301.000010_s.fits", "this is EUV 195 \u00c5 (WAVELNTH = 195; SOHO EIT)"},
  };
  const std::vector<std::pair<const char*, std::vector<std::pair<std::string, std::string>>>> written = {
      {"halpha.fits", {{"WAVELNTH", "6562.8"}, {"WAVEUNIT", "'angstrom'"}, {"TELESCOP", "'Coronado'"}}},
      {"calcium.fits", {{"WAVELNTH", "393.37"}, {"WAVEUNIT", "'nm'"}}},
      {"magnetogram.fits", {{"TELESCOP", "'SDO/HMI'"}, {"CONTENT", "'MAGNETOGRAM'"}, {"BUNIT", "'Gauss'"}}},
      {"dopplergram.fits", {{"CONTENT", "'DOPPLERGRAM'"}, {"BUNIT", "'m/s'"}}},
  };
  const char* writtenChannels[] = {
      "this is H\u03b1 6562.8 \u00c5 (WAVELNTH = 6562.8, WAVEUNIT = angstrom; Coronado)",
      "this is Ca II K 3933.7 \u00c5 (WAVELNTH = 393.37, WAVEUNIT = nm)",
      "this is a magnetogram (CONTENT = MAGNETOGRAM; SDO/HMI)",
      "this is a Dopplergram (CONTENT = DOPPLERGRAM)",
  };
  for (std::size_t k = 0; k < written.size(); ++k) {
    WriteDiscFits(folder.File(written[k].first), written[k].second);
    cases.push_back({folder.File(written[k].first), writtenChannels[k]});
  }
  for (const TCase& c : cases) {
    const TRun refused = RunMeasure("--detect " + c.image + " -o " + folder.Path());
    EXPECT_EQ(refused.status, 1) << c.image;
    EXPECT_EQ(refused.err, "heliopos-measure: cannot measure '" + c.image +
                               "': spots are found on white-light and continuum images only, and " + c.channel +
                               "; give --channel white-light if the header is wrong.\n");
    EXPECT_EQ(Rows(refused.out).size(), 1u) << refused.out;  // the column names alone
  }
  // The observer's word over a header that is wrong; and a continuum and a header that
  // says nothing of its light are searched as before.
  WriteDiscFits(folder.File("continuum.fits"), {{"WAVELNTH", "6173"}, {"CONTENT", "'CONTINUUM INTENSITY'"}});
  WriteDiscFits(folder.File("camera.fits"), {{"INSTRUME", "'ZWO ASI174MM'"}});
  for (const std::string& image : {"--channel white-light " + folder.File("halpha.fits"),
                                   "--channel continuum " + folder.File("magnetogram.fits"),
                                   folder.File("continuum.fits"), folder.File("camera.fits")}) {
    const TRun measured = RunMeasure("--detect " + image + " -o " + folder.Path());
    EXPECT_EQ(measured.status, 0) << image << measured.err;
    const auto rows = Rows(measured.out);
    ASSERT_GE(rows.size(), 2u) << image;
    EXPECT_NEAR(std::stod(rows[1][4]), 100.0, 1.5) << image;  // the disc found
  }
  const TRun bad = RunMeasure("--detect " + folder.File("halpha.fits") + " --channel euv");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--channel takes white-light or continuum"), std::string::npos) << bad.err;
}

}  // namespace
}  // namespace heliopos::measure

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
