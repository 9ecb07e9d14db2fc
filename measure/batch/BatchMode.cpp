#include "measure/batch/BatchMode.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <numbers>
#include <optional>
#include <thread>

#include "computation/NumberText.h"
#include "files/FilePlatform.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/image/HeaderPlacement.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/core/photo/FoundSpots.h"
#include "measure/qt/SolarImage.h"
#include "observing/disc/LimbDetection.h"
#include "observing/photo/SpotFinder.h"
#include "observing/sun/InstantText.h"
#include "observing/sun/SolarEphemeris.h"

namespace heliopos::measure {

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInputOutput = 3;

constexpr const char* kBatchUsage =
    "usage: heliopos-measure --detect IMAGE... [--time TIME] [--north DEG] [--mirrored] [-o FOLDER]\n"
    "       heliopos-measure --table MEASUREMENT.tsv\n";

struct TDetectRequest {
  std::vector<std::string> images;
  std::optional<std::string> time;
  std::optional<double> north;
  bool mirrored = false;
  std::string folder;  // empty: each measurement beside its image
};

// What one image gave: its lines for standard output, or why it could not be measured.
struct TImageResult {
  std::string text;
  std::string error;
  bool ioError = false;
};

std::string Fixed(double value, int decimals) { return FixedNumberText(value, decimals); }

// A name as one field: tabs and line ends become spaces.
std::string Field(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

std::string BaseName(const std::string& path) {
  std::string name = path.substr(path.find_last_of('/') == std::string::npos ? 0 : path.find_last_of('/') + 1);
  for (const char* suffix : {".fits.gz", ".fts.gz", ".fit.gz"}) {
    const std::string s = suffix;
    if (name.size() > s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0) {
      return name.substr(0, name.size() - s.size());
    }
  }
  const std::size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

TImageResult MeasureImage(const TDetectRequest& request, const std::string& path) {
  TImageResult result;
  TSolarImage image;
  try {
    image = TSolarImage::LoadBytes(path);
  } catch (const Exception& error) {
    result.error = error.Message();
    result.ioError = true;
    return result;
  }
  TMeasurement m;
  m.imageFile = platform::AbsolutePath(path);
  // The window's reduction (the Sun seen from far away), so that the window shows the
  // same numbers; the observer may switch the measurement to the exact one there.

  // The moment.
  std::string timeFrom;
  if (request.time) {
    m.timeText = *request.time;
    timeFrom = "--time";
  } else if (!image.Time().text.empty() && !image.Time().needsUtcOffset) {
    m.timeText = image.Time().text;
    timeFrom = "header";
  } else {
    result.error = "cannot measure '" + path + "': " +
                   (image.Time().warning.empty() ? std::string("the image holds no time")
                                                 : image.Time().warning) +
                   "; give --time";
    return result;
  }
  try {
    (void)m.Angles();
  } catch (const Exception& error) {
    result.error = "cannot measure '" + path + "': " + error.Message();
    return result;
  }

  // The disc, north and the observer's angles from the header, what it lacks from the
  // command line or found on the image.
  m.mirrored = request.mirrored;
  TSolarImageHeader header = image.Header();
  if (request.north) header.solarNorthAngle.reset();
  const THeaderPlacement placed = PlaceFromHeader(header, m);
  const std::vector<float> luminance = image.Luminance();
  TDiscCircle disc;
  std::string discFrom = "header";
  if (placed.disc) {
    disc = {*header.centreX, *header.centreY, *header.radius};
  } else {
    TGrayImage gray{static_cast<std::size_t>(image.Width()), static_cast<std::size_t>(image.Height())};
    gray.floatSamples = luminance.data();
    try {
      const TCircle found = FindDisc(gray).fit.circle;
      // The detection puts pixel centres on whole numbers, the picture on half pixels.
      disc = {found.centreX + 0.5, found.centreY + 0.5, found.radius};
      discFrom = "Find disc";
    } catch (const Exception& error) {
      result.error = "cannot measure '" + path + "': " + error.Message();
      return result;
    }
    // The found disc as a trace of limb points on its circle.
    for (int k = 0; k < 180; ++k) {
      const double a = 2.0 * std::numbers::pi * k / 180.0;
      m.limbPoints.push_back({disc.centreX + disc.radius * std::cos(a), disc.centreY + disc.radius * std::sin(a)});
    }
    m.foundLimbPoints = m.limbPoints.size();
  }
  std::string northFrom = placed.north ? "header" : "north up assumed";
  if (request.north) {
    m.typedNorthAngle = *request.north;
    m.orientationSource = TOrientationSource::TypedAngle;
    northFrom = "--north";
  }
  const std::string anglesFrom = placed.observerAngles ? "header (spacecraft)" : "Earth ephemeris";

  const TPhotoImage photo{static_cast<std::size_t>(image.Width()), static_cast<std::size_t>(image.Height()),
                          luminance.data()};
  const TSpotSearch search = FindSpots(photo, disc);
  // The found spots with their areas on the image, so that the saved table's A column and
  // the window show them as they show spots found there.
  std::vector<TSpot> found = SpotsFromSearch(search);
  for (std::size_t k = 0; k < found.size(); ++k) {
    found[k].name = std::to_string(k + 1);
    m.spots.push_back(std::move(found[k]));
  }
  const std::vector<TSpotResult> results = m.Results();

  std::string& text = result.text;
  text += "disc\t" + Field(path) + "\t" + Fixed(disc.centreX, 2) + "\t" + Fixed(disc.centreY, 2) + "\t" +
          Fixed(disc.radius, 2) + "\t" + Fixed(m.typedNorthAngle, 2) + "\tdisc: " + discFrom + "; north: " + northFrom +
          "; time: " + timeFrom + " " + m.timeText + "; B0 L0: " + anglesFrom + "\n";
  for (std::size_t k = 0; k < search.spots.size(); ++k) {
    const TFoundSpot& s = search.spots[k];
    const TSpotResult& r = results[k];
    text += std::to_string(k + 1) + "\t" + Fixed(s.x, 2) + "\t" + Fixed(s.y, 2) + "\t" + Fixed(disc.radius, 2) + "\t";
    if (r.ok) {
      text += Fixed(r.Vz, 2) + "\t" + Fixed(r.Q, 2) + "\t" + Fixed(r.b, 2) + "\t" + Fixed(r.l, 2) + "\t" +
              Fixed(r.CMD, 2) + "\t";
    } else {
      text += "\t\t\t\t\t";
    }
    text += Fixed(s.areaMsh, 1) + "\t" + Fixed(s.umbraAreaMsh, 1) + "\t" + (r.ok ? "" : Field(r.error)) + "\n";
  }

  // The measurement the window opens.
  const std::string folder = request.folder.empty() ? FolderOf(m.imageFile) : request.folder;
  const std::string table = JoinPath(folder, BaseName(path) + ".tsv");
  try {
    TSessionState session;
    session.measurement = m;
    SaveSession(table, session);
  } catch (const Exception& error) {
    result.error = error.Message();
    result.ioError = true;
  }
  return result;
}

int RunDetect(const TDetectRequest& request, std::FILE* out, std::FILE* err) {
  std::vector<TImageResult> results(request.images.size());
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::mutex progressLock;
  const bool progress = ::isatty(::fileno(err)) != 0;
  // Both cores, one image each at a time.
  const auto worker = [&] {
    for (std::size_t k = next++; k < request.images.size(); k = next++) {
      results[k] = MeasureImage(request, request.images[k]);
      const std::size_t finished = ++done;
      if (progress) {
        std::lock_guard<std::mutex> lock(progressLock);
        std::fprintf(err, "\r%zu of %zu images measured", finished, request.images.size());
        std::fflush(err);
      }
    }
  };
  const std::size_t workers = std::min<std::size_t>(2, request.images.size());
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < workers; ++k) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
  if (progress) std::fputs("\n", err);

  int status = kExitSuccess;
  std::fputs("name\tx\ty\tR\tVz\tQ\tb\tl\tCMD\tarea\tumbra\terror\n", out);
  for (const TImageResult& r : results) {
    std::fputs(r.text.c_str(), out);
    if (!r.error.empty()) {
      std::fprintf(err, "heliopos-measure: %s\n", WithFullStop(r.error).c_str());
      status = std::max(status, r.ioError ? kExitInputOutput : kExitSomeFailed);
    }
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "heliopos-measure: cannot write the output\n");
    return kExitInputOutput;
  }
  return status;
}

int RunTable(const std::string& file, std::FILE* out, std::FILE* err) {
  TSessionState session;
  try {
    session = OpenSession(file).state;
  } catch (const Exception& error) {
    std::fprintf(err, "heliopos-measure: %s\n", WithFullStop(error.Message()).c_str());
    return kExitInputOutput;
  }
  const TMeasurement& m = session.measurement;
  const std::vector<TSpotResult> results = m.Results();
  std::fputs("name\tx\ty\tr/R\tQ\tb\tl\tCMD\tsigma_b\tsigma_l\tarea\n", out);
  int status = kExitSuccess;
  for (std::size_t k = 0; k < m.spots.size(); ++k) {
    const TSpot& spot = m.spots[k];
    const TSpotResult& r = results[k];
    std::string row = Field(spot.name) + "\t" + Fixed(spot.position.x, 2) + "\t" + Fixed(spot.position.y, 2) + "\t";
    if (r.ok) {
      row += Fixed(r.rho, 4) + "\t" + Fixed(r.Q, 2) + "\t" + Fixed(r.b, 2) + "\t" + Fixed(r.l, 2) + "\t" +
             Fixed(r.CMD, 2) + "\t" + Fixed(r.sigmaB, 2) + "\t" + Fixed(r.sigmaL, 2) + "\t";
    } else {
      row += "\t\t\t\t\t\t\t";
      status = kExitSomeFailed;
    }
    if (r.areaMsh) row += Fixed(*r.areaMsh, 0);
    row += "\n";
    std::fputs(row.c_str(), out);
  }
  if (std::fflush(out) != 0 || std::ferror(out)) {
    std::fprintf(err, "heliopos-measure: cannot write the output\n");
    return kExitInputOutput;
  }
  return status;
}

}  // namespace

