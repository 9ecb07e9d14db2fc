#pragma once
// The flattened disc written as a file: a FITS image stays FITS (32-bit floats, its
// header copied with a HISTORY line, blank pixels NaN), a photograph becomes a 16-bit
// grey PNG (the quiet Sun's 1 at kPngQuietSun, blank pixels 0). Both are formed in memory
// and written through the safe writer (files/SafeFile.h).

#include <cstdint>
#include <string>
#include <vector>

namespace heliopos::measure {

// The PNG's value for the quiet photosphere: 80 % of white, so that faculae up to 1.25
// keep their values.
inline constexpr double kPngQuietSun = 52428.0;

// A FITS file's bytes.
// Given:   records  the source header's records (80 characters each): all but its
//          structure (SIMPLE, BITPIX, NAXISn, EXTEND, XTENSION, PCOUNT, GCOUNT, the tile
//          compression's), its scaling (BSCALE, BZERO, BLANK), its checksums and END are
//          copied, each keyword once (the first; COMMENT and HISTORY all);
//          width, height; values  row 0 at the top, as the picture is shown (written
//          bottom row first, as FITS has it); history  the HISTORY text (cut into cards)
// Raises:  Exception with CFITSIO's reason when a record cannot be written.
std::string FlattenedFitsBytes(const std::vector<std::string>& records, int width, int height,
                               const std::vector<float>& values, const std::string& history);

// A 16-bit grey PNG's bytes (big-endian samples, zlib-compressed rows, no filter): each
// value times kPngQuietSun, rounded and held within 0..65535; NaN is 0.
std::string GreyPng16Bytes(int width, int height, const std::vector<float>& values);

}  // namespace heliopos::measure
