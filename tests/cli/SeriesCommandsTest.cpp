// heliopos-cli track, rotation and synoptic on a hand-written three days and on the
// synthetic season written out as files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/Commands.h"
#include "tests/cli/DayCommandTestSupport.h"
#include "tests/observing/series/SyntheticSeason.h"

namespace {

using heliopos::cli::kExitSomeFailed;
using heliopos::cli::kExitSuccess;
using heliopos::cli::kExitUsage;
using namespace heliopos::cli::testing_support;

using SeriesCommandsTest = DayCommandTest;

// Three mornings: spots at the disc centre with b0 and L0 given, so each group is where
// its row says. The northern group drifts as the rotation law carries it (+0.42 deg a
// day at 12 N); the southern one is seen twice.
const std::string kThreeDays =
    "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tA\n"
    "2026-12-03 10:00\t100\t0\t0\t0\t12\t200\t1\t31.4\n"
    "2026-12-03 10:00\t100\t0\t0\t0\t-15\t150\t2\t6.3\n"
    "2026-12-04 10:00\t100\t0\t0\t0\t12.1\t200.4\ta\t62.84\n"
    "2026-12-04 10:00\t100\t0\t0\t0\t-15\t150.3\tb\t6.3\n"
    "2026-12-05 10:00\t100\t0\t0\t0\t12\t200.9\tx\t47.1\n";

TEST_F(SeriesCommandsTest, TrackRowsAndSummaries) {
  const TRun rows = RunWith(heliopos::cli::RunTrack, {"-"}, kThreeDays);
  EXPECT_EQ(rows.status, kExitSuccess) << rows.err;
  EXPECT_EQ(rows.out,
            "time\tgroup\ttrack\tpassage\tb\tl\tCMD\tLL\tarea\tclass\tnoaa\n"
            "2026-12-03 10:00\t1\t2026-12-03 N1\t1\t12.00\t200.00\t0.00\t0.0\t500\t\t\n"
            "2026-12-03 10:00\t2\t2026-12-03 S1\t1\t-15.00\t150.00\t0.00\t0.0\t100\t\t\n"
            "2026-12-04 10:00\ta\t2026-12-03 N1\t1\t12.10\t200.40\t0.00\t0.0\t1000\t\t\n"
            "2026-12-04 10:00\tb\t2026-12-03 S1\t1\t-15.00\t150.30\t0.00\t0.0\t100\t\t\n"
            "2026-12-05 10:00\tx\t2026-12-03 N1\t1\t12.00\t200.90\t0.00\t0.0\t750\t\t\n");
  const TRun summary = RunWith(heliopos::cli::RunTrack, {"--summary", "-"}, kThreeDays);
  EXPECT_EQ(summary.status, kExitSuccess) << summary.err;
  // At the central meridian on every morning: the passage is the middle of them.
  EXPECT_EQ(summary.out,
            "track\tfirst\tlast\tcmp\tarea\tclass\tdays\tpassages\tnoaa\n"
            "2026-12-03 S1\t2026-12-03 10:00\t2026-12-04 10:00\t2026-12-03 22:00\t100\t\t2\t1\t\n"
            "2026-12-03 N1\t2026-12-03 10:00\t2026-12-05 10:00\t2026-12-04 10:00\t1000\t\t3\t1\t\n");
}

// Four mornings of four groups at the disc centre (b0 and L0 given): on the third every
// group lies 10 deg east of where the law carries it, as a time written 18 hours early
// gives: the observation is named, and its groups still continue their tracks.
TEST_F(SeriesCommandsTest, AnObservationDisplacedByOneShiftIsNamedAndStillLinked) {
  std::string table = "time\tR\tVz\tQ\tP\tb0\tL0\tgroup\tA\n";
  const double latitudes[] = {10, -12, 15, -8};
  const double longitudes[] = {200, 215, 230, 245};
  const char* days[] = {"2026-12-03 10:00", "2026-12-04 10:00", "2026-12-05 10:00",
                        "2026-12-06 10:00"};
  for (int day = 0; day < 4; ++day) {
    for (int g = 0; g < 4; ++g) {
      const double l = longitudes[g] + 0.35 * day + (day == 2 ? 10.0 : 0.0);
      table += std::string(days[day]) + "\t100\t0\t0\t0\t" + std::to_string(latitudes[g]) +
               '\t' + std::to_string(l) + '\t' + std::to_string(g + 1) + "\t10\n";
    }
  }
  const TRun run = RunWith(heliopos::cli::RunTrack, {"-"}, table);
  EXPECT_EQ(run.status, kExitSuccess) << run.err;
  EXPECT_EQ(run.err,
            "heliopos-cli: warning: the observation of 2026-12-05 10:00: its 4 groups lie 9.9 "
            "deg east of their tracks in longitude, all by the same amount; its time is probably "
            "wrong. Its groups were linked by their places relative to one another.\n");
  // Four tracks, each over the four mornings.
  const TRun summary = RunWith(heliopos::cli::RunTrack, {"--summary", "-"}, table);
  EXPECT_EQ(summary.status, kExitSuccess) << summary.err;
  std::size_t tracks = 0, fourMornings = 0;
  for (std::size_t at = summary.out.find('\n'); at + 1 < summary.out.size();
       at = summary.out.find('\n', at + 1)) {
    ++tracks;
    const std::string line = summary.out.substr(at + 1, summary.out.find('\n', at + 1) - at - 1);
    fourMornings += line.find("\t2026-12-03 10:00\t2026-12-06 10:00\t") != std::string::npos;
  }
  EXPECT_EQ(tracks, 4u) << summary.out;
  EXPECT_EQ(fourMornings, 4u) << summary.out;
}

TEST_F(SeriesCommandsTest, UsageAndTooLittleToFit) {
  const std::vector<TFailureCase> cases = {
      {"track without files", heliopos::cli::RunTrack, {}, "", kExitUsage, "usage: heliopos-cli track"},
      {"rotation with four terms", heliopos::cli::RunRotation, {"--terms", "4", "-"}, kThreeDays,
       kExitUsage, "heliopos-cli: --terms: '4' is not 2 or 3."},
      {"synoptic without an output", heliopos::cli::RunSynoptic, {"-"}, kThreeDays, kExitUsage,
       "usage: heliopos-cli synoptic"},
      {"synoptic of rotation zero", heliopos::cli::RunSynoptic, {"--rotation", "0", "-o", "x.svg", "-"},
       kThreeDays, kExitUsage, "heliopos-cli: --rotation: '0' is not a Carrington rotation number"},
  };
  for (const TFailureCase& c : cases) {
    const TRun run = RunWith(c.command, c.args, c.input);
    EXPECT_EQ(run.status, c.status) << c.what;
    EXPECT_EQ(run.err.rfind(c.err, 0), 0u) << c.what << ": " << run.err;
  }
  const TRun few = RunWith(heliopos::cli::RunRotation, {"-"}, kThreeDays);
  EXPECT_EQ(few.status, kExitSomeFailed);
  EXPECT_NE(few.out.find("no fit: too few tracks for the law: 1 with three places"),
            std::string::npos)
      << few.out;
  EXPECT_NE(few.out.find("Newton & Nunn 1951 (recurrent spots)\t14.377\t-2.77\t0.00\n"),
            std::string::npos);
  EXPECT_NE(few.out.find("Snodgrass & Ulrich 1990 (Doppler features)\t14.710\t-2.39\t-1.78\n"),
            std::string::npos);
}

// The synthetic season written out as an observer's folder of daily tables.
class TSeasonFolder {
 public:
  TSeasonFolder()
      : folder_(std::filesystem::temp_directory_path() /
                ("heliopos-season-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    for (const auto& day : heliopos::testing_support::MakeSeason().days) {
      names_.push_back((folder_ / (day.time.substr(0, 10) + ".tsv")).string());
      std::ofstream file(names_.back(), std::ios::binary);
      file << day.table;
    }
  }
  ~TSeasonFolder() { std::filesystem::remove_all(folder_); }
  std::string Path(const std::string& name) const { return (folder_ / name).string(); }
  // The options, then every day's file.
  std::vector<std::string_view> Args(std::vector<std::string_view> options) const {
    for (const std::string& name : names_) options.push_back(name);
    return options;
  }
  std::size_t Days() const { return names_.size(); }

