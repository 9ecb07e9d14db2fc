// The time to open an 8000 x 8000 16-bit FITS image as heliopos-measure does, with the
// same core code on Linux and (cross-built) on Windows: the file read whole, decoded by
// CFITSIO, stretched into the grey picture. Run side by side by bench/fits-open.sh.
//
//   fits_open RUNS [FILE]   writes FILE (default fits_open.fits here) if missing, then
//                           prints "fits_open: median MS (MIN-MAX) over RUNS opens"

#include <fitsio.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "measure/core/image/DisplayStretch.h"
#include "measure/core/image/FileAccess.h"
#include "measure/core/image/FitsImage.h"

namespace {

// A bright disc on a faint textured sky, BITPIX 16 with BZERO 32768, as the Linux
// program's timing writes it.
void WriteLargeFits(const std::string& path, int size) {
  fitsfile* file = nullptr;
  int status = 0;
  fits_create_file(&file, ("!" + path).c_str(), &status);
  long axes[2] = {size, size};
  fits_create_img(file, USHORT_IMG, 2, axes, &status);
  char date[] = "2026-12-16T10:00:00";
  fits_update_key(file, TSTRING, "DATE-OBS", date, nullptr, &status);
  std::vector<unsigned short> row(static_cast<std::size_t>(size));
  const double c = size / 2.0, r = size * 0.45;
  for (int y = 0; y < size && status == 0; ++y) {
    for (int x = 0; x < size; ++x) {
      const double d2 = ((x - c) * (x - c) + (y - c) * (y - c)) / (r * r);
      row[static_cast<std::size_t>(x)] =
          static_cast<unsigned short>(d2 < 1 ? 20000 + 40000 * std::sqrt(1 - d2) : 300 + (x * 7 + y * 3) % 50);
    }
    fits_write_img(file, TUSHORT, static_cast<LONGLONG>(y) * size + 1, size, row.data(), &status);
  }
  fits_close_file(file, &status);
  if (status != 0) std::fprintf(stderr, "fits_open: cannot write %s (CFITSIO status %d)\n", path.c_str(), status);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace heliopos::measure;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string path = argc > 2 ? argv[2] : "fits_open.fits";
  if (!std::ifstream(path)) WriteLargeFits(path, 8000);
  std::vector<double> times;
  for (int k = 0; k < runs; ++k) {
    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t limit = ImageMemoryLimit();
    const TPixelImage image = ReadFitsImage(path, ReadRegularFile(path, limit), limit);
    std::vector<std::uint32_t> picture(image.PixelCount());
    StretchToGreyPixels(image, TDisplayStretch{}, picture.data(), static_cast<std::size_t>(image.Width()));
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  std::printf("fits_open: median %.0f ms (%.0f-%.0f) over %d opens of %s\n", times[times.size() / 2], times.front(),
              times.back(), runs, path.c_str());
  return 0;
}
