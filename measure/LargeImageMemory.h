#pragma once
// Memory for large images (an 8000 x 8000 FITS is 256 MB of samples and as much again of
// picture). Fresh memory costs a page fault per 4 KB page at its first touch, and on a
// virtual machine those faults take most of the time of opening such an image. Blocks
// from here are aligned to 2 MB and, on Linux, offered to the kernel for transparent huge
// pages: one fault per 2 MB instead of 512.

#include <QImage>

#include <cstddef>
#include <memory>

namespace heliopos::measure {

struct TLargeMemoryFree {
  void operator()(void* block) const;
};

// Uninitialised memory of at least `bytes`; raises std::bad_alloc when there is none.
void* AllocateLargeMemory(std::size_t bytes);

// An uninitialised array of `count` floats in such memory.
using TSampleArray = std::unique_ptr<float[], TLargeMemoryFree>;
TSampleArray AllocateSamples(std::size_t count);

// An uninitialised QImage whose pixels live in such memory (freed with the last copy).
QImage AllocateLargeImage(int width, int height, QImage::Format format);

}  // namespace heliopos::measure
