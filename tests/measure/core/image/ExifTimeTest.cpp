// The camera's time read from a JPEG's EXIF block: both byte orders, the zone when the
// camera kept one, and blocks that end too soon or point outside themselves.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "measure/core/image/ExifTime.h"

namespace heliopos::measure {
namespace {

// A JPEG's first segments: SOI, an APP0, then APP1 with a TIFF block holding IFD0 (the
// Exif IFD's pointer) and the Exif IFD (DateTimeOriginal, and OffsetTimeOriginal when a
// zone is given), in the byte order asked.
std::vector<std::uint8_t> Jpeg(bool little, const std::string& zone, std::size_t cutTiffTo = 0,
                               std::uint32_t timeAt = 0) {
  std::vector<std::uint8_t> tiff;
  const auto u16 = [&](unsigned v) {
    tiff.push_back(static_cast<std::uint8_t>(little ? v & 0xff : v >> 8));
    tiff.push_back(static_cast<std::uint8_t>(little ? v >> 8 : v & 0xff));
  };
  const auto u32 = [&](std::uint32_t v) {
    if (little) { u16(v & 0xffff); u16(v >> 16); }
    else { u16(v >> 16); u16(v & 0xffff); }
  };
  const unsigned entries = zone.empty() ? 1 : 2;
  const std::uint32_t exifIfd = 26, texts = exifIfd + 2 + 12 * entries + 4;
  tiff.push_back(little ? 'I' : 'M');
  tiff.push_back(little ? 'I' : 'M');
  u16(42);
  u32(8);
  u16(1);
  u16(0x8769); u16(4); u32(1); u32(exifIfd);
  u32(0);
  u16(entries);
  u16(0x9003); u16(2); u32(20); u32(timeAt ? timeAt : texts);
  if (!zone.empty()) { u16(0x9011); u16(2); u32(7); u32(texts + 20); }
  u32(0);
  for (char c : std::string("2026:12:16 11:05:30")) tiff.push_back(static_cast<std::uint8_t>(c));
  tiff.push_back(0);
  for (char c : zone) tiff.push_back(static_cast<std::uint8_t>(c));
  if (!zone.empty()) tiff.push_back(0);
  if (cutTiffTo) tiff.resize(cutTiffTo);

  const std::size_t length = tiff.size() + 8;
  std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J', 'F',
                                    0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                                    static_cast<std::uint8_t>(length & 0xff), 'E', 'x', 'i', 'f', 0, 0};
  for (const std::uint8_t byte : tiff) jpeg.push_back(byte);
  for (const int byte : {0xFF, 0xDA, 0x00, 0x02}) jpeg.push_back(static_cast<std::uint8_t>(byte));
  return jpeg;
}

struct TExifCase {
  const char* what;
  std::vector<std::uint8_t> jpeg;
  const char* dateTime;
  const char* zone;
};

void PrintTo(const TExifCase& row, std::ostream* out) { *out << row.what; }

class ExifTimeTest : public testing::TestWithParam<TExifCase> {};

TEST_P(ExifTimeTest, TimeAndZone) {
  const TExifTime time = ReadExifTime(GetParam().jpeg);
  EXPECT_EQ(time.dateTime, GetParam().dateTime);
  EXPECT_EQ(time.zone, GetParam().zone);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, ExifTimeTest,
    testing::Values(TExifCase{"little_endian_without_zone", Jpeg(true, ""), "2026:12:16 11:05:30", ""},
                    TExifCase{"big_endian_without_zone", Jpeg(false, ""), "2026:12:16 11:05:30", ""},
                    TExifCase{"with_its_zone", Jpeg(true, "+01:00"), "2026:12:16 11:05:30", "+01:00"},
                    TExifCase{"text_cut_off_by_the_block_end", Jpeg(true, "", 60), "", ""},
                    TExifCase{"ifd_cut_off", Jpeg(true, "", 30), "", ""},
                    TExifCase{"text_pointing_beyond_the_block", Jpeg(true, "", 0, 0xFFFFFFF0u), "", ""},
                    TExifCase{"not_a_jpeg", std::vector<std::uint8_t>{'G', 'I', 'F', '8'}, "", ""},
                    TExifCase{"a_jpeg_without_exif", std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xDA, 0, 2}, "", ""}),
    [](const testing::TestParamInfo<TExifCase>& row) { return std::string(row.param.what); });


