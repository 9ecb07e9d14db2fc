#pragma once
// FITS images read through CFITSIO from the file's bytes in memory: plain, gzip-compressed
// (.fits.gz, .fts.gz) or tile-compressed, the first image of the file with its header's
// solar keywords.

#include <cstdint>
#include <string>
#include <vector>

#include "measure/core/image/PixelImage.h"

namespace heliopos::measure {

// Whether the bytes are a FITS file, or a gzip-compressed one ("SIMPLE  =" at the start,
// or the gzip signature under a name ending in .fits.gz, .fts.gz or .fit.gz).
bool IsFitsFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

// Reads the image.
//
// Given:   fileName  for the messages; bytes  the whole file; memoryLimit  bytes the
//          samples (4 a pixel) and a gzip file's unpacked form may take
// Returned: the first HDU holding an image of two or more axes (the primary one, or the
//          first image extension), its first plane as values (BSCALE, BZERO applied;
//          BLANK, NaN no data), row 0 at the top; the header's time and solar keywords.
// Raises:  EImageLoadError with the reason: no image, a size the file or the memory
//          cannot hold (checked before allocating), a gzip file that unpacks to more
//          than the limit, or CFITSIO's reason.
// Notes:   1. Axes beyond the second of length 1 are degenerate; a cube gives its first
//          plane and a warning.
//          2. A time in the header that cannot be read leaves the time empty with a
//          warning (TImageTime::warning).
TPixelImage ReadFitsImage(const std::string& fileName, std::vector<std::uint8_t> bytes, std::uint64_t memoryLimit);

// How many cores ReadFitsImage may decompress one tile-compressed image on, each its own
// band of tiles: 1 (the default) for a program that decodes an image on each core
// already, more where images are fewer than cores (--detect on one image). CFITSIO built
// without thread safety (the Windows build) decodes on one core whatever is set.
void SetDecodeThreads(unsigned threads);
unsigned DecodeThreads();

}  // namespace heliopos::measure
