// The size checks made before an image is allocated: what a header or a picture declares
// against the file and the memory.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/core/image/ImageDimensions.h"

namespace heliopos::measure {
namespace {

constexpr std::uint64_t kGiB = 1ull << 30;

TEST(ImageDimensionsTest, PicturesAreRefusedBeyondWhatCanBeHeldWithTheirSize) {
  struct TCase {
    const char* what;
    long long width, height;
    std::uint64_t limit;
    const char* refusal;  // part of the message; nullptr: accepted
  };
  const std::vector<TCase> cases = {
      {"8000 x 8000 within 1 GB", 8000, 8000, kGiB, nullptr},
      {"a JPEG claiming 20,000 x 20,000", 20000, 20000, 16 * kGiB,
       "the image is 20000 x 20000 pixels, more than the 268,435,456 pixels (16,384 x 16,384) this program opens"},
      {"a JPEG claiming 60,000 x 60,000", 60000, 60000, 16 * kGiB, "the image is 60000 x 60000 pixels, more than"},
      {"15000 x 15000 over a small machine", 15000, 15000, kGiB / 2,
       "the image is 15000 x 15000 pixels (859 MB decoded), more than the 512 MB this program can hold"},
      {"a side of a million and one", 1'000'001, 1, 16 * kGiB, "larger than any solar image"},
      {"no pixels", 0, 100, kGiB, "the image has no pixels"},
  };
  for (const TCase& c : cases) {
    try {
      CheckPictureSize(c.width, c.height, 4, c.limit);
      EXPECT_EQ(c.refusal, nullptr) << c.what << ": accepted";
    } catch (const EImageDimensions& error) {
      ASSERT_NE(c.refusal, nullptr) << c.what << ": " << error.Message();
      EXPECT_NE(error.Message().find(c.refusal), std::string::npos) << c.what << ": " << error.Message();
    }
  }
}

TEST(ImageDimensionsTest, DeclaredAxesAgainstTheFileAndTheMemory) {
  struct TCase {
    const char* what;
    std::vector<long long> axes;
    int bytesPerSample;
    std::uint64_t dataBytes;
    long width, height;   // 0: refused
    bool cube;
  };
  const std::vector<TCase> cases = {
      {"four axes, two degenerate", {200, 150, 1, 1}, 2, 60000, 200, 150, false},
      {"a cube: only the first plane need be in the file", {10, 10, 5}, 4, 400, 10, 10, true},
      {"one byte short", {10, 10}, 4, 399, 0, 0, false},
      {"one axis", {100}, 2, 200, 0, 0, false},
      {"a negative axis", {100, -1}, 2, 200, 0, 0, false},
      {"65535 x 65535 16-bit over 2,880 bytes", {65535, 65535}, 2, 2880, 0, 0, false},
  };
  for (const TCase& c : cases) {
    try {
      const TImagePlane plane = CheckImageDimensions(c.axes, c.bytesPerSample, c.dataBytes, kGiB);
      EXPECT_EQ(plane.width, c.width) << c.what;
      EXPECT_EQ(plane.height, c.height) << c.what;
      EXPECT_EQ(plane.moreThanOnePlane, c.cube) << c.what;
    } catch (const EImageDimensions& error) {
      EXPECT_EQ(c.width, 0) << c.what << ": " << error.Message();
    }
  }
}

TEST(ImageDimensionsTest, MegabytesAreRoundedUpAndGrouped) {
  EXPECT_EQ(MegabytesText(1), "1 MB");
  EXPECT_EQ(MegabytesText(1u << 20), "1 MB");
  EXPECT_EQ(MegabytesText((1u << 20) + 1), "2 MB");
  EXPECT_EQ(MegabytesText(16 * kGiB), "16,384 MB");
}

}  // namespace
}  // namespace heliopos::measure
