#include "measure/batch/BatchMode.h"

#include "measure/core/session/ChosenSite.h"

#include <unistd.h>  // isatty, on Windows too (mingw-w64)

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "computation/NumberText.h"
#include "files/FilePlatform.h"
#include "files/SafeFile.h"
#include "measure/batch/ImageDetection.h"
#include "measure/core/image/FlattenImage.h"
#include "measure/core/image/DriftPair.h"
#include "measure/core/image/FlattenedFile.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/image/FitsImage.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/core/session/Solution.h"
#include "observing/sun/ObservationTime.h"

namespace heliopos::measure {

namespace {

constexpr int kExitSuccess = 0;
constexpr int kExitSomeFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitInputOutput = 3;

// What one image gave: its lines for standard output, or why it could not be measured.
struct TImageResult {
  std::string text;
  std::string error;
  bool ioError = false;
  std::vector<std::string> warnings;  // measured, with something the observer should know
};

std::string Fixed(double value, int decimals) { return FixedNumberText(value, decimals); }

std::string Field(std::string text) { return OneField(std::move(text)); }

// The measurement's table for an image: beside it, or in the -o folder.
std::string TableFor(const TDetectRequest& request, const std::string& path) { return DetectionTablePath(request, path); }

// Two images whose measurements would take one name (a/x.fits and b/x.fits into one -o
// folder, x.fits and x.jp2 side by side): the second would replace the first without a
// word. Windows names are alike in any case.
std::string SharedTableName(const TDetectRequest& request) {
  std::map<std::string, std::string> imageOfTable;
  for (const std::string& path : request.images) {
    std::string key = platform::AbsolutePath(TableFor(request, path));
    if (platform::BackslashSeparates()) {
      for (char& c : key) c = c == '/' ? '\\' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    const auto [found, isNew] = imageOfTable.try_emplace(key, path);
    if (!isNew) {
      return QuotedText(found->second) + " and " + QuotedText(path) + " would both be saved as " +
             QuotedText(TableFor(request, path)) + ": measure them into different folders (-o)";
    }
  }
  return {};
}

// North from the drift between the image and --drift-from's.
TDriftNorth DriftNorthOf(const TDetectRequest& request, const TPixelImage& image, const std::string& path,
                         const TImageReader& read) {
  return DriftNorthBetween(image, request.time.value_or(std::string()), path, read(*request.driftFrom),
                           *request.driftFrom, request.mirrored);
}

TImageResult MeasureImage(const TDetectRequest& request, const TImageReader& read, const std::string& path) {
  TImageResult result;
  TPixelImage image;
  try {
    image = read(path);
  } catch (const Exception& error) {
    result.error = error.Message();
    result.ioError = true;
    return result;
  }
  TImageDetection detection;
  try {
    if (request.driftFrom) {
      const TDriftNorth drift = DriftNorthOf(request, image, path, read);
      TDetectRequest fromDrift = request;
      fromDrift.north = drift.northAngle;
      detection = DetectOnImage(fromDrift, image, path);
      detection.northFrom = "drift from " + QuotedText(*request.driftFrom) + " (" + Fixed(drift.seconds, 1) +
                            " s, " + Fixed(drift.measuredArcsec, 0) + "\" drifted, " +
                            Fixed(drift.expectedArcsec, 0) + "\" expected)";
      if (!drift.warning.empty()) detection.warnings.push_back("'" + path + "': " + drift.warning);
    } else {
      detection = DetectOnImage(request, image, path);
    }
  } catch (const Exception& error) {
    const std::string message = error.Message();
    result.error = message.starts_with("cannot measure") ? message : "cannot measure '" + path + "': " + message;
    return result;
  }
  detection.measurement.imageFile = platform::AbsolutePath(path);
  result.text = DetectionRows(detection, path);
  result.warnings = detection.warnings;
  // The measurement the window opens.
  try {
    SaveDetection(detection, TableFor(request, path));
  } catch (const Exception& error) {
    result.error = error.Message();
    result.ioError = true;
  }
  return result;
}

int RunDetect(const TDetectRequest& request, const TImageReader& read, TBatchOutput& output) {
  if (const std::string shared = SharedTableName(request); !shared.empty()) {
    output.Message("heliopos-measure: " + WithFullStop(shared) + "\n");
    return kExitUsage;
  }
  std::vector<TImageResult> results(request.images.size());
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> done{0};
  std::mutex progressLock;
  const bool progress = output.ShowsProgress();
  // Both cores, one image each at a time.
  const auto worker = [&] {
    for (std::size_t k = next++; k < request.images.size(); k = next++) {
      results[k] = MeasureImage(request, read, request.images[k]);
      const std::size_t finished = ++done;
      if (progress) {
        std::lock_guard<std::mutex> lock(progressLock);
        output.Message("\r" + std::to_string(finished) + " of " + std::to_string(request.images.size()) +
                       " images measured");
      }
    }
  };
  const std::size_t workers = std::min<std::size_t>(2, request.images.size());
  // The cores no image takes decompress the tiles of those measured.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  SetDecodeThreads(std::max<unsigned>(1, cores / static_cast<unsigned>(std::max<std::size_t>(1, workers))));
  std::vector<std::thread> threads;
  for (std::size_t k = 1; k < workers; ++k) threads.emplace_back(worker);
  worker();
  for (std::thread& t : threads) t.join();
  if (progress) output.Message("\n");

  int status = kExitSuccess;
  bool written = output.Write("name\tx\ty\tR\tVz\tQ\tb\tl\tCMD\tarea\tarea_msd\tumbra\tumbra_msd\terror\n");
  for (const TImageResult& r : results) {
    written = output.Write(r.text) && written;
    for (const std::string& warning : r.warnings) output.Message("heliopos-measure: warning: " + WithFullStop(warning) + "\n");
    if (!r.error.empty()) {
      output.Message("heliopos-measure: " + WithFullStop(r.error) + "\n");
      status = std::max(status, r.ioError ? kExitInputOutput : kExitSomeFailed);
    }
  }
  if (!written) {
    const std::string reason = output.WriteProblem();
    output.Message("heliopos-measure: cannot write to standard output" + (reason.empty() ? "" : ": " + reason) + "\n");
    return kExitInputOutput;
  }
  return status;
}

// The image divided by its limb darkening: the disc and the profile printed, the file
// written as FITS (from a FITS or JPEG 2000 image) or as a 16-bit PNG (a photograph).
int RunFlatten(const std::string& path, const std::string& out, const TImageReader& read, TBatchOutput& output) {
  TPixelImage image;
  try {
    image = read(path);
  } catch (const Exception& error) {
    output.Message("heliopos-measure: " + WithFullStop(error.Message()) + "\n");
    return kExitInputOutput;
  }
  TFlattenedImage flat;
  try {
    flat = FlattenImage(image);
  } catch (const Exception& error) {
    output.Message("heliopos-measure: cannot flatten " + QuotedExcerpt(path) + ": " + WithFullStop(error.Message()) + "\n");
    return kExitSomeFailed;
  }
  const std::string profile = ProfileText(flat.profile);
  try {
    if (image.Kind() == TImageKind::Photograph) {
      WriteFileSafely(out, GreyPng16Bytes(image.Width(), image.Height(), flat.values));
    } else {
      std::vector<std::string> records = image.headerRecords;
      if (records.empty()) {
        // A JPEG 2000 file's header, from its cards.
        for (const THeaderCard& card : image.cards) records.push_back((card.keyword + "        ").substr(0, 8) + "= " + card.value);
      }
      const std::string history = "heliopos-measure --flatten: divided by the quiet Sun's limb darkening " + profile +
                                  " times I(1) = " + Fixed(flat.profile.centreIntensity, 4) + ", fitted on the disc at " +
                                  Fixed(flat.disc.centreX, 2) + ", " + Fixed(flat.disc.centreY, 2) + " px, radius " +
                                  Fixed(flat.disc.radius, 2) + " px (" + flat.discFrom + "); NaN outside the disc";
      WriteFileSafely(out, FlattenedFitsBytes(records, image.Width(), image.Height(), flat.values, history));
    }
  } catch (const Exception& error) {
    output.Message("heliopos-measure: " + WithFullStop(error.Message()) + "\n");
    return kExitInputOutput;
  }
  const bool written = output.Write("disc\t" + Fixed(flat.disc.centreX, 2) + "\t" + Fixed(flat.disc.centreY, 2) + "\t" +
                                    Fixed(flat.disc.radius, 2) + "\t" + flat.discFrom + "\n" + "limb darkening\t" +
                                    profile + "\tI(1) = " + Fixed(flat.profile.centreIntensity, 4) + "\n");
  return written ? kExitSuccess : kExitInputOutput;
}

int RunTable(const std::string& file, TBatchOutput& output) {
  TSessionState session;
  try {
    session = OpenSession(file).state;
  } catch (const Exception& error) {
    output.Message("heliopos-measure: " + WithFullStop(error.Message()) + "\n");
    return kExitInputOutput;
  }
  const TMeasurement& m = session.measurement;
  const TSolution solution = SolveMeasurement(m);
  const std::vector<TSpotResult>& results = solution.results;
  bool written = output.Write("name\tx\ty\tr/R\tQ\tb\tl\tCMD\tsigma_b\tsigma_l\tarea\tarea_msd\n");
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
    row += "\t";
    if (r.areaMsd) row += Fixed(*r.areaMsd, 0);
    row += "\n";
    written = output.Write(row) && written;
  }
  if (!written) {
    const std::string reason = output.WriteProblem();
    output.Message("heliopos-measure: cannot write to standard output" + (reason.empty() ? "" : ": " + reason) + "\n");
    return kExitInputOutput;
  }
  return status;
}

}  // namespace

bool TStdioBatchOutput::Write(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), out_) == text.size() && std::fflush(out_) == 0 && !std::ferror(out_)) {
    return true;
  }
  problem_ = std::strerror(errno != 0 ? errno : EIO);
  return false;
}

