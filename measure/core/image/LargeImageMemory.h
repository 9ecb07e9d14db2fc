#pragma once
// Memory for large images (an 8000 x 8000 FITS is 256 MB of samples and as much again of
// picture). Fresh memory costs a page fault per 4 KB page at its first touch, and on a
// virtual machine those faults take most of the time of opening such an image. Blocks
// from here are aligned to 2 MB and, on Linux, offered to the kernel for transparent huge
// pages: one fault per 2 MB instead of 512.

#include <cstddef>
#include <cstdint>
#include <memory>

namespace heliopos::measure {

struct TLargeMemoryFree {
  void operator()(void* block) const;
};

// Uninitialised memory of at least `bytes`; raises std::bad_alloc when there is none.
// Freed with std::free (TLargeMemoryFree).
void* AllocateLargeMemory(std::size_t bytes);

// An uninitialised array of `count` floats in such memory.
using TSampleArray = std::unique_ptr<float[], TLargeMemoryFree>;
TSampleArray AllocateSamples(std::size_t count);

// An uninitialised array of `count` 32-bit pixels (0xAARRGGBB) in such memory.
using TPixelArray = std::unique_ptr<std::uint32_t[], TLargeMemoryFree>;
TPixelArray AllocatePixels(std::size_t count);

// An uninitialised array of `count` bytes in such memory.
using TByteArray = std::unique_ptr<std::uint8_t[], TLargeMemoryFree>;
TByteArray AllocateBytes(std::size_t count);

}  // namespace heliopos::measure
