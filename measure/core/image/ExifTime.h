#pragma once
// The camera's time (and GPS position) from a JPEG's EXIF block (APP1), read from the file's bytes by the
// image reader of every program, whatever decodes the photograph's pixels. Plain C++,
// every offset checked against the block.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace heliopos::measure {

struct TExifTime {
  std::string dateTime;  // DateTimeOriginal as written, "YYYY:MM:DD HH:MM:SS", or empty
  std::string zone;      // OffsetTimeOriginal ("+01:00"), or empty
  // Where the camera's GPS put it: degrees (north and east positive), metres above sea
  // level; none without the GPS tags.
  std::optional<double> gpsLatitude;
  std::optional<double> gpsLongitude;
  std::optional<double> gpsAltitude;
};

// Given:   the first bytes of a JPEG file (its APP1 lies within the first 64 KiB)
// Returned: the two texts, empty where the file has none or its block does not read;
//           the GPS position when its tags are there and read
TExifTime ReadExifTime(const std::vector<std::uint8_t>& jpeg);

}  // namespace heliopos::measure