void TStdioBatchOutput::Message(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), err_);
  std::fflush(err_);
}

bool TStdioBatchOutput::ShowsProgress() const { return ::isatty(::fileno(err_)) != 0; }

int RunBatchCommand(const TBatchCommand& command, const TImageReader& read, TBatchOutput& output) {
  switch (command.action) {
    case TBatchCommand::TAction::Table: return RunTable(command.table, output);
    case TBatchCommand::TAction::Flatten: return RunFlatten(command.flatten, command.table, read, output);
    case TBatchCommand::TAction::Detect:
      if (command.detect.time) {
        // The window warns of a date without a time on its field; so does the batch.
        std::string warning;
        try {
          (void)ParseObservationTime(*command.detect.time, &warning);
        } catch (const Exception&) {
          // Refused already when the command was read.
        }
        if (!warning.empty()) {
          output.Message("heliopos-measure: --time " + QuotedExcerpt(*command.detect.time) + ": " +
                         WithFullStop(warning) + "\n");
        }
      }
      if (command.detect.altAzimuth && !command.detect.site) {
        // The profile's site stands in for --site; one that does not read is said once.
        TDetectRequest request = command.detect;
        const TProfileSite profile = DefaultProfileSite();
        request.profileSite = profile.site;
        if (!profile.problem.empty()) output.Message("heliopos-measure: warning: " + WithFullStop(profile.problem) + "\n");
        return RunDetect(request, read, output);
      }
      return RunDetect(command.detect, read, output);
    case TBatchCommand::TAction::Error: break;
  }
  output.Message("heliopos-measure: " + command.error + "\n" + kBatchUsage);
  return kExitUsage;
}

}  // namespace heliopos::measure