bool IsBatchCommand(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "--detect" || args[0] == "--table");
}

int RunBatchCommand(const std::vector<std::string>& args, std::FILE* out, std::FILE* err) {
  const auto usage = [err](const std::string& message) {
    std::fprintf(err, "heliopos-measure: %s\n%s", message.c_str(), kBatchUsage);
    return kExitUsage;
  };
  if (!args.empty() && args[0] == "--table") {
    if (args.size() != 2) return usage("--table needs one measurement file");
    return RunTable(args[1], out, err);
  }
  if (args.empty() || args[0] != "--detect") return usage("--detect or --table comes first");
  TDetectRequest request;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&](const char* option) -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      (void)option;
      return args[++i];
    };
    if (arg == "--time") {
      request.time = value("--time");
      if (!request.time) return usage("--time needs a time");
    } else if (arg == "--north") {
      const auto text = value("--north");
      if (!text) return usage("--north needs an angle in degrees");
      try {
        request.north = TextToNumber(*text);
      } catch (const Exception&) {
        return usage("'" + *text + "' is not an angle in degrees");
      }
    } else if (arg == "--mirrored") {
      request.mirrored = true;
    } else if (arg == "-o" || arg == "--output") {
      const auto folder = value("-o");
      if (!folder) return usage("-o needs a folder");
      request.folder = *folder;
    } else if (arg.starts_with("-") && arg != "-") {
      return usage("unknown option '" + arg + "'");
    } else {
      request.images.push_back(arg);
    }
  }
  if (request.images.empty()) return usage("--detect needs at least one image");
  if (request.time) {
    try {
      (void)ParseInstant(*request.time);
    } catch (const Exception& error) {
      return usage(error.Message());
    }
  }
  return RunDetect(request, out, err);
}

}  // namespace heliopos::measure
