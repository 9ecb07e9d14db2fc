// libFuzzer target over the SER video reader: the input is a whole SER file, read as its
// first frame and as the mean of its frames under a decode budget of 64 MB. Every file
// must either be refused with EImageLoadError and a reason, or give an image of the
// header's size within the budget; anything else (a crash, another exception, a read
// beyond the file, which AddressSanitizer reports) aborts the run.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "measure/core/image/ImageLoadError.h"
#include "measure/core/image/SerVideo.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_ser_video: %s\n", what);
  std::abort();
}

constexpr std::uint64_t kBudget = 64ull << 20;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 1'000'000) return 0;
  const std::vector<std::uint8_t> bytes(data, data + size);
  for (const std::optional<int> frame : {std::optional<int>(0), std::optional<int>()}) {
    try {
      const heliopos::measure::TSerHeader header = heliopos::measure::ReadSerHeader("fuzz.ser", bytes);
      const heliopos::measure::TPixelImage image = heliopos::measure::ReadSerImage("fuzz.ser", bytes, frame, kBudget);
      if (image.Width() != header.width || image.Height() != header.height) Fail("an image not of the header's size");
      if (image.PixelCount() * sizeof(float) > kBudget) Fail("an image beyond the budget");
    } catch (const heliopos::measure::EImageLoadError& error) {
      if (error.Message().empty()) Fail("a refusal without a reason");
    }
  }
  return 0;
}
