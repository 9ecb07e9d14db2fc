#include "measure/core/image/FitsImage.h"

#include <fitsio.h>
#include <zlib.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <thread>
#include <atomic>

#include "measure/core/image/DecodeBudget.h"
#include "measure/core/image/FitsAxisCount.h"
#include "measure/core/image/ImageDimensions.h"
#include "measure/core/image/ImageLoadError.h"

namespace heliopos::measure {

namespace {

// The cores one image's tiles may be decompressed on (SetDecodeThreads).
std::atomic<unsigned> decodeThreads{1};

std::string FitsErrorText(int status) {
  char text[FLEN_STATUS] = {};
  fits_get_errstatus(status, text);
  return text;
}

struct TFitsCloser {
  void operator()(fitsfile* file) const {
    int status = 0;
    fits_close_file(file, &status);
  }
};
using TFitsFile = std::unique_ptr<fitsfile, TFitsCloser>;

bool EndsWith(const std::string& text, const char* suffix) {
  const std::size_t n = std::strlen(suffix);
  if (text.size() < n) return false;
  for (std::size_t i = 0; i < n; ++i) {
    char c = text[text.size() - n + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

bool IsGzip(const std::vector<std::uint8_t>& bytes) {
  return bytes.size() >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
}

struct TInflater {
  z_stream stream{};
  bool ready = false;
  ~TInflater() {
    if (ready) inflateEnd(&stream);
  }
};

// Inflates `packed` into `out`, at most `most` bytes, and returns the unpacked size:
// most + 1 when the stream goes on beyond. Raises EImageLoadError for a damaged stream.
std::uint64_t Inflate(const std::string& fileName, const std::vector<std::uint8_t>& packed, std::uint8_t* out,
                      std::uint64_t most) {
  TInflater inflater;
  z_stream& stream = inflater.stream;
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw EImageLoadError(fileName, "cannot unpack the gzip file");
  inflater.ready = true;
  stream.next_in = const_cast<Bytef*>(packed.data());
  stream.avail_in = static_cast<uInt>(std::min<std::size_t>(packed.size(), std::numeric_limits<uInt>::max()));
  std::uint64_t total = 0;
  std::uint8_t spare = 0;
  while (true) {
    const std::uint64_t room = most - total;
    if (room == 0) {
      // The claimed size is reached: one byte more tells whether the stream goes on.
      stream.next_out = &spare;
      stream.avail_out = 1;
    } else {
      stream.next_out = out + total;
      stream.avail_out = static_cast<uInt>(std::min<std::uint64_t>(room, std::numeric_limits<uInt>::max()));
    }
    const uInt before = stream.avail_out;
    const int result = inflate(&stream, Z_NO_FLUSH);
    total += before - stream.avail_out;
    if (total > most) return most + 1;
    if (result == Z_STREAM_END) return total;
    if (result == Z_OK) continue;
    if (result == Z_BUF_ERROR && stream.avail_in > 0 && stream.avail_out == 0) continue;
    break;
  }
  throw EImageLoadError(fileName, "the gzip file is damaged or cut short");
}

// The unpacked form of a gzip file, in memory of the size its trailer gives (ISIZE, the
// size modulo 2^32), reserved beforehand: a trailer claiming more than the decode may take
// is refused before anything is unpacked, and a stream that runs past its claim (a file of
// 4 GB or more, or a forged trailer) is stopped there. No buffer grows, so nothing
// overshoots the budget, and the stream is unpacked once.
std::vector<std::uint8_t> Gunzip(const std::string& fileName, const std::vector<std::uint8_t>& packed,
                                 TDecodeReservation& reservation) {
  if (packed.size() < 18) throw EImageLoadError(fileName, "the gzip file is damaged or cut short");
  const std::uint8_t* trailer = packed.data() + packed.size() - 4;
  const std::uint64_t claimed = static_cast<std::uint64_t>(trailer[0]) | (static_cast<std::uint64_t>(trailer[1]) << 8) |
                                (static_cast<std::uint64_t>(trailer[2]) << 16) |
                                (static_cast<std::uint64_t>(trailer[3]) << 24);
  const std::uint64_t whole = (claimed + 2879) / 2880 * 2880;
  const std::uint64_t most = reservation.Available();
  if (whole > most) {
    throw EImageLoadError(fileName, "the gzip file unpacks to " + MegabytesText(claimed) + ", more than the " +
                                        MegabytesText(most) + " this program can decode it in");
  }
  reservation.Grow(whole, "the unpacked file");
  std::vector<std::uint8_t> out;
  try {
    // Room for the zeros that complete the last 2,880-byte record (ReadFitsImage), so
    // that completing it never copies the file.
    out.reserve(static_cast<std::size_t>(whole));
    out.resize(static_cast<std::size_t>(claimed));
  } catch (const std::bad_alloc&) {
    throw EImageLoadError(fileName, "not enough memory to unpack the gzip file");
  }
  const std::uint64_t size = Inflate(fileName, packed, out.data(), claimed);
  if (size > claimed) {
    throw EImageLoadError(fileName, "the gzip file unpacks to more than the " + MegabytesText(claimed) +
                                        " its trailer gives: it is 4 GB or more, or damaged");
  }
  if (size != claimed) throw EImageLoadError(fileName, "the gzip file is damaged or cut short");
  return out;
}

// The cards of the current HDU as (keyword, value text).
void AppendCards(fitsfile* file, std::vector<THeaderCard>& cards) {
  int status = 0;
  int count = 0;
  int more = 0;
  if (fits_get_hdrspace(file, &count, &more, &status) != 0) return;
  for (int i = 1; i <= count; ++i) {
    char name[FLEN_KEYWORD] = {};
    char value[FLEN_VALUE] = {};
    char comment[FLEN_COMMENT] = {};
    if (fits_read_keyn(file, i, name, value, comment, &status) != 0) {
      status = 0;
      continue;
    }
    if (name[0] == '\0' || value[0] == '\0') continue;  // COMMENT, HISTORY, blank cards
    cards.push_back({name, value});
  }
  UpperCaseHeaderKeywords(cards);  // a keyword is the same in any case
}

// Rows [begin, end) of the first plane (FITS order, 0 the first row) into their places in
// the picture, whose row 0 is the FITS image's last, `chunk` rows a read: each chunk is
// read in FITS order into the rows it takes and turned upside down there. No buffer
// beyond the samples and CFITSIO's own tile.
void ReadRows(fitsfile* file, int naxis, std::size_t width, std::size_t height, std::size_t begin, std::size_t end,
              std::size_t chunk, float* values, int& status) {
  std::vector<long> first(static_cast<std::size_t>(naxis), 1), last(static_cast<std::size_t>(naxis), 1),
      step(static_cast<std::size_t>(naxis), 1);
  last[0] = static_cast<long>(width);
  float blank = std::numeric_limits<float>::quiet_NaN();
  int anyBlank = 0;
  for (std::size_t from = begin; from < end && status == 0; from += chunk) {
    const std::size_t to = std::min(end, from + chunk);
    first[1] = static_cast<long>(from + 1);
    last[1] = static_cast<long>(to);
    float* target = values + (height - to) * width;
    fits_read_subset(file, TFLOAT, first.data(), last.data(), step.data(), &blank, target, &anyBlank, &status);
    for (std::size_t i = 0, j = to - from - 1; i < j; ++i, --j) {
      std::swap_ranges(target + i * width, target + (i + 1) * width, target + j * width);
    }
  }
}

// A plain 32-bit float image with neither BSCALE nor BZERO, the commonest of mission
// archives' calibrated images, read in one pass from the file's bytes into the samples:
// each big-endian float as CFITSIO reads one as TFLOAT with NaN for no data, NaN and
// infinities as NaN, zeros and denormals as +0. False (nothing read) for any other image.
bool ReadPlainFloats(fitsfile* file, const void* memory, std::size_t memorySize, std::size_t width,
                     std::size_t height, float* values, int& status) {
  int bitpix = 0;
  if (fits_get_img_equivtype(file, &bitpix, &status) != 0 || bitpix != FLOAT_IMG) return false;
  for (const char* key : {"BSCALE", "BZERO"}) {
    double value = 0;
    int missing = 0;
    if (fits_read_key(file, TDOUBLE, key, &value, nullptr, &missing) == 0) {
      if (value != (key[1] == 'S' ? 1.0 : 0.0)) return false;
    } else if (missing != KEY_NO_EXIST) {
      return false;
    }
  }
  LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
  if (fits_get_hduaddrll(file, &headStart, &dataStart, &dataEnd, &status) != 0) return false;
  const std::uint64_t bytes = static_cast<std::uint64_t>(width) * height * 4;
  if (dataStart < 0 || static_cast<std::uint64_t>(dataStart) > memorySize ||
      bytes > memorySize - static_cast<std::uint64_t>(dataStart)) {
    return false;
  }
  const auto* data = static_cast<const std::uint8_t*>(memory) + dataStart;
  for (std::size_t row = 0; row < height; ++row) {
    const std::uint8_t* in = data + row * width * 4;
    float* out = values + (height - 1 - row) * width;
    for (std::size_t x = 0; x < width; ++x) {
      std::uint32_t word = 0;
      std::memcpy(&word, in + 4 * x, 4);
      if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
      const std::uint32_t exponent = word & 0x7f800000u;
      const std::uint32_t read = exponent == 0x7f800000u ? 0x7fc00000u : exponent == 0 ? 0u : word;
      std::memcpy(out + x, &read, 4);
    }
  }
  return true;
}

// The first plane into the picture's samples. A tile-compressed image is shared among
// the cores DecodeThreads allows, each decompressing its own band of whole tiles through
// a handle of its own on the same bytes (CFITSIO built thread-safe; otherwise one core).
void ReadPlane(fitsfile* file, void* memory, std::size_t memorySize, int naxis, std::size_t width,
               std::size_t height, float* values, int& status) {
  if (width > static_cast<std::size_t>(std::numeric_limits<long>::max()) ||
      height > static_cast<std::size_t>(std::numeric_limits<long>::max())) {
    status = BAD_NAXES;
    return;
  }
  // A plain image is read a row a read, straight into its place. A compressed one is
  // read a few whole tiles a read and turned over while in the cache when its tiles are
  // whole rows (as archives tile); tiles narrower than the image are read a band a read,
  // since every read decompresses each tile it touches.
  const int compressed = fits_is_compressed_image(file, &status);
  if (status != 0) return;
  if (!compressed) {
    if (!ReadPlainFloats(file, memory, memorySize, width, height, values, status)) {
      ReadRows(file, naxis, width, height, 0, height, 1, values, status);
    }
    return;
  }
  std::vector<long> tile(static_cast<std::size_t>(naxis), 1);
  fits_get_tile_dim(file, naxis, tile.data(), &status);
  if (status != 0) return;
  const std::size_t tileRows = tile[1] > 0 ? static_cast<std::size_t>(tile[1]) : height;
  const bool rowTiles = tile[0] <= 0 || static_cast<std::size_t>(tile[0]) >= width;
  const std::size_t rowsForCache = std::max<std::size_t>(1, (256u << 10) / (4 * width));
  const std::size_t chunk = rowTiles ? (std::max(rowsForCache, tileRows) + tileRows - 1) / tileRows * tileRows : height;
  const std::size_t tiles = (height + tileRows - 1) / tileRows;
  // A band of at least 64 rows: fewer would cost more in reads than the cores give back.
  const std::size_t most = std::max<std::size_t>(1, height / 64);
  const std::size_t threads =
      fits_is_reentrant() ? std::min({static_cast<std::size_t>(DecodeThreads()), tiles, most}) : 1;
  const auto band = [&](std::size_t k) { return std::min(height, (tiles * k / threads) * tileRows); };
  if (threads <= 1) {
    ReadRows(file, naxis, width, height, 0, height, chunk, values, status);
    return;
  }
  int hdu = 1;
  fits_get_hdu_num(file, &hdu);
  std::vector<int> statuses(threads, 0);
  std::vector<std::thread> helpers;
  const auto readBand = [&](std::size_t k) {
    int& own = statuses[k];
    void* shared = memory;
    std::size_t size = memorySize;
    fitsfile* raw = nullptr;
    // A name of its own: CFITSIO shares the state of a file opened twice by one name.
    const std::string name = "band" + std::to_string(k) + ".fits";
    if (fits_open_memfile(&raw, name.c_str(), READONLY, &shared, &size, 0, nullptr, &own) != 0) return;
    TFitsFile handle(raw);
    int type = 0;
    if (fits_movabs_hdu(handle.get(), hdu, &type, &own) != 0) return;
    ReadRows(handle.get(), naxis, width, height, band(k), band(k + 1), chunk, values, own);
  };
  std::size_t started = 1;
  try {
    for (; started < threads; ++started) helpers.emplace_back(readBand, started);
  } catch (const std::system_error&) {
    // No thread to be had: this one reads the bands left.
  }
  ReadRows(file, naxis, width, height, band(0), band(1), chunk, values, statuses[0]);
  for (std::size_t k = started; k < threads; ++k) readBand(k);
  for (std::thread& t : helpers) t.join();
  for (int s : statuses) {
    if (s != 0) {
      status = s;
      return;
    }
  }
}

// The records of the current HDU as the file has them (80 characters each), for a copy
// of the header (the flattened image's).
void AppendRecords(fitsfile* file, std::vector<std::string>& records) {
  int status = 0, count = 0, more = 0;
  if (fits_get_hdrspace(file, &count, &more, &status) != 0) return;
  for (int i = 1; i <= count; ++i) {
    char card[FLEN_CARD] = {};
    if (fits_read_record(file, i, card, &status) != 0) {
      status = 0;
      continue;
    }
    records.emplace_back(card);
  }
}

}  // namespace

void SetDecodeThreads(unsigned threads) { decodeThreads = std::max(1u, threads); }

unsigned DecodeThreads() { return decodeThreads; }

bool IsFitsFile(const std::string& fileName, const std::vector<std::uint8_t>& bytes) {
  if (bytes.size() >= 9 && std::memcmp(bytes.data(), "SIMPLE  =", 9) == 0) return true;
  return IsGzip(bytes) && (EndsWith(fileName, ".fits.gz") || EndsWith(fileName, ".fts.gz") ||
                           EndsWith(fileName, ".fit.gz"));
}

TPixelImage ReadFitsImage(const std::string& fileName, std::vector<std::uint8_t> bytes, std::uint64_t memoryLimit) {
  // The file's bytes are held while it is decoded: they count with the rest.
  TDecodeReservation reservation(fileName, bytes.size(), memoryLimit);
  if (IsGzip(bytes)) {
    bytes = Gunzip(fileName, bytes, reservation);
    reservation.ShrinkTo(bytes.capacity());
  }
  if (bytes.size() < 2880) throw EImageLoadError(fileName, "the FITS file is cut short");
  try {
    CheckFitsAxisCounts(bytes);
  } catch (const EImageDimensions& error) {
    throw EImageLoadError(fileName, error.Message());
  }
  // CFITSIO reads its memory in records of 2,880 bytes, the last one whole even when the
  // file ends inside it: a file cut short is given the rest of its last record as zeros
  // (the size check below still counts only the bytes the file holds).
  const std::size_t fileSize = bytes.size();
  if (bytes.size() % 2880 != 0) {
    const std::size_t whole = bytes.size() + (2880 - bytes.size() % 2880);
    // A file read as it is may be copied once to grow: that copy counts too, for a moment.
    const std::uint64_t held = reservation.Bytes();
    if (bytes.capacity() < whole) reservation.Grow(whole, "a copy of the file");
    bytes.resize(whole, 0);
    reservation.ShrinkTo(std::max<std::uint64_t>(held, whole));
  }
  void* memory = bytes.data();
  std::size_t memorySize = bytes.size();
  fitsfile* raw = nullptr;
  int status = 0;
  if (fits_open_memfile(&raw, "image.fits", READONLY, &memory, &memorySize, 0, nullptr, &status) != 0) {
    throw EImageLoadError(fileName, FitsErrorText(status));
  }
  TFitsFile file(raw);
  std::vector<THeaderCard> cards;
  AppendCards(file.get(), cards);
  std::vector<std::string> records;
  AppendRecords(file.get(), records);
  // The primary HDU, or the first image extension when the primary one holds no image.
  int naxis = 0;
  fits_get_img_dim(file.get(), &naxis, &status);
  while (status == 0 && naxis < 2) {
    int hduType = 0;
    if (fits_movrel_hdu(file.get(), 1, &hduType, &status) != 0) break;
    if (hduType == IMAGE_HDU) fits_get_img_dim(file.get(), &naxis, &status);
  }
  if (naxis > kMostFitsAxes) {
    throw EImageLoadError(fileName, "NAXIS = " + std::to_string(naxis) + ": the image has more axes than the " +
                                        std::to_string(kMostFitsAxes) + " this program reads");
  }
  if (status != 0 || naxis < 2) throw EImageLoadError(fileName, "the FITS file holds no image");
  // The extension's own cards come first, so that they win over the primary header's.
  std::vector<THeaderCard> own;
  AppendCards(file.get(), own);
  if (!own.empty() && own.size() != cards.size()) cards.insert(cards.begin(), own.begin(), own.end());
  if (int hdu = 1; fits_get_hdu_num(file.get(), &hdu) > 1) AppendRecords(file.get(), records);

  std::vector<LONGLONG> axes(static_cast<std::size_t>(naxis), 1);
  int bitpix = 0;
  fits_get_img_type(file.get(), &bitpix, &status);
  fits_get_img_sizell(file.get(), naxis, axes.data(), &status);
  if (status != 0) throw EImageLoadError(fileName, FitsErrorText(status));
  std::uint64_t dataBytes = std::numeric_limits<std::uint64_t>::max();
  if (!fits_is_compressed_image(file.get(), &status)) {
    LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
    fits_get_hduaddrll(file.get(), &headStart, &dataStart, &dataEnd, &status);
    if (status != 0) throw EImageLoadError(fileName, FitsErrorText(status));
    dataBytes = dataStart < static_cast<LONGLONG>(fileSize) ? fileSize - static_cast<std::uint64_t>(dataStart) : 0;
  }
  status = 0;
  std::vector<long long> declared(axes.begin(), axes.end());
  TImagePlane plane;
  try {
    plane = CheckImageDimensions(declared, std::abs(bitpix) / 8, dataBytes, std::min(memoryLimit, DecodeBudgetBytes()));
  } catch (const EImageDimensions& error) {
    throw EImageLoadError(fileName, error.Message());
  }
  const auto width = static_cast<std::size_t>(plane.width);
  const auto height = static_cast<std::size_t>(plane.height);
  reservation.Grow(static_cast<std::uint64_t>(width) * height * sizeof(float), "the samples");
  TSampleArray values;
  try {
    values = AllocateSamples(width * height);
  } catch (const std::bad_alloc&) {
    throw EImageLoadError(fileName, "not enough memory for an image of " + std::to_string(width) + " x " +
                                        std::to_string(height) + " pixels");
  }
  // The first FITS row goes to the bottom of the picture. Reading as TFLOAT applies
  // BSCALE and BZERO; blank pixels become NaN.
  ReadPlane(file.get(), memory, memorySize, naxis, width, height, values.get(), status);
  if (status != 0) throw EImageLoadError(fileName, FitsErrorText(status));
  file.reset();

  TPixelImage image = TPixelImage::FromSamples(static_cast<int>(width), static_cast<int>(height), std::move(values),
                                               TImageKind::Fits);
  image.fileName = fileName;
  image.header = InterpretSolarImageHeader(cards, plane.width, plane.height);
  image.cards = std::move(cards);
  image.headerRecords = std::move(records);
  image.time.text = image.header.time.text;
  image.time.warning = image.header.time.warning;
  if (plane.moreThanOnePlane) image.warnings.push_back("the FITS image has more than one plane: the first is shown");
  if (!image.header.discRefusal.empty()) image.warnings.push_back(image.header.discRefusal);
  return image;
}

}  // namespace heliopos::measure
