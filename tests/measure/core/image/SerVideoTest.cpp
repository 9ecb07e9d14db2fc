// SER videos read as images: the two hand-made files of tests/data/ser (8 and 16 bits,
// make_ser.py writes them), one frame or the mean, the frame's timestamp, the header's
// texts; and headers and files the reader refuses with their reason.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "measure/core/image/ImageLoadError.h"
#include "measure/core/image/SerVideo.h"

namespace heliopos::measure {
namespace {

std::vector<std::uint8_t> File(const std::string& name) {
  std::ifstream in(std::string(HELIOPOS_TEST_DATA) + "/ser/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

constexpr std::uint64_t kLimit = 64ull << 20;

TEST(SerVideo, EightBitsOneFrameAndTheMean) {
  const std::vector<std::uint8_t> bytes = File("mono8.ser");
  const TSerHeader h = ReadSerHeader("mono8.ser", bytes);
  EXPECT_EQ(h.width, 6);
  EXPECT_EQ(h.height, 4);
  EXPECT_EQ(h.frameCount, 3);
  EXPECT_EQ(h.instrument, "ZWO ASI178MM");
  ASSERT_EQ(h.frameTicks.size(), 3u);
  const TPixelImage second = ReadSerImage("mono8.ser", bytes, 1, kLimit);
  EXPECT_EQ(second.Kind(), TImageKind::SerVideo);
  EXPECT_EQ(second.Value(4, 2), 10 + 4 + 12);
  EXPECT_EQ(second.time.text, "2026-12-16 10:00:00.500");
  const TPixelImage mean = ReadSerImage("mono8.ser", bytes, std::nullopt, kLimit);
  EXPECT_EQ(mean.Value(0, 0), 10);  // (0 + 10 + 20) / 3
  EXPECT_EQ(mean.Value(5, 3), 10 + 5 + 18);
  EXPECT_EQ(mean.time.text, "2026-12-16 10:00:00.500");  // the middle of the first and last frames
  ASSERT_EQ(mean.cards.size(), 3u);
  EXPECT_EQ(mean.cards[0].keyword, "OBSERVER");
  EXPECT_EQ(mean.cards[0].value, "'Jan Novak'");
}

TEST(SerVideo, SixteenBitsLittleEndian) {
  const std::vector<std::uint8_t> bytes = File("mono16.ser");
  const TSerHeader h = ReadSerHeader("mono16.ser", bytes);
  EXPECT_EQ(h.bitsPerSample, 12);
  EXPECT_TRUE(h.littleEndian);
  const TPixelImage last = ReadSerImage("mono16.ser", bytes, 1, kLimit);
  EXPECT_EQ(last.Value(3, 2), 2000 + 257 * 13);
  EXPECT_EQ(last.time.text, "2026-12-16 10:00:02.000");
  const TPixelImage mean = ReadSerImage("mono16.ser", bytes, std::nullopt, kLimit);
  EXPECT_EQ(mean.Value(3, 2), 1500 + 257 * 13);
  EXPECT_EQ(mean.time.text, "2026-12-16 10:00:01.000");
  // The same samples read big-endian when the header says so.
  std::vector<std::uint8_t> big = bytes;
  big[22] = 0;
  const TPixelImage swapped = ReadSerImage("big.ser", big, 0, kLimit);
  const int little = 1000 + 257 * 13;
  EXPECT_EQ(swapped.Value(3, 2), (little & 0xff) << 8 | little >> 8);
}

// The bytes of mono8.ser with one int32 of the header set.
std::vector<std::uint8_t> WithField(std::size_t at, std::int32_t value) {
  std::vector<std::uint8_t> bytes = File("mono8.ser");
  for (int k = 0; k < 4; ++k) bytes[at + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(value >> (8 * k));
  return bytes;
}

// The first bytes of mono8.ser.
std::vector<std::uint8_t> Cut(std::size_t size) {
  std::vector<std::uint8_t> bytes = File("mono8.ser");
  bytes.resize(size);
  return bytes;
}

struct TRefusal {
  const char* name;
  std::vector<std::uint8_t> bytes;
  std::optional<int> frame;
  const char* reason;
};

void PrintTo(const TRefusal& row, std::ostream* out) { *out << row.name; }

class SerRefusal : public ::testing::TestWithParam<TRefusal> {};

TEST_P(SerRefusal, SaysWhy) {
  try {
    (void)ReadSerImage("bad.ser", GetParam().bytes, GetParam().frame, kLimit);
    FAIL() << "read";
  } catch (const EImageLoadError& error) {
    EXPECT_NE(error.Message().find(GetParam().reason), std::string::npos) << error.Message();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SerRefusal,
    ::testing::Values(
        TRefusal{"HeaderCutShort", Cut(100), std::nullopt, "the SER header is cut short"},
        TRefusal{"UnknownColour", WithField(18, 7), std::nullopt, "the SER file's ColorID 7 is none the format has"},
        TRefusal{"NoDepth", WithField(34, 0), std::nullopt, "the SER file's PixelDepthPerPlane 0 is not 1 to 16 bits"},
        TRefusal{"NegativeWidth", WithField(26, -6), std::nullopt, "the SER file's ImageWidth -6 is not 1 to 65536"},
        TRefusal{"HugeHeight", WithField(30, 1 << 20), std::nullopt, "the SER file's ImageHeight 1048576"},
        TRefusal{"NoFrames", WithField(38, 0), std::nullopt, "the SER file's FrameCount 0 holds no frame"},
        TRefusal{"FramesCutShort", WithField(38, 50), std::nullopt,
                 "the SER file holds 50 frames of 6 x 4 but is cut short after 4"},
        TRefusal{"FrameBeyondTheLast", File("mono8.ser"), 3, "the SER file has no frame 4 (it holds 3)"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace heliopos::measure
