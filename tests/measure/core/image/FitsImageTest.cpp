// FITS images read by the core from the file's bytes: the shapes cameras write (four axes,
// cubes), files whose header claims more than they hold, gzip-compressed files and
// decompression bombs, blank pixels, and a time the header holds but that cannot be read.

#include <gtest/gtest.h>

#include <fitsio.h>
#include <zlib.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "measure/core/image/FileAccess.h"
#include "measure/core/image/FitsImage.h"
#include "measure/core/image/ImageLoadError.h"

namespace heliopos::measure {
namespace {

namespace fs = std::filesystem;

class TTempFolder {
public:
  TTempFolder() {
    char pattern[] = "/tmp/heliopos-fits-XXXXXX";
    path_ = ::mkdtemp(pattern);
  }
  ~TTempFolder() { fs::remove_all(path_); }
  std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
  std::string path_;
};

struct TKey {
  const char* keyword;
  const char* text;  // written as a string value
};

// A 16-bit FITS image whose stored value at pixel (i, j), 1-based, of plane k is
// 1000 k + 10 j + i, with the given axes and string keywords.
void WriteFits(const std::string& path, std::vector<long> axes, std::vector<TKey> keys = {}, bool blankCorner = false) {
  fitsfile* file = nullptr;
  int status = 0;
  fits_create_file(&file, ("!" + path).c_str(), &status);
  fits_create_img(file, SHORT_IMG, static_cast<int>(axes.size()), axes.data(), &status);
  long count = 1;
  for (long axis : axes) count *= axis;
  std::vector<short> stored(static_cast<std::size_t>(count));
  const long width = axes[0], height = axes[1];
  for (long n = 0; n < count; ++n) {
    const long i = n % width + 1, j = (n / width) % height + 1, k = n / (width * height);
    stored[static_cast<std::size_t>(n)] = static_cast<short>(1000 * k + 10 * j + i);
  }
  if (blankCorner) {
    int blank = -32768;
    fits_update_key(file, TINT, "BLANK", &blank, nullptr, &status);
    stored[0] = -32768;
  }
  fits_write_img(file, TSHORT, 1, count, stored.data(), &status);
  for (const TKey& key : keys) {
    fits_update_key(file, TSTRING, key.keyword, const_cast<char*>(key.text), nullptr, &status);
  }
  fits_close_file(file, &status);
  ASSERT_EQ(status, 0);
}

std::vector<std::uint8_t> Bytes(const std::string& path) { return ReadRegularFile(path, 1ull << 30); }

// A header of 80-character cards padded to 2880 bytes, then `dataBytes` zero bytes.
void WriteRawFits(const std::string& path, std::vector<std::string> cards, std::size_t dataBytes) {
  std::string header;
  for (std::string card : cards) {
    card.resize(80, ' ');
    header += card;
  }
  std::string end = "END";
  end.resize(80, ' ');
  header += end;
  header.resize((header.size() + 2879) / 2880 * 2880, ' ');
  std::ofstream out(path, std::ios::binary);
  out << header << std::string(dataBytes, '\0');
}

std::string Gzip(const std::vector<std::uint8_t>& bytes, const std::string& path) {
  gzFile out = gzopen(path.c_str(), "wb9");
  gzwrite(out, bytes.data(), static_cast<unsigned>(bytes.size()));
  gzclose(out);
  return path;
}

TEST(FitsImageTest, DegenerateAxesAndCubesGiveTheirFirstPlane) {
  struct TCase {
    const char* what;
    std::vector<long> axes;
    bool warned;
  };
  const std::vector<TCase> cases = {
      {"200 x 150 x 1 x 1 from a camera", {200, 150, 1, 1}, false},
      {"five axes, three degenerate", {20, 15, 1, 1, 1}, false},
      {"a cube of three planes", {12, 9, 3}, true},
  };
  TTempFolder folder;
  for (const TCase& c : cases) {
    const std::string path = folder.File("axes.fits");
    WriteFits(path, c.axes);
    const TPixelImage image = ReadFitsImage(path, Bytes(path), 1ull << 30);
    ASSERT_EQ(image.Width(), c.axes[0]) << c.what;
    ASSERT_EQ(image.Height(), c.axes[1]) << c.what;
    const int h = image.Height();
    // FITS row j is row h - j of the picture; plane 0's values.
    EXPECT_EQ(image.Value(0, h - 1), 11.0) << c.what;
    EXPECT_EQ(image.Value(4, h - 3), 35.0) << c.what;
    EXPECT_EQ(image.Value(image.Width() - 1, 0), 10.0 * h + image.Width()) << c.what;
    EXPECT_EQ(!image.warnings.empty(), c.warned) << c.what;
  }
}

TEST(FitsImageTest, SizesTheFileCannotHoldAreRefusedBeforeAllocating) {
  struct TCase {
    const char* what;
    std::vector<std::string> cards;
    std::size_t dataBytes;
    const char* reason;  // part of the message
  };
  const std::vector<TCase> cases = {
      {"65535 x 65535 over 2,880 bytes",
       {"SIMPLE  =                    T", "BITPIX  =                   16", "NAXIS   =                    2",
        "NAXIS1  =                65535", "NAXIS2  =                65535"},
       2880, "declares 65535 x 65535 pixels (8,589,672,450 bytes of data), but the file holds only 2,880"},
      {"a file cut short in its first plane",
       {"SIMPLE  =                    T", "BITPIX  =                  -32", "NAXIS   =                    2",
        "NAXIS1  =                  100", "NAXIS2  =                  100"},
       5760, "but the file holds only 5,760"},
      {"an axis of length zero",
       {"SIMPLE  =                    T", "BITPIX  =                   16", "NAXIS   =                    3",
        "NAXIS1  =                   10", "NAXIS2  =                   10", "NAXIS3  =                    0"},
       2880, "NAXIS3 is 0"},
      {"a bomb of 2^30 pixels with its data",
       {"SIMPLE  =                    T", "BITPIX  =                    8", "NAXIS   =                    2",
        "NAXIS1  =                32768", "NAXIS2  =                32768"},
       0, "declares 32768 x 32768 pixels"},
  };
  TTempFolder folder;
  for (const TCase& c : cases) {
    const std::string path = folder.File("claims.fits");
    WriteRawFits(path, c.cards, c.dataBytes);
    try {
      (void)ReadFitsImage(path, Bytes(path), 1ull << 30);
      ADD_FAILURE() << c.what << ": read";
    } catch (const EImageLoadError& error) {
      EXPECT_NE(error.Message().find(c.reason), std::string::npos) << c.what << ": " << error.Message();
      EXPECT_EQ(error.Message().rfind("cannot open '" + path + "': ", 0), 0u) << error.Message();
    }
  }
}

TEST(FitsImageTest, MemoryLimitRefusesWithTheImagesSize) {
  TTempFolder folder;
  const std::string path = folder.File("large.fits");
  WriteFits(path, {600, 500});
  try {
    (void)ReadFitsImage(path, Bytes(path), 1u << 20);  // 1 MB: the image needs 1.2 MB of samples
    ADD_FAILURE() << "read";
  } catch (const EImageLoadError& error) {
    EXPECT_NE(error.Message().find("the image is 600 x 500 pixels (2 MB as samples), more than the 1 MB"),
              std::string::npos)
        << error.Message();
  }
  EXPECT_EQ(ReadFitsImage(path, Bytes(path), 2u << 20).Width(), 600);
}

TEST(FitsImageTest, GzipFilesReadAsThePlainOnesAndBombsStopAtTheLimit) {
  TTempFolder folder;
  const std::string plain = folder.File("plain.fits");
  WriteFits(plain, {40, 30}, {{"DATE-OBS", "2013-04-01T08:15:00"}});
  for (const char* name : {"image.fits.gz", "image.fts.gz"}) {
    const std::string packed = Gzip(Bytes(plain), folder.File(name));
    ASSERT_TRUE(IsFitsFile(packed, Bytes(packed))) << name;
    const TPixelImage image = ReadFitsImage(packed, Bytes(packed), 1ull << 30);
    EXPECT_EQ(image.Width(), 40) << name;
    EXPECT_EQ(image.Value(39, 0), 340.0) << name;  // FITS pixel (40, 30)
    EXPECT_EQ(image.time.text, "2013-04-01 08:15:00") << name;
  }
  // 64 MB of zeros pack into some 64 KB; unpacked against a limit of 8 MB they stop there.
  std::vector<std::uint8_t> zeros(64u << 20, 0);
  const std::string bomb = Gzip(zeros, folder.File("bomb.fits.gz"));
  EXPECT_LT(fs::file_size(bomb), 200'000u);
  try {
    (void)ReadFitsImage(bomb, Bytes(bomb), 8u << 20);
    ADD_FAILURE() << "unpacked";
  } catch (const EImageLoadError& error) {
    EXPECT_NE(error.Message().find("unpacks to 64 MB, more than the 8 MB"), std::string::npos) << error.Message();
  }
}

TEST(FitsImageTest, BlankPixelsAreNoData) {
  TTempFolder folder;
  const std::string path = folder.File("blank.fits");
  WriteFits(path, {5, 4}, {}, true);
  const TPixelImage image = ReadFitsImage(path, Bytes(path), 1ull << 30);
  EXPECT_TRUE(std::isnan(image.Value(0, 3)));  // FITS pixel (1, 1): bottom left
  EXPECT_EQ(image.Value(1, 3), 12.0);
}

TEST(FitsImageTest, AnUnreadableTimeIsAWarningAndNoTime) {
  struct TCase {
    const char* what;
    std::vector<TKey> keys;
    const char* text;
    bool warned;
  };
  const std::vector<TCase> cases = {
      {"a time of day of 999", {{"DATE-OBS", "2013-04-01T999"}}, "", true},
      {"TIME-OBS of xx", {{"DATE-OBS", "2013-04-01"}, {"TIME-OBS", "xx"}}, "", true},
      {"a good time", {{"DATE-OBS", "2013-04-01"}, {"TIME-OBS", "08:15:30"}}, "2013-04-01 08:15:30", false},
  };
  TTempFolder folder;
  for (const TCase& c : cases) {
    const std::string path = folder.File("time.fits");
    WriteFits(path, {4, 4}, c.keys);
    const TPixelImage image = ReadFitsImage(path, Bytes(path), 1ull << 30);
    EXPECT_EQ(image.time.text, c.text) << c.what;
    EXPECT_EQ(!image.time.warning.empty(), c.warned) << c.what;
    if (c.warned) {
      EXPECT_NE(image.time.warning.find("the header's time could not be read"), std::string::npos) << c.what;
    }
  }
}

TEST(FileAccessTest, OnlyRegularFilesAreOpenedAndNamesStayBytes) {
  TTempFolder folder;
  const std::string fifo = folder.File("image.fits");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const auto start = std::chrono::steady_clock::now();
  try {
    (void)ReadRegularFile(fifo, 1u << 20);
    ADD_FAILURE() << "a FIFO was read";
  } catch (const EImageLoadError& error) {
    EXPECT_EQ(error.Message(), "cannot open '" + fifo + "': not a regular file");
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_THROW((void)ReadRegularFile(folder.File(""), 1u << 20), EImageLoadError);  // the folder itself

  // A name that is not UTF-8 reaches the file system as its bytes.
  const std::string latin1 = folder.File("bad\xff" "name.fits");
  WriteFits(latin1, {3, 2});
  EXPECT_EQ(ReadFitsImage(latin1, ReadRegularFile(latin1, 1u << 20), 1u << 20).Width(), 3);
  try {
    (void)ReadRegularFile(folder.File("missing.fits"), 1u << 20);
    ADD_FAILURE() << "a missing file was read";
  } catch (const EImageLoadError& error) {
    EXPECT_EQ(error.Reason(), "no such file");
  }
}


// The image as CFITSIO itself reads it as TFLOAT, NaN for no data, row 0 at the top.
std::vector<float> CfitsioPicture(const std::string& path, long width, long height) {
  fitsfile* file = nullptr;
  int status = 0;
  fits_open_image(&file, path.c_str(), READONLY, &status);
  std::vector<float> picture(static_cast<std::size_t>(width * height));
  float blank = NAN;
  int anyBlank = 0;
  for (long row = 0; row < height; ++row) {
    LONGLONG first[2] = {1, row + 1};
    fits_read_pixll(file, TFLOAT, first, width, &blank, picture.data() + (height - 1 - row) * width, &anyBlank,
                    &status);
  }
  fits_close_file(file, &status);
  EXPECT_EQ(status, 0);
  return picture;
}

TEST(FitsImageTest, EveryWayOfReadingGivesCfitsiosValuesBitForBit) {
  // A float image with the values whose reading is particular (signed zeros, denormals,
  // infinities, NaN) among ordinary ones, written plain, scaled, and tile-compressed by
  // rows and by columns; each read on one core and on four, against CFITSIO's own.
  const long width = 37, height = 300;
  std::vector<float> stored(static_cast<std::size_t>(width * height));
  const float special[] = {-0.0f, 1e-40f, -1e-40f, INFINITY, -INFINITY, NAN, 3.4e38f};
  for (std::size_t n = 0; n < stored.size(); ++n) {
    stored[n] = n % 97 < 7 ? special[n % 97] : 1000.0f + static_cast<float>(n % 1013) * 0.37f;
  }
  struct TCase {
    const char* name;
    int compression;  // 0: none
    long tileWidth, tileHeight;
    double scale;
  };
  const TCase cases[] = {
      {"plain", 0, 0, 0, 1.0},
      {"scaled", 0, 0, 0, 2.0},
      {"rice rows", RICE_1, width, 1, 1.0},
      {"gzip rows", GZIP_1, width, 1, 1.0},
      {"rice 16-row tiles", RICE_1, width, 16, 1.0},
      {"rice columns", RICE_1, 1, height, 1.0},
  };
  TTempFolder folder;
  for (const TCase& c : cases) {
    const std::string path = folder.File(std::string(c.name) + ".fits");
    fitsfile* file = nullptr;
    int status = 0;
    fits_create_file(&file, ("!" + path).c_str(), &status);
    if (c.compression != 0) {
      fits_set_compression_type(file, c.compression, &status);
      long tile[2] = {c.tileWidth, c.tileHeight};
      fits_set_tile_dim(file, 2, tile, &status);
    }
    long axes[2] = {width, height};
    fits_create_img(file, FLOAT_IMG, 2, axes, &status);
    if (c.scale != 1.0) fits_update_key(file, TDOUBLE, "BSCALE", const_cast<double*>(&c.scale), nullptr, &status);
    fits_write_img(file, TFLOAT, 1, width * height, stored.data(), &status);
    fits_close_file(file, &status);
    ASSERT_EQ(status, 0) << c.name;
    const std::vector<float> expected = CfitsioPicture(path, width, height);
    for (unsigned threads : {1u, 4u}) {
      SetDecodeThreads(threads);
      const TPixelImage image = ReadFitsImage(path, Bytes(path), 1ull << 30);
      SetDecodeThreads(1);
      ASSERT_EQ(image.PixelCount(), expected.size()) << c.name;
      EXPECT_EQ(std::memcmp(image.Values(), expected.data(), expected.size() * sizeof(float)), 0)
          << c.name << " on " << threads << " cores";
    }
  }
}

}  // namespace
}  // namespace heliopos::measure
