#include "measure/core/image/ExifTime.h"

#include <cstddef>
#include <optional>

namespace heliopos::measure {

namespace {

// The TIFF structure inside the APP1 block, in its own byte order.
class TTiff {
public:
  TTiff(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool ReadHeader() {
    if (size_ < 8) return false;
    if (data_[0] == 'I' && data_[1] == 'I') little_ = true;
    else if (data_[0] == 'M' && data_[1] == 'M') little_ = false;
    else return false;
    return U16(2) == 42u;
  }
  std::optional<std::uint32_t> FirstIfd() const { return U32(4); }

  // The value offset (or the value itself) and count of a tag of an IFD.
  struct TEntry {
    std::uint32_t type;
    std::uint32_t count;
    std::size_t valueAt;  // where the value is: in the entry when it fits in 4 bytes
  };
  std::optional<TEntry> Find(std::uint32_t ifd, std::uint16_t tag) const {
    const auto entries = U16(ifd);
    if (!entries) return std::nullopt;
    for (std::uint32_t k = 0; k < *entries; ++k) {
      const std::size_t at = std::size_t{ifd} + 2 + 12 * std::size_t{k};
      const auto id = U16(at), type = U16(at + 2);
      const auto count = U32(at + 4);
      if (!id || !type || !count) return std::nullopt;
      if (*id != tag) continue;
      // ASCII and BYTE one byte a value, SHORT two, LONG four, RATIONAL eight.
      const std::size_t size = *type == 2 || *type == 1 ? 1 : *type == 3 ? 2 : *type == 5 ? 8 : 4;
      const std::size_t bytes = *count > 0xFFFFFFu ? 0xFFFFFFFFu : size * *count;
      if (bytes <= 4) return TEntry{*type, *count, at + 8};
      const auto offset = U32(at + 8);
      if (!offset) return std::nullopt;
      return TEntry{*type, *count, *offset};
    }
    return std::nullopt;
  }
  std::string Ascii(const TEntry& entry) const {
    if (entry.type != 2 || entry.valueAt > size_ || entry.count > size_ - entry.valueAt) return {};
    std::string text(reinterpret_cast<const char*>(data_ + entry.valueAt), entry.count);
    const std::size_t end = text.find('\0');
    return end == std::string::npos ? text : text.substr(0, end);
  }
  // The index-th unsigned RATIONAL of the entry; none when it is not one, runs past the
  // block or divides by zero.
  std::optional<double> Rational(const TEntry& entry, std::uint32_t index) const {
    if (entry.type != 5 || index >= entry.count) return std::nullopt;
    const std::size_t at = entry.valueAt + 8 * std::size_t{index};
    const auto numerator = U32(at), denominator = U32(at + 4);
    if (!numerator || !denominator || *denominator == 0) return std::nullopt;
    return static_cast<double>(*numerator) / static_cast<double>(*denominator);
  }
  std::optional<std::uint32_t> Byte(const TEntry& entry) const {
    if (entry.type != 1 || entry.valueAt >= size_) return std::nullopt;
    return data_[entry.valueAt];
  }
  std::optional<std::uint32_t> Long(const TEntry& entry) const {
    if (entry.type != 4) return std::nullopt;
    return U32(entry.valueAt);
  }

private:
  std::optional<std::uint32_t> U16(std::size_t at) const {
    if (at > size_ || size_ - at < 2) return std::nullopt;
    return little_ ? std::uint32_t{data_[at]} | std::uint32_t{data_[at + 1]} << 8
                   : std::uint32_t{data_[at]} << 8 | std::uint32_t{data_[at + 1]};
  }
  std::optional<std::uint32_t> U32(std::size_t at) const {
    const auto a = U16(at), b = U16(at + 2);
    if (!a || !b) return std::nullopt;
    return little_ ? *a | *b << 16 : *a << 16 | *b;
  }
  const std::uint8_t* data_;
  std::size_t size_;
  bool little_ = true;
};

// Degrees, minutes and seconds of a GPS angle, signed by its reference letter.
std::optional<double> GpsAngle(const TTiff& tiff, std::uint32_t gpsIfd, std::uint16_t refTag, std::uint16_t tag,
                               char negative) {
  const auto ref = tiff.Find(gpsIfd, refTag);
  const auto value = tiff.Find(gpsIfd, tag);
  if (!ref || !value) return std::nullopt;
  const std::string letter = tiff.Ascii(*ref);
  const auto d = tiff.Rational(*value, 0), m = tiff.Rational(*value, 1), s = tiff.Rational(*value, 2);
  if (letter.empty() || !d || !m || !s) return std::nullopt;
  const double degrees = *d + *m / 60 + *s / 3600;
  return letter[0] == negative ? -degrees : degrees;
}

// The GPS IFD's position (tags 1-6 of the EXIF standard's GPS attributes).
void ReadGps(const TTiff& tiff, std::uint32_t ifd0, TExifTime& exif) {
  const auto pointer = tiff.Find(ifd0, 0x8825);
  const auto gpsIfd = pointer ? tiff.Long(*pointer) : std::nullopt;
  if (!gpsIfd) return;
  exif.gpsLatitude = GpsAngle(tiff, *gpsIfd, 1, 2, 'S');
  exif.gpsLongitude = GpsAngle(tiff, *gpsIfd, 3, 4, 'W');
  if (!exif.gpsLatitude || !exif.gpsLongitude) {
    exif.gpsLatitude.reset();
    exif.gpsLongitude.reset();
    return;
  }
  if (const auto altitude = tiff.Find(*gpsIfd, 6)) {
    if (const auto metres = tiff.Rational(*altitude, 0)) {
      const auto ref = tiff.Find(*gpsIfd, 5);
      const bool below = ref && tiff.Byte(*ref).value_or(0) == 1;
      exif.gpsAltitude = below ? -*metres : *metres;
    }
  }
}

}  // namespace

TExifTime ReadExifTime(const std::vector<std::uint8_t>& jpeg) {
  TExifTime time;
  if (jpeg.size() < 4 || jpeg[0] != 0xFF || jpeg[1] != 0xD8) return time;
  // The markers before the image data, each with its length, until APP1 with "Exif".
  std::size_t at = 2;
  while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
    const std::uint8_t marker = jpeg[at + 1];
    const std::size_t length = std::size_t{jpeg[at + 2]} << 8 | jpeg[at + 3];
    if (marker == 0xDA || marker == 0xD9 || length < 2 || at + 2 + length > jpeg.size()) return time;
    const std::uint8_t* block = jpeg.data() + at + 4;
    const std::size_t size = length - 2;
    if (marker == 0xE1 && size > 6 && std::string(reinterpret_cast<const char*>(block), 6) == std::string("Exif\0\0", 6)) {
      TTiff tiff(block + 6, size - 6);
      if (!tiff.ReadHeader()) return time;
      const auto ifd0 = tiff.FirstIfd();
      if (!ifd0) return time;
      ReadGps(tiff, *ifd0, time);
      const auto pointer = tiff.Find(*ifd0, 0x8769);  // the Exif IFD
      const auto exifIfd = pointer ? tiff.Long(*pointer) : std::nullopt;
      if (!exifIfd) return time;
      if (const auto original = tiff.Find(*exifIfd, 0x9003)) time.dateTime = tiff.Ascii(*original);
      if (const auto zone = tiff.Find(*exifIfd, 0x9011)) time.zone = tiff.Ascii(*zone);
      return time;
    }
    at += 2 + length;
  }
  return time;
}

}  // namespace heliopos::measure