 private:
  std::filesystem::path folder_;
  std::vector<std::string> names_;
};

TEST_F(SeriesCommandsTest, TheSeasonsRotationAndChartFromItsFiles) {
  const TSeasonFolder season;
  const std::string plot = season.Path("rotation.svg");
  const std::string chart = season.Path("chart.svg");
  const TRun rotation = RunWith(heliopos::cli::RunRotation, season.Args({"--plot", plot}));
  EXPECT_EQ(rotation.status, kExitSuccess) << rotation.err;
  EXPECT_EQ(rotation.out.rfind("sidereal rotation, omega(b) = A + B sin^2 b, degrees a day\nA\t14.", 0), 0u)
      << rotation.out;
  EXPECT_NE(rotation.out.find("\nB\t-"), std::string::npos);
  EXPECT_NE(rotation.out.find("\ndays used\t" + std::to_string(season.Days()) + "\n"),
            std::string::npos);
  const std::string plotText = ReadFile(plot);
  EXPECT_NE(plotText.find("class=\"fit\""), std::string::npos);
  EXPECT_NE(plotText.find("Snodgrass &amp; Ulrich 1990"), std::string::npos);

  const TRun synoptic = RunWith(heliopos::cli::RunSynoptic, season.Args({"-o", chart}));
  EXPECT_EQ(synoptic.status, kExitSuccess) << synoptic.err;
  const std::string chartText = ReadFile(chart);
  EXPECT_EQ(chartText.rfind("<?xml", 0), 0u);
  EXPECT_NE(chartText.find("<circle class=\"group\""), std::string::npos);
  EXPECT_NE(chartText.find("class=\"unobserved\""), std::string::npos);
}

// The season's tables and chart as the Linux build wrote them into tests/data/series
// (heliopos-cli on the folder build/bin/synthetic_season writes): the Windows build
// runs the same test, so both give every digit alike.
TEST_F(SeriesCommandsTest, TheSeasonsTablesAreTheSameOnEveryPlatform) {
  const TSeasonFolder season;
  const std::string chart = season.Path("chart.svg");
  const struct {
    const char* what;
    TCommand command;
    std::vector<std::string_view> options;
    const char* expected;
  } cases[] = {
      {"track rows", heliopos::cli::RunTrack, {}, "series/season-track.tsv"},
      {"track summary", heliopos::cli::RunTrack, {"--summary"}, "series/season-track-summary.tsv"},
      {"rotation, two terms", heliopos::cli::RunRotation, {}, "series/season-rotation.txt"},
      {"rotation, three terms", heliopos::cli::RunRotation, {"--terms", "3"},
       "series/season-rotation-3.txt"},
  };
  for (const auto& c : cases) {
    const TRun run = RunWith(c.command, season.Args(c.options));
    EXPECT_EQ(run.status, kExitSuccess) << c.what << ": " << run.err;
    EXPECT_EQ(run.out, ReadFile(DataPath(c.expected))) << c.what;
  }
  const TRun synoptic = RunWith(heliopos::cli::RunSynoptic, season.Args({"-o", chart}));
  EXPECT_EQ(synoptic.status, kExitSuccess) << synoptic.err;
  EXPECT_EQ(ReadFile(chart), ReadFile(DataPath("series/season-synoptic.svg")));
}

}  // namespace
