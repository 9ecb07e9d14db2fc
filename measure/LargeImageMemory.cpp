/*
 * Hands out 2 MB-aligned blocks, rounded up to whole 2 MB, and advises the Linux kernel to back
 * them with huge pages. Callers get them as raw memory, as float sample arrays, or as QImage pixel
 * buffers. Every block is released with std::free, by TLargeMemoryFree or by the QImage cleanup
 * function.
 */
#include "measure/LargeImageMemory.h"

#include <cstdlib>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace heliopos::measure {

namespace {
constexpr std::size_t kHugePage = 2u << 20;
}

void TLargeMemoryFree::operator()(void* block) const { std::free(block); }

void* AllocateLargeMemory(std::size_t bytes) {
  // Rounds up to whole huge pages, e.g. 3 MB becomes 4 MB; aligned_alloc wants a size that is a
  // multiple of the alignment, and a zero request gets one page.
  const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, rounded == 0 ? kHugePage : rounded);
  if (!block) throw std::bad_alloc();
#if defined(MADV_HUGEPAGE)
  madvise(block, rounded, MADV_HUGEPAGE);  // a hint only: without it the memory still works
#endif
  return block;
}

TSampleArray AllocateSamples(std::size_t count) {
  return TSampleArray(static_cast<float*>(AllocateLargeMemory(count * sizeof(float))));
}

QImage AllocateLargeImage(int width, int height, QImage::Format format) {
  const int depth = QImage::toPixelFormat(format).bitsPerPixel();
  // Rows padded to 4 bytes, as QImage lays them out itself.
  const auto bytesPerLine = static_cast<qsizetype>(((static_cast<std::size_t>(width) * static_cast<std::size_t>(depth) + 31) / 32) * 4);
  void* block = AllocateLargeMemory(static_cast<std::size_t>(bytesPerLine) * static_cast<std::size_t>(height));
  return QImage(static_cast<uchar*>(block), width, height, bytesPerLine, format,
                [](void* info) { std::free(info); }, block);
}

}  // namespace heliopos::measure
