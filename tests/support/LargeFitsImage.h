#pragma once
// The large FITS image the timings open: a bright limb-darkened disc on a faint textured
// sky, size x size pixels, BITPIX 16 with BZERO 32768 (CFITSIO's USHORT_IMG), with a
// DATE-OBS, as a 16-bit solar camera writes it. Written through CFITSIO.

#include <fitsio.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace heliopos::testing_support {

// Writes the image to path, replacing what is there; says on standard error when CFITSIO
// cannot write it.
inline void WriteLargeFits(const std::string& path, int size) {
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
  if (status != 0) std::fprintf(stderr, "cannot write %s (CFITSIO status %d)\n", path.c_str(), status);
}

}  // namespace heliopos::testing_support
