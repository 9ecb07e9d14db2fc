// Images made to hurt the readers, each written here in a few lines: a FITS header of 20,
// 100, 500 or 999 axes, gzip files that unpack to gigabytes, JPEG 2000 headers that claim
// 16384 x 16384 x 3 pixels in one tile or 16,384 components, an XML header of 10^5
// unclosed tags, and a header whose disc cannot be on its image. Each is refused with its
// reason, or read, within the decode budget; none takes more than 2 GB or a minute (the
// test's time limit), as the one decode budget shared by all images read at once holds.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "measure/core/image/DecodeBudget.h"
#include "measure/core/image/FileAccess.h"
#include "measure/core/image/FitsImage.h"
#include "measure/core/image/ImageLoadError.h"
#include "measure/core/image/Jpeg2000Image.h"

namespace heliopos::measure {
namespace {

// The most this process has held, bytes (each test runs in a process of its own).
std::uint64_t PeakMemory() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<std::uint64_t>(usage.ru_maxrss) * 1024;
}
constexpr std::uint64_t k2GB = 2ull << 30;

std::string Card(const std::string& keyword, const std::string& value) {
  std::string card = keyword;
  card.resize(8, ' ');
  card += "= " + std::string(value.size() < 20 ? 20 - value.size() : 0, ' ') + value;
  card.resize(80, ' ');
  return card;
}

// A FITS header of `cards` padded to its 2,880-byte records.
std::string Header(std::vector<std::string> cards) {
  std::string header;
  for (const std::string& card : cards) header += card;
  std::string end = "END";
  end.resize(80, ' ');
  header += end;
  header.resize((header.size() + 2879) / 2880 * 2880, ' ');
  return header;
}

// A float image of NAXIS axes, NAXIS1 = NAXIS2 = 4 and the others 1.
std::vector<std::uint8_t> ManyAxes(int naxis) {
  std::vector<std::string> cards = {Card("SIMPLE", "T"), Card("BITPIX", "-32"), Card("NAXIS", std::to_string(naxis))};
  for (int k = 1; k <= naxis; ++k) cards.push_back(Card("NAXIS" + std::to_string(k), k <= 2 ? "4" : "1"));
  std::string file = Header(cards) + std::string(2880, '\0');
  return {file.begin(), file.end()};
}

std::string ReasonOf(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  try {
    (void)ReadFitsImage(fileName, bytes, ImageMemoryLimit());
  } catch (const EImageLoadError& error) {
    return error.Reason();
  }
  return "read";
}

TEST(HostileImagesTest, AnyNumberOfAxesIsRefusedWhereCfitsioCannotTakeIt) {
  // NAXIS 20 smashed CFITSIO's stack as the pixels were read; 500 and 999 crashed it
  // as the file was opened. The 20-axis file is the 5,760 bytes the report describes.
  ASSERT_EQ(ManyAxes(20).size(), 5760u);
  for (int naxis : {10, 20, 100, 500, 999}) {
    EXPECT_EQ(ReasonOf("axes.fits", ManyAxes(naxis)),
              "NAXIS = " + std::to_string(naxis) + ": the image has more axes than the 9 this program reads")
        << naxis;
  }
  // Nine axes, seven of them degenerate, are an image of 4 x 4.
  EXPECT_EQ(ReadFitsImage("nine.fits", ManyAxes(9), ImageMemoryLimit()).Width(), 4);
  // An extension of 500 axes behind a primary header without data; and lower-case
  // keywords, which CFITSIO reads as well.
  std::string extension = Header({Card("SIMPLE", "T"), Card("BITPIX", "8"), Card("NAXIS", "0")});
  std::vector<std::string> cards = {Card("XTENSION", "'IMAGE   '"), Card("BITPIX", "-32"), Card("NAXIS", "500")};
  for (int k = 1; k <= 500; ++k) cards.push_back(Card("NAXIS" + std::to_string(k), k <= 2 ? "4" : "1"));
  extension += Header(cards) + std::string(2880, '\0');
  EXPECT_EQ(ReasonOf("extension.fits", {extension.begin(), extension.end()}),
            "NAXIS = 500: the image has more axes than the 9 this program reads");
  std::vector<std::uint8_t> lower = ManyAxes(20);
  lower[0x0a0] = 'n';  // the NAXIS card, the third of the header
  EXPECT_NE(ReasonOf("lower.fits", lower).find("NAXIS = 20"), std::string::npos);
}

TEST(HostileImagesTest, ImagesReadAtOnceShareOneBudgetThatOnlyQueuesThem) {
  SetDecodeBudgetBytes(64u << 20);
  {
    // Another image, begun first, holds 40 MB: an image needing 20 MB more than the 16 MB
    // left waits for it rather than being refused (alone it would be read).
    auto other = std::make_unique<TDecodeReservation>("other.fits", 40u << 20, ImageMemoryLimit());
    std::atomic<bool> grown{false};
    std::thread growing([&] {
      TDecodeReservation mine("mine.fits", 8u << 20, ImageMemoryLimit());
      EXPECT_EQ(mine.Available(), 56u << 20);  // its own limit, whatever the other holds
      mine.Grow(20u << 20, "the samples");
      grown = true;
      // One that holds nothing yet waits too: 28 + 30 MB fit only once the other ends.
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(grown);
    // The oldest decode never waits, even beyond the budget: it is what the others wait for.
    other->Grow(20u << 20, "the samples");
    EXPECT_FALSE(grown);
    other.reset();
    growing.join();
    EXPECT_TRUE(grown);
  }
  {
    // Queued reservations are served once the holder ends.
    auto holder = std::make_unique<TDecodeReservation>("holder.fits", 40u << 20, ImageMemoryLimit());
    std::atomic<bool> reserved{false};
    std::thread waiting([&] {
      const TDecodeReservation late("late.fits", 30u << 20, ImageMemoryLimit());
      reserved = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(reserved);
    holder.reset();
    waiting.join();
    EXPECT_TRUE(reserved);
  }
  // More than the whole budget is refused at once, alone or not.
  EXPECT_THROW(TDecodeReservation("huge.fits", 65u << 20, ImageMemoryLimit()), EImageLoadError);
  {
    TDecodeReservation grown("grown.fits", 40u << 20, ImageMemoryLimit());
    try {
      grown.Grow(30u << 20, "the samples");
      ADD_FAILURE() << "grown beyond the budget";
    } catch (const EImageLoadError& error) {
      EXPECT_EQ(error.Reason(),
                "the image takes 70 MB to decode (the samples 30 MB), more than the 64 MB this program decodes "
                "images in");
    }
  }
  SetDecodeBudgetBytes(0);
}

// A bare JPEG 2000 codestream: SIZ of `components` components of width x height in one
// tile, 8 bits each, five levels of the reversible wavelet, and one tile with no data.
std::vector<std::uint8_t> Codestream(std::uint32_t width, std::uint32_t height, std::uint16_t components) {
  std::vector<std::uint8_t> b;
  const auto u16 = [&](unsigned v) {
    b.push_back(static_cast<std::uint8_t>(v >> 8));
    b.push_back(static_cast<std::uint8_t>(v));
  };
  const auto u32 = [&](std::uint32_t v) {
    u16(v >> 16);
    u16(v & 0xffff);
  };
  u16(0xFF4F);                       // SOC
  u16(0xFF51);                       // SIZ
  u16(38 + 3u * components);
  u16(0);
  u32(width), u32(height), u32(0), u32(0);  // image size and offset
  u32(width), u32(height), u32(0), u32(0);  // one tile
  u16(components);
  for (unsigned c = 0; c < components; ++c) b.insert(b.end(), {7, 1, 1});
  u16(0xFF52), u16(12);              // COD: LRCP, one layer, no MCT, 5 levels, 64 x 64 blocks, 5/3
  b.insert(b.end(), {0, 0, 0, 1, 0, 5, 4, 4, 0, 1});
  u16(0xFF5C), u16(19);              // QCD: no quantisation, 16 sub-bands
  b.push_back(0x40);
  for (int k = 0; k < 16; ++k) b.push_back(0x48);
  u16(0xFF90), u16(10), u16(0), u32(0), b.push_back(0), b.push_back(1);  // SOT, to the end
  u16(0xFF93);                       // SOD
  u16(0xFFD9);                       // EOC
  return b;
}

TEST(HostileImagesTest, Jpeg2000SizeClaimsAreCheckedAgainstTheBudgetBeforeDecoding) {
  // 16384 x 16384 x 3 in one tile, in a file of about a hundred bytes: 4.2 GB and 28 s.
  const std::vector<std::uint8_t> claim = Codestream(16384, 16384, 3);
  EXPECT_LT(claim.size(), 160u);
  ASSERT_TRUE(IsJpeg2000File(claim));
  const auto started = std::chrono::steady_clock::now();
  try {
    (void)ReadJpeg2000Image("claim.j2k", claim, ImageMemoryLimit());
    ADD_FAILURE() << "decoded";
  } catch (const EImageLoadError& error) {
    EXPECT_NE(error.Reason().find("to decode, more than the"), std::string::npos) << error.Reason();
  }
  // 16,384 components of 256 x 256 in 49 KB: only the first is decoded (a tile without
  // data is a damaged image, or a dark one; either way quickly and in little memory).
  const std::vector<std::uint8_t> components = Codestream(256, 256, 16384);
  EXPECT_LT(components.size(), 50'000u);
  try {
    const TPixelImage image = ReadJpeg2000Image("components.j2k", components, ImageMemoryLimit());
    EXPECT_EQ(image.Width(), 256);
  } catch (const EImageLoadError& error) {
    EXPECT_FALSE(error.Reason().empty());
  }
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
  EXPECT_LT(PeakMemory(), 1ull << 30);
}

TEST(HostileImagesTest, XmlHeaderOfUnclosedTagsIsReadInOnePass) {
  // 10^5 unclosed tags (300 KB) took 103 s: each was searched for to the end of the box.
  std::string xml = "<meta><fits>";
  for (int k = 0; k < 100000; ++k) xml += "<A>";
  xml += "<RSUN_OBS>960</RSUN_OBS><CDELT1>0.6</CDELT1></fits></meta>";
  EXPECT_GE(xml.size(), 300'000u);
  const auto started = std::chrono::steady_clock::now();
  const std::vector<THeaderCard> cards = CardsFromXmlHeader(xml);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(cards[0].keyword, "RSUN_OBS");
  EXPECT_EQ(cards[1].value, "0.6");
  // 10^5 distinct unclosed names, and as many closed after them, read the same way.
  std::string names = "<fits>";
  for (int k = 0; k < 100000; ++k) names += "<K" + std::to_string(k) + ">";
  for (int k = 0; k < 100000; ++k) names += "<V" + std::to_string(k) + ">1</V" + std::to_string(k) + ">";
  names += "</fits>";
  EXPECT_EQ(CardsFromXmlHeader(names).size(), 100000u);
  // Seconds would mean a search per tag again; the test's own limit is a minute.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
}

TEST(HostileImagesTest, AHeaderDiscThatCannotBeOnTheImageIsNotUsed) {
  // 512 x 512 float with CDELT 1E-30 arcsec and RSUN_OBS 960: a disc of 9.6e32 px, whose
  // limb-darkening fit never advanced; with CDELT 1E-6, one of 9.6e8 px was used.
  for (const char* cdelt : {"1E-30", "1E-6"}) {
    std::string file = Header({Card("SIMPLE", "T"), Card("BITPIX", "-32"), Card("NAXIS", "2"), Card("NAXIS1", "512"),
                               Card("NAXIS2", "512"), Card("CRPIX1", "256.5"), Card("CRPIX2", "256.5"),
                               Card("CDELT1", cdelt), Card("CDELT2", cdelt), Card("RSUN_OBS", "960")});
    file += std::string(512 * 512 * 4, '\0');
    file.resize((file.size() + 2879) / 2880 * 2880, '\0');
    const TPixelImage image = ReadFitsImage("scale.fits", {file.begin(), file.end()}, ImageMemoryLimit());
    EXPECT_FALSE(image.header.radius) << cdelt;
    EXPECT_TRUE(image.header.centreX) << cdelt;  // the centre is on the image
    ASSERT_EQ(image.warnings.size(), 1u) << cdelt;
    EXPECT_NE(image.warnings[0].find("the header's radius (RSUN_OBS at " + std::string(cdelt == std::string("1E-30") ? "1e-30" : "1e-06") +
                                     " arcsec a pixel) is "),
              std::string::npos)
        << image.warnings[0];
    EXPECT_NE(image.warnings[0].find("larger than the 512 x 512 image's diagonal: the disc is not taken from the header"),
              std::string::npos)
        << image.warnings[0];
  }
}

// A gzip file of a FITS image of 16384 x 16384 32-bit pixels (`planes` of them): zeros
// that pack into about a thousandth of their size. Deflating gigabytes takes minutes, so
// 16 MB of zeros are deflated once after a full flush (which leaves nothing for the next
// block to refer back to) and that block is repeated, the checksum combined to match.
std::vector<std::uint8_t> GzipBomb(int planes) {
  const std::string header = Header({Card("SIMPLE", "T"), Card("BITPIX", "32"), Card("NAXIS", "3"),
                                     Card("NAXIS1", "16384"), Card("NAXIS2", "16384"),
                                     Card("NAXIS3", std::to_string(planes))});
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<std::uint8_t> out(1u << 20);
  const auto deflated = [&](const std::uint8_t* data, std::size_t size, int flush) {
    std::vector<std::uint8_t> block;
    stream.next_in = const_cast<Bytef*>(data);
    stream.avail_in = static_cast<uInt>(size);
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      block.insert(block.end(), out.data(), stream.next_out);
    } while (stream.avail_out == 0);
    return block;
  };
  std::vector<std::uint8_t> packed = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 0, 3};
  const auto append = [&](const std::vector<std::uint8_t>& block) { packed.insert(packed.end(), block.begin(), block.end()); };
  append(deflated(reinterpret_cast<const std::uint8_t*>(header.data()), header.size(), Z_FULL_FLUSH));
  const std::vector<std::uint8_t> zeros(16u << 20, 0);
  const std::vector<std::uint8_t> zeroBlock = deflated(zeros.data(), zeros.size(), Z_FULL_FLUSH);
  uLong crc = crc32(0, reinterpret_cast<const Bytef*>(header.data()), static_cast<uInt>(header.size()));
  const uLong zerosCrc = crc32(0, zeros.data(), static_cast<uInt>(zeros.size()));
  std::uint64_t total = header.size();
  for (std::uint64_t left = (1ull << 30) * planes; left > 0; left -= zeros.size()) {
    append(zeroBlock);
    crc = crc32_combine(crc, zerosCrc, static_cast<z_off_t>(zeros.size()));
    total += zeros.size();
  }
  append(deflated(nullptr, 0, Z_FINISH));
  deflateEnd(&stream);
  for (int k = 0; k < 4; ++k) packed.push_back(static_cast<std::uint8_t>(crc >> (8 * k)));
  for (int k = 0; k < 4; ++k) packed.push_back(static_cast<std::uint8_t>(total >> (8 * k)));
  return packed;
}

// A 1024 x 1024 32-bit FITS image packed with gzip: 4 MB unpacked, as many of samples.
std::vector<std::uint8_t> SmallGzipFits() {
  std::string file = Header({Card("SIMPLE", "T"), Card("BITPIX", "32"), Card("NAXIS", "2"), Card("NAXIS1", "1024"),
                             Card("NAXIS2", "1024")});
  file += std::string(1024 * 1024 * 4, '\0');
  z_stream stream{};
  EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, MAX_WBITS + 16, 9, Z_DEFAULT_STRATEGY), Z_OK);
  std::vector<std::uint8_t> packed(deflateBound(&stream, static_cast<uLong>(file.size())));
  stream.next_in = reinterpret_cast<Bytef*>(file.data());
  stream.avail_in = static_cast<uInt>(file.size());
  stream.next_out = packed.data();
  stream.avail_out = static_cast<uInt>(packed.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  packed.resize(stream.total_out);
  deflateEnd(&stream);
  return packed;
}

// Sixteen reads of one image at once get the answer one read gets alone: a gzip file
// that fits the budget by itself is decoded by each, one after another, never refused
// for what the others hold (3 of 4 such runs were refused).
TEST(HostileImagesTest, SixteenReadsAtOnceAgreeWithOneAlone) {
  const std::vector<std::uint8_t> packed = SmallGzipFits();
  SetDecodeBudgetBytes(std::uint64_t{12} << 20);
  const std::string alone = ReasonOf("small.fits.gz", packed);
  EXPECT_EQ(alone, "read");
  std::vector<std::string> reasons(16);
  std::vector<std::thread> readers;
  for (std::size_t k = 0; k < reasons.size(); ++k) {
    readers.emplace_back([&, k] { reasons[k] = ReasonOf("small.fits.gz", packed); });
  }
  for (std::thread& reader : readers) reader.join();
  for (const std::string& reason : reasons) EXPECT_EQ(reason, alone);
  SetDecodeBudgetBytes(0);
}

// Last in the file: when the tests run in one process, its peak memory is the others' too.
TEST(HostileImagesTest, GzipFilesUnpackAgainstTheBudgetWithoutOvershootingIt) {
  // 1 GiB from 1 MB: it was measured with a peak of 3 GB. The unpacked file now fits the
  // budget (1,536 MB at most) but its samples do not fit beside it.
  const std::vector<std::uint8_t> oneGiB = GzipBomb(1);
  EXPECT_LT(oneGiB.size(), 1'500'000u);
  // The file is sound: unpacked whole against a budget that takes it (a 256 x 256 copy of
  // its header would read; this one is refused only for its size).
  const std::string reason = ReasonOf("one.fits.gz", oneGiB);
  if (DecodeBudgetBytes() < (1ull << 30) + oneGiB.size()) {
    EXPECT_NE(reason.find("the gzip file unpacks to 1,025 MB, more than"), std::string::npos) << reason;
  } else {
    EXPECT_NE(reason.find("this program decodes images in"), std::string::npos) << reason;
  }
  // 4 GiB from 4 MB was killed at 10 GiB: it stops where the budget ends, holding nothing
  // of what it counted.
  const std::vector<std::uint8_t> fourGiB = GzipBomb(4);
  EXPECT_NE(ReasonOf("four.fits.gz", fourGiB).find("the gzip file unpacks to more than"), std::string::npos);
  EXPECT_LT(PeakMemory(), k2GB);
}

}  // namespace
}  // namespace heliopos::measure