// A JPEG whose IFD0 points to a GPS IFD: latitude and longitude as three rationals each
// with their reference letters, the altitude with its reference byte (1: below sea level).
std::vector<std::uint8_t> GpsJpeg(bool little, char latRef, char lonRef, std::uint8_t altitudeRef,
                                  std::uint32_t denominator = 100) {
  std::vector<std::uint8_t> tiff;
  const auto u16 = [&](unsigned v) {
    tiff.push_back(static_cast<std::uint8_t>(little ? v & 0xff : v >> 8));
    tiff.push_back(static_cast<std::uint8_t>(little ? v >> 8 : v & 0xff));
  };
  const auto u32 = [&](std::uint32_t v) {
    if (little) { u16(v & 0xffff); u16(v >> 16); }
    else { u16(v >> 16); u16(v & 0xffff); }
  };
  const std::uint32_t gpsIfd = 26, values = gpsIfd + 2 + 12 * 6 + 4;
  tiff.push_back(little ? 'I' : 'M');
  tiff.push_back(little ? 'I' : 'M');
  u16(42);
  u32(8);
  u16(1);
  u16(0x8825); u16(4); u32(1); u32(gpsIfd);
  u32(0);
  u16(6);
  // A short ASCII value stands in the entry itself, left-justified.
  const auto letter = [&](unsigned tag, char c) {
    u16(tag); u16(2); u32(2);
    tiff.push_back(static_cast<std::uint8_t>(c)); tiff.push_back(0); tiff.push_back(0); tiff.push_back(0);
  };
  letter(1, latRef);
  u16(2); u16(5); u32(3); u32(values);
  letter(3, lonRef);
  u16(4); u16(5); u32(3); u32(values + 24);
  u16(5); u16(1); u32(1); tiff.push_back(altitudeRef); tiff.push_back(0); tiff.push_back(0); tiff.push_back(0);
  u16(6); u16(5); u32(1); u32(values + 48);
  u32(0);
  // 50 deg 4' 31.80", 14 deg 26' 16.08", 240.5 m.
  for (const std::uint32_t v : {50u, 1u, 4u, 1u, 3180u, denominator, 14u, 1u, 26u, 1u, 1608u, 100u, 2405u, 10u}) u32(v);
  const std::size_t length = tiff.size() + 8;
  std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE1, static_cast<std::uint8_t>(length >> 8),
                                    static_cast<std::uint8_t>(length & 0xff), 'E', 'x', 'i', 'f', 0, 0};
  for (const std::uint8_t byte : tiff) jpeg.push_back(byte);
  for (const int byte : {0xFF, 0xDA, 0x00, 0x02}) jpeg.push_back(static_cast<std::uint8_t>(byte));
  return jpeg;
}

TEST(ExifGps, ThePositionInBothByteOrdersAndBothHemispheres) {
  const double latitude = 50 + 4 / 60.0 + 31.8 / 3600, longitude = 14 + 26 / 60.0 + 16.08 / 3600;
  for (const bool little : {true, false}) {
    const TExifTime north = ReadExifTime(GpsJpeg(little, 'N', 'E', 0));
    ASSERT_TRUE(north.gpsLatitude && north.gpsLongitude && north.gpsAltitude);
    EXPECT_NEAR(*north.gpsLatitude, latitude, 1e-12);
    EXPECT_NEAR(*north.gpsLongitude, longitude, 1e-12);
    EXPECT_NEAR(*north.gpsAltitude, 240.5, 1e-12);
    const TExifTime south = ReadExifTime(GpsJpeg(little, 'S', 'W', 1));
    ASSERT_TRUE(south.gpsLatitude && south.gpsLongitude && south.gpsAltitude);
    EXPECT_NEAR(*south.gpsLatitude, -latitude, 1e-12);
    EXPECT_NEAR(*south.gpsLongitude, -longitude, 1e-12);
    EXPECT_NEAR(*south.gpsAltitude, -240.5, 1e-12);
  }
  // A zero denominator reads as no position at all.
  const TExifTime broken = ReadExifTime(GpsJpeg(true, 'N', 'E', 0, 0));
  EXPECT_FALSE(broken.gpsLatitude);
  EXPECT_FALSE(broken.gpsLongitude);
}

}  // namespace
}  // namespace heliopos::measure
