// The time of each stage of heliopos-measure --detect on one image, the best of several
// rounds, with the load average: the file read and decoded, the display stretch's sorted
// sample (which the window takes and --detect does not), Find disc, the limb-darkening
// fit, the spots' threshold and labelling (FindSpots less the fit it makes first), the
// measurement (each spot reduced), and writing the table and its sidecar. Beside them,
// the whole of DetectOnImage as --detect runs it, and the same image's pixels decoded by
// CFITSIO's own fits_read_img from the same bytes (the floor for a compressed image).
//
//   detect_stages ROUNDS THREADS FILE...   THREADS: how many cores the decoder may take
//   (DecodeThreads); prints one table per file, milliseconds.

#include <fitsio.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "measure/batch/ImageDetection.h"
#include "measure/core/image/FileAccess.h"
#include "measure/core/image/FitsImage.h"
#include "measure/core/image/LargeImageMemory.h"
#include "measure/core/photo/FoundDisc.h"
#include "measure/core/session/Solution.h"
#include "observing/disc/LimbDetection.h"
#include "observing/photo/SpotFinder.h"

#ifndef _WIN32
#include <cstdlib>
#endif

namespace {

using namespace heliopos;
using namespace heliopos::measure;

double Best(int rounds, const std::function<void()>& run) {
  double best = 1e30;
  for (int k = 0; k < rounds; ++k) {
    const auto start = std::chrono::steady_clock::now();
    run();
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return best;
}

// CFITSIO alone: the first image of the bytes into one buffer of floats, as fits_read_img
// gives it (FITS row order), from a copy of the bytes as ReadFitsImage is given one.
void CfitsioReadImage(std::vector<std::uint8_t> bytes, float* out) {
  void* memory = bytes.data();
  std::size_t size = bytes.size();
  fitsfile* file = nullptr;
  int status = 0;
  fits_open_memfile(&file, "image.fits", READONLY, &memory, &size, 0, nullptr, &status);
  int naxis = 0;
  fits_get_img_dim(file, &naxis, &status);
  while (status == 0 && naxis < 2) {
    int type = 0;
    if (fits_movrel_hdu(file, 1, &type, &status) != 0) break;
    fits_get_img_dim(file, &naxis, &status);
  }
  long axes[2] = {0, 0};
  fits_get_img_size(file, 2, axes, &status);
  float blank = 0;
  int anyBlank = 0;
  fits_read_img(file, TFLOAT, 1, static_cast<LONGLONG>(axes[0]) * axes[1], &blank, out, &anyBlank, &status);
  fits_close_file(file, &status);
  if (status != 0) std::fprintf(stderr, "detect_stages: CFITSIO status %d\n", status);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: detect_stages ROUNDS THREADS FILE...\n");
    return 2;
  }
  const int rounds = std::max(1, std::atoi(argv[1]));
  SetDecodeThreads(static_cast<unsigned>(std::max(1, std::atoi(argv[2]))));
  double load[3] = {0, 0, 0};
#ifndef _WIN32
  getloadavg(load, 3);
#endif
  std::printf("best of %d rounds, decoder threads %s, load average %.1f at the start\n", rounds, argv[2], load[0]);
  const std::string folder = std::filesystem::temp_directory_path().string();
  for (int a = 3; a < argc; ++a) {
    const std::string path = argv[a];
    const std::uint64_t limit = ImageMemoryLimit();
    const std::vector<std::uint8_t> bytes = ReadRegularFile(path, limit);
    TPixelImage image;
    const double read = Best(rounds, [&] { image = ReadFitsImage(path, bytes, limit); });
    const double fileRead = Best(rounds, [&] { (void)ReadRegularFile(path, limit); });
    // A fresh buffer each time, as ReadFitsImage takes fresh samples.
    const double cfitsio = Best(rounds, [&] {
      TSampleArray buffer = AllocateSamples(image.PixelCount());
      CfitsioReadImage(bytes, buffer.get());
    });
    const double stretch = Best(rounds, [&] {
      TPixelImage copy = TPixelImage::FromValues(image.Width(), image.Height(),
                                                 std::vector<float>(image.Values(), image.Values() + image.PixelCount()));
      (void)copy.SortedSample();
    }) - Best(rounds, [&] {
      TPixelImage copy = TPixelImage::FromValues(image.Width(), image.Height(),
                                                 std::vector<float>(image.Values(), image.Values() + image.PixelCount()));
    });
    const TGrayImage gray{static_cast<std::size_t>(image.Width()), static_cast<std::size_t>(image.Height()),
                          image.Values()};
    TDiscDetection found;
    const double disc = Best(rounds, [&] { found = FindDisc(gray); });
    const TGivenDisc given = GivenDiscOf(found);
    const TDiscCircle circle{given.circle.centreX, given.circle.centreY, given.circle.radius};
    const TPhotoImage photo{gray.width, gray.height, image.Values()};
    const double limbFit = Best(rounds, [&] { (void)FitLimbDarkening(photo, circle); });
    const double spots = Best(rounds, [&] { (void)FindSpots(photo, circle); }) - limbFit;
    const TDetectRequest request;
    TImageDetection detection = DetectOnImage(request, image, path);
    const double whole = Best(rounds, [&] { detection = DetectOnImage(request, image, path); });
    const double measure = Best(rounds, [&] { (void)SolveMeasurement(detection.measurement); });
    detection.measurement.imageFile = path;
    const std::string table = folder + "/detect_stages.tsv";
    const double write = Best(rounds, [&] {
      (void)DetectionRows(detection, path);
      SaveDetection(detection, table);
    });
    std::filesystem::remove(table);
    std::filesystem::remove(folder + "/detect_stages.measure.json");
    std::printf("%s (%d x %d, %zu spots)\n", path.c_str(), image.Width(), image.Height(), detection.search.spots.size());
    std::printf("  %-44s %8.1f ms\n", "file read into memory", fileRead);
    std::printf("  %-44s %8.1f ms\n", "decode (ReadFitsImage from the bytes)", read);
    std::printf("  %-44s %8.1f ms\n", "  CFITSIO's fits_read_img, same bytes", cfitsio);
    std::printf("  %-44s %8.1f ms\n", "stretch's sorted sample (window only)", stretch);
    std::printf("  %-44s %8.1f ms\n", "Find disc", disc);
    std::printf("  %-44s %8.1f ms\n", "limb-darkening fit", limbFit);
    std::printf("  %-44s %8.1f ms\n", "spot threshold and labelling", spots);
    std::printf("  %-44s %8.1f ms\n", "measurement (spots reduced)", measure);
    std::printf("  %-44s %8.1f ms\n", "writing (rows, table, sidecar)", write);
    std::printf("  %-44s %8.1f ms\n", "DetectOnImage whole (disc to measurement)", whole);
  }
#ifndef _WIN32
  getloadavg(load, 3);
#endif
  std::printf("load average %.1f at the end\n", load[0]);
  return 0;
}
