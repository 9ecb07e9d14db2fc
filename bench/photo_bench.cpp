// Timings of the photograph tools for bench/photo_side_by_side.sh, which runs them beside
// the numpy/scipy and astropy scripts on the same files:
//   photo_bench make-photo FILE SIDE   a synthetic white-light photograph, float FITS
//   photo_bench make-fits16 FILE SIDE  a 16-bit FITS of a limb-darkened disc
//   photo_bench find-spots FILE        Find spots (the disc from the file's size), median
//   photo_bench open FILE              opening: read the FITS, stretch it to grey, median
// Each timing prints "<what> <seconds> s (median of N)".

#include <fitsio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "measure/core/image/DisplayStretch.h"
#include "measure/core/image/FileAccess.h"
#include "measure/core/image/FitsImage.h"
#include "observing/photo/SpotFinder.h"

namespace {

using heliopos::measure::ImageMemoryLimit;
using heliopos::measure::ReadFitsImage;
using heliopos::measure::ReadRegularFile;

constexpr int kRuns = 7;

template <typename TBody>
double Median(TBody body) {
  std::vector<double> seconds;
  for (int k = 0; k < kRuns; ++k) {
    const auto start = std::chrono::steady_clock::now();
    body();
    seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(seconds.begin(), seconds.end());
  return seconds[seconds.size() / 2];
}

// The disc every file here is made with: centred, 0.45 of the side in radius.
heliopos::TDiscCircle DiscOf(long side) {
  return {0.5 * static_cast<double>(side), 0.5 * static_cast<double>(side), 0.45 * static_cast<double>(side)};
}

int Write(const std::string& path, long side, bool spots, int bitpix) {
  const heliopos::TDiscCircle disc = DiscOf(side);
  std::mt19937 random(4096);
  std::normal_distribution<double> noise(0.0, 0.01);
  std::uniform_real_distribution<double> uniform(0.0, 1.0);
  struct TSpot {
    double x, y, r;
  };
  std::vector<TSpot> list;
  for (int k = 0; spots && k < 30; ++k) {
    const double rho = 0.85 * std::sqrt(uniform(random)), a = 6.2831853 * uniform(random);
    list.push_back({disc.centreX + disc.radius * rho * std::cos(a), disc.centreY + disc.radius * rho * std::sin(a),
                    3.0 + 25.0 * uniform(random) * static_cast<double>(side) / 4096.0});
  }
  std::vector<float> values(static_cast<std::size_t>(side * side));
  for (long j = 0; j < side; ++j) {
    for (long i = 0; i < side; ++i) {
      const double dx = (static_cast<double>(i) + 0.5 - disc.centreX) / disc.radius;
      const double dy = (static_cast<double>(j) + 0.5 - disc.centreY) / disc.radius;
      const double d2 = dx * dx + dy * dy;
      double v = 0.02;
      if (d2 < 1.0) {
        v = 1.0 - 0.6 * (1.0 - std::sqrt(1.0 - d2));
        for (const TSpot& s : list) {
          const double d = std::hypot(static_cast<double>(i) - s.x, static_cast<double>(j) - s.y);
          if (d < s.r) v *= d < 0.45 * s.r ? 0.3 : 0.75;
        }
      }
      values[static_cast<std::size_t>(j * side + i)] = static_cast<float>((v + noise(random)) * 30000.0);
    }
  }
  fitsfile* file = nullptr;
  int status = 0;
  long axes[2] = {side, side};
  fits_create_file(&file, ("!" + path).c_str(), &status);
  fits_create_img(file, bitpix, 2, axes, &status);
  if (bitpix == USHORT_IMG) {
    std::vector<unsigned short> words(values.size());
    std::transform(values.begin(), values.end(), words.begin(),
                   [](float v) { return static_cast<unsigned short>(std::clamp(v, 0.0f, 65535.0f)); });
    fits_write_img(file, TUSHORT, 1, static_cast<LONGLONG>(words.size()), words.data(), &status);
  } else {
    fits_write_img(file, TFLOAT, 1, static_cast<LONGLONG>(values.size()), values.data(), &status);
  }
  fits_close_file(file, &status);
  if (status != 0) {
    std::fprintf(stderr, "photo_bench: cannot write %s\n", path.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: photo_bench make-photo|make-fits16 FILE SIDE | find-spots FILE | open FILE\n");
    return 2;
  }
  const std::string what = argv[1], path = argv[2];
  if (what == "make-photo" && argc == 4) return Write(path, std::atol(argv[3]), true, FLOAT_IMG);
  if (what == "make-fits16" && argc == 4) return Write(path, std::atol(argv[3]), false, USHORT_IMG);
  if (what == "find-spots") {
    const auto image = ReadFitsImage(path, ReadRegularFile(path, ImageMemoryLimit()), ImageMemoryLimit());
    const heliopos::TPhotoImage photo{static_cast<std::size_t>(image.Width()), static_cast<std::size_t>(image.Height()),
                                      image.Values()};
    std::size_t found = 0;
    const double seconds = Median([&] { found = heliopos::FindSpots(photo, DiscOf(image.Width())).spots.size(); });
    std::printf("heliopos Find spots %dx%d: %.3f s (median of %d), %zu spots\n", image.Width(), image.Height(), seconds,
                kRuns, found);
    return 0;
  }
  if (what == "open") {
    int width = 0;
    const double seconds = Median([&] {
      const auto image = ReadFitsImage(path, ReadRegularFile(path, ImageMemoryLimit()), ImageMemoryLimit());
      std::vector<std::uint8_t> grey(image.PixelCount());
      heliopos::measure::StretchToGrey(image, {}, grey.data(), static_cast<std::size_t>(image.Width()));
      width = image.Width();
    });
    std::printf("heliopos open and stretch %dx%d: %.3f s (median of %d)\n", width, width, seconds, kRuns);
    return 0;
  }
  std::fprintf(stderr, "photo_bench: unknown command '%s'\n", what.c_str());
  return 2;
}
