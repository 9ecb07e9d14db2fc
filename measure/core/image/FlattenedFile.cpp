#include "measure/core/image/FlattenedFile.h"

#include <fitsio.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>

#include "errors/Errors.h"

namespace heliopos::measure {

namespace {

std::string FitsReason(int status) {
  char text[FLEN_STATUS] = {};
  fits_get_errstatus(status, text);
  return text;
}

// A record's keyword: its first 8 characters, trailing blanks removed.
std::string KeywordOf(const std::string& record) {
  std::string keyword = record.substr(0, std::min<std::size_t>(8, record.size()));
  while (!keyword.empty() && keyword.back() == ' ') keyword.pop_back();
  return keyword;
}

bool Copied(const std::string& record) {
  char card[FLEN_CARD] = {};
  std::strncpy(card, record.c_str(), FLEN_CARD - 1);
  switch (fits_get_keyclass(card)) {
    case TYP_STRUC_KEY: case TYP_CMPRS_KEY: case TYP_SCAL_KEY: case TYP_NULL_KEY: case TYP_CKSUM_KEY: return false;
    default: break;
  }
  const std::string keyword = KeywordOf(record);
  return keyword != "END" && keyword != "EXTNAME" && keyword != "DATAMIN" && keyword != "DATAMAX";
}

void AppendChunk(std::string& png, const char* type, const std::string& data) {
  const auto u32 = [&png](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<char>((v >> shift) & 0xff));
  };
  u32(static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  png += typed;
  u32(static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

}  // namespace

std::string FlattenedFitsBytes(const std::vector<std::string>& records, int width, int height,
                               const std::vector<float>& values, const std::string& history) {
  std::size_t size = 2880;
  void* memory = std::malloc(size);
  if (!memory) throw Exception("not enough memory for the FITS file");
  fitsfile* file = nullptr;
  int status = 0;
  const auto fail = [&](const char* what) {
    const std::string reason = FitsReason(status);
    int closing = 0;
    if (file) fits_close_file(file, &closing);
    std::free(memory);
    throw Exception(std::string("cannot write the FITS file (") + what + "): " + reason);
  };
  if (fits_create_memfile(&file, &memory, &size, 2880, std::realloc, &status) != 0) fail("memory file");
  long axes[2] = {width, height};
  if (fits_create_img(file, FLOAT_IMG, 2, axes, &status) != 0) fail("image");
  std::set<std::string> seen;
  for (const std::string& record : records) {
    if (!Copied(record)) continue;
    const std::string keyword = KeywordOf(record);
    const bool repeatable = keyword == "COMMENT" || keyword == "HISTORY" || keyword.empty();
    if (!repeatable && !seen.insert(keyword).second) continue;
    char card[FLEN_CARD] = {};
    std::strncpy(card, record.c_str(), FLEN_CARD - 1);
    if (fits_write_record(file, card, &status) != 0) fail(keyword.c_str());
  }
  std::string text = history;
  while (!text.empty()) {
    const std::size_t cut = std::min<std::size_t>(70, text.size());
    if (fits_write_history(file, text.substr(0, cut).c_str(), &status) != 0) fail("HISTORY");
    text.erase(0, cut);
  }
  std::vector<float> row(static_cast<std::size_t>(width));
  for (int j = 0; j < height; ++j) {
    // FITS row j + 1 is the picture's row height - 1 - j.
    const float* source = values.data() + static_cast<std::size_t>(height - 1 - j) * static_cast<std::size_t>(width);
    std::copy(source, source + width, row.begin());
    if (fits_write_img(file, TFLOAT, static_cast<LONGLONG>(j) * width + 1, width, row.data(), &status) != 0) {
      fail("pixels");
    }
  }
  // The file ends where the data unit's last record does; the memory may run beyond.
  LONGLONG headStart = 0, dataStart = 0, dataEnd = 0;
  if (fits_flush_file(file, &status) != 0 || fits_get_hduaddrll(file, &headStart, &dataStart, &dataEnd, &status) != 0) {
    fail("flushing");
  }
  if (fits_close_file(file, &status) != 0) {
    file = nullptr;
    fail("closing");
  }
  const std::size_t end = std::min(size, static_cast<std::size_t>(dataEnd));
  std::string bytes(static_cast<const char*>(memory), end - end % 2880);
  std::free(memory);
  return bytes;
}

std::string GreyPng16Bytes(int width, int height, const std::vector<float>& values) {
  std::string raw;
  raw.reserve(static_cast<std::size_t>(height) * (1 + 2 * static_cast<std::size_t>(width)));
  for (int y = 0; y < height; ++y) {
    raw.push_back(0);  // no filter
    const float* row = values.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    for (int x = 0; x < width; ++x) {
      const double v = std::isnan(row[x]) ? 0.0 : std::clamp(std::round(row[x] * kPngQuietSun), 0.0, 65535.0);
      const auto sample = static_cast<std::uint16_t>(v);
      raw.push_back(static_cast<char>(sample >> 8));
      raw.push_back(static_cast<char>(sample & 0xff));
    }
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                static_cast<uLong>(raw.size()), 6) != Z_OK) {
    throw Exception("cannot compress the PNG's pixels");
  }
  packed.resize(packedSize);
  std::string png("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  for (const std::uint32_t v : {static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<char>((v >> shift) & 0xff));
  }
  header += std::string("\x10\x00\x00\x00\x00", 5);  // 16 bits, grey, deflate, no filter, no interlace
  AppendChunk(png, "IHDR", header);
  AppendChunk(png, "IDAT", packed);
  AppendChunk(png, "IEND", "");
  return png;
}

}  // namespace heliopos::measure
