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
#include "tests/support/LargeFitsImage.h"

int main(int argc, char** argv) {
  using namespace heliopos::measure;
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string path = argc > 2 ? argv[2] : "fits_open.fits";
  if (!std::ifstream(path)) heliopos::testing_support::WriteLargeFits(path, 8000);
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
