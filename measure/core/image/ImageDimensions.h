#pragma once
// Whether an image of the size a file declares can be read: its axes, the bytes the file
// holds for them, and the memory the program will spend on it. Checked before anything
// is allocated, so that a header claiming 65,535 x 65,535 pixels over 2,880 bytes of data
// is refused with its reason instead of exhausting memory.

#include <cstdint>
#include <span>
#include <string>

#include "computation/Errors.h"

namespace heliopos::measure {

// An image that cannot be read at the size it declares; the message says why, with the
// size ("the image is 60000 x 60000 pixels (14,400 MB as samples), more than the 4,096 MB
// this program can hold").
class EImageDimensions : public Exception {
public:
  explicit EImageDimensions(const std::string& message) : Exception(message) {}
};

struct TImagePlane {
  long width = 0;   // pixels
  long height = 0;
  bool moreThanOnePlane = false;  // a cube: axes beyond the second longer than 1
};

// Checks a FITS image's declared axes.
//
// Given:   axes  NAXIS1, NAXIS2, ... as the header gives them (NAXIS of them)
//          bytesPerSample  |BITPIX| / 8
//          dataBytes  the bytes the file holds from the start of the image's data
//          memoryLimitBytes  what the program may spend on the samples (4 bytes each)
// Returned: the first plane's size; only it is read. Axes beyond the second of length 1
//          (200 x 150 x 1 x 1) are degenerate and change nothing.
// Raises:  EImageDimensions when there are fewer than two axes, an axis is not positive,
//          a side exceeds 1,000,000 pixels or the plane 2^28 pixels, the first plane's data do not fit in the file,
//          or its samples exceed the memory limit.
TImagePlane CheckImageDimensions(std::span<const long long> axes, int bytesPerSample, std::uint64_t dataBytes,
                                 std::uint64_t memoryLimitBytes);

// Checks a decoded picture's size (a photograph, a JPEG 2000 image) before it is decoded.
// Given: width, height in pixels; bytesPerPixel of the decoded form; memoryLimitBytes.
// Raises EImageDimensions when either side is not positive, the picture has more than
// 2^28 pixels, or its decoded form exceeds the limit.
void CheckPictureSize(long long width, long long height, int bytesPerPixel, std::uint64_t memoryLimitBytes);

// "14,400 MB": a size in whole megabytes (2^20 bytes), rounded up, thousands grouped.
std::string MegabytesText(std::uint64_t bytes);

}  // namespace heliopos::measure
