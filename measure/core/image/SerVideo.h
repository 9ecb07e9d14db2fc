#pragma once
// SER videos, the planetary and solar cameras' format, read as one image: one frame, or
// the mean of all of them.
//
// The file, little-endian throughout its header: a 178-byte header
//     0  FileID              14 bytes, "LUCAM-RECORDER"
//    14  LuID                int32
//    18  ColorID             int32: 0 mono; 8-11 Bayer RGGB, GRBG, GBRG, BGGR; 16-19 Bayer
//                            CYYM, YCMY, YMCY, MYYC; 100 RGB; 101 BGR
//    22  LittleEndian        int32: byte order of 16-bit samples, 1 little-endian, 0 big
//    26  ImageWidth          int32
//    30  ImageHeight         int32
//    34  PixelDepthPerPlane  int32: 1-8 bits (one byte a sample) or 9-16 (two bytes)
//    38  FrameCount          int32
//    42  Observer, 82 Instrument, 122 Telescope   40 bytes each, text
//   162  DateTime            int64: local time of the start, .NET ticks
//   170  DateTime_UTC        int64: the same in UTC
// then the frames, row after row from the top, the three planes of a colour pixel side
// by side; then, optionally, one int64 UTC timestamp (.NET ticks) per frame.
// .NET ticks count 100 ns from 0001-01-01 0h of the proleptic Gregorian calendar.
//
// Reference: the SER format description, version 3 (Heiko Wilkens, Grischa Hahn, 2014).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "measure/core/image/PixelImage.h"

namespace heliopos::measure {

// True when the bytes begin as a SER file does ("LUCAM-RECORDER").
bool IsSerFile(const std::vector<std::uint8_t>& bytes);

struct TSerHeader {
  int colourId = 0;
  bool littleEndian = true;
  int width = 0;
  int height = 0;
  int bitsPerSample = 8;
  int frameCount = 0;
  int planes = 1;            // 3 for RGB and BGR
  std::string observer, instrument, telescope;
  std::int64_t startUtcTicks = 0;
  std::vector<std::int64_t> frameTicks;  // the trailer's, empty when the file has none
};

// The header and the trailer, checked against the file's size.
// Raises EImageLoadError with the reason: "not a SER file", "the SER header is cut short",
// "the SER file's ColorID 7 is none the format has", "... PixelDepthPerPlane 0 ...",
// "... ImageWidth ...", "the SER file holds 10 frames of 4096 x 4096 but is cut short
// after 3", ...
TSerHeader ReadSerHeader(const std::string& fileName, const std::vector<std::uint8_t>& bytes);

// The frame (0-based), or with none the mean of every frame, as values: grey samples as
// stored (a Bayer frame's raw samples; a colour pixel's grey (11 R + 16 G + 5 B) / 32),
// row 0 at the top. Its time: the frame's timestamp, for the mean the middle of the first
// and last ones; without timestamps the header's DateTime_UTC (its start). The header's
// text fields become cards (OBSERVER, INSTRUME, TELESCOP).
// Raises EImageLoadError (ReadSerHeader's reasons, a frame beyond FrameCount, the memory).
TPixelImage ReadSerImage(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                         std::optional<int> frame, std::uint64_t memoryLimit);

// The UTC time text of .NET ticks ("2026-12-16 10:00:00.123"), empty for ticks outside
// 1800-2200.
std::string TimeTextFromTicks(std::int64_t ticks);

}  // namespace heliopos::measure
