#include "measure/core/image/Jpeg2000Image.h"

#include <openjpeg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>
#include <unordered_map>

#include "measure/core/image/DecodeBudget.h"
#include "measure/core/image/ImageDimensions.h"
#include "measure/core/image/ImageLoadError.h"

namespace heliopos::measure {

namespace {

struct TMemoryStream {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
};

OPJ_SIZE_T ReadBytes(void* buffer, OPJ_SIZE_T count, void* user) {
  auto* stream = static_cast<TMemoryStream*>(user);
  if (stream->at >= stream->size) return static_cast<OPJ_SIZE_T>(-1);
  const std::size_t n = std::min<std::size_t>(count, stream->size - stream->at);
  std::memcpy(buffer, stream->data + stream->at, n);
  stream->at += n;
  return n;
}

OPJ_OFF_T SkipBytes(OPJ_OFF_T count, void* user) {
  auto* stream = static_cast<TMemoryStream*>(user);
  if (count < 0) {
    const auto back = static_cast<std::size_t>(-count);
    if (back > stream->at) return -1;
    stream->at -= back;
  } else {
    stream->at = std::min(stream->size, stream->at + static_cast<std::size_t>(count));
  }
  return count;
}

OPJ_BOOL SeekBytes(OPJ_OFF_T position, void* user) {
  auto* stream = static_cast<TMemoryStream*>(user);
  if (position < 0 || static_cast<std::size_t>(position) > stream->size) return OPJ_FALSE;
  stream->at = static_cast<std::size_t>(position);
  return OPJ_TRUE;
}

void KeepError(const char* message, void* user) {
  auto* text = static_cast<std::string*>(user);
  if (text->empty() && message) {
    *text = message;
    while (!text->empty() && (text->back() == '\n' || text->back() == ' ')) text->pop_back();
  }
}
void Ignore(const char*, void*) {}

struct TCodecFree {
  void operator()(opj_codec_t* codec) const { opj_destroy_codec(codec); }
};
struct TStreamFree {
  void operator()(opj_stream_t* stream) const { opj_stream_destroy(stream); }
};
struct TImageFree {
  void operator()(opj_image_t* image) const { opj_image_destroy(image); }
};

std::uint32_t BigEndian32(const std::uint8_t* p) {
  return (static_cast<std::uint32_t>(p[0]) << 24) | (static_cast<std::uint32_t>(p[1]) << 16) |
         (static_cast<std::uint32_t>(p[2]) << 8) | static_cast<std::uint32_t>(p[3]);
}

// The text of the first top-level "xml " box of a JP2 file, or empty.
std::string XmlBox(const std::vector<std::uint8_t>& bytes) {
  std::size_t at = 0;
  while (at + 8 <= bytes.size()) {
    std::uint64_t length = BigEndian32(bytes.data() + at);
    std::size_t header = 8;
    if (length == 1) {
      if (at + 16 > bytes.size()) break;
      length = (static_cast<std::uint64_t>(BigEndian32(bytes.data() + at + 8)) << 32) |
               BigEndian32(bytes.data() + at + 12);
      header = 16;
    } else if (length == 0) {
      length = bytes.size() - at;
    }
    if (length < header || length > bytes.size() - at) break;
    if (std::memcmp(bytes.data() + at + 4, "xml ", 4) == 0) {
      return std::string(reinterpret_cast<const char*>(bytes.data() + at + header),
                         static_cast<std::size_t>(length - header));
    }
    at += static_cast<std::size_t>(length);
  }
  return {};
}

// Pixel quantities of a header made for an image `scale` times the picture's size.
void ScaleHeader(std::vector<THeaderCard>& cards, double scaleX, double scaleY) {
  for (THeaderCard& card : cards) {
    const std::optional<double> value = HeaderNumberValue(card.value);
    if (!value) continue;
    double v = *value;
    if (card.keyword == "CRPIX1") v = (v - 0.5) / scaleX + 0.5;
    else if (card.keyword == "CRPIX2") v = (v - 0.5) / scaleY + 0.5;
    else if (card.keyword == "CDELT1" || card.keyword == "CD1_1" || card.keyword == "CD2_1") v *= scaleX;
    else if (card.keyword == "CDELT2" || card.keyword == "CD1_2" || card.keyword == "CD2_2") v *= scaleY;
    else if (card.keyword == "R_SUN" || card.keyword == "SOLAR_R") v /= scaleX;
    else continue;
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", v);
    card.value = text;
  }
}

// The bytes decoding takes, from the header alone: each decoded component's samples
// (32 bits each, at its own subsampling), the tile being decoded twice over (its
// samples and the wavelet's working copy, every resolution level within them), and the
// values made from the first component.
std::uint64_t Jpeg2000DecodeBytes(opj_codec_t* codec, const opj_image_t& image, OPJ_UINT32 decoded) {
  std::uint64_t tileWidth = static_cast<std::uint64_t>(image.x1) - image.x0;
  std::uint64_t tileHeight = static_cast<std::uint64_t>(image.y1) - image.y0;
  if (opj_codestream_info_v2_t* info = opj_get_cstr_info(codec)) {
    if (info->tdx > 0) tileWidth = std::min<std::uint64_t>(tileWidth, info->tdx);
    if (info->tdy > 0) tileHeight = std::min<std::uint64_t>(tileHeight, info->tdy);
    opj_destroy_cstr_info(&info);
  }
  std::uint64_t bytes = 0;
  for (OPJ_UINT32 c = 0; c < decoded && c < image.numcomps; ++c) {
    const opj_image_comp_t& comp = image.comps[c];
    const std::uint64_t dx = std::max<OPJ_UINT32>(1, comp.dx), dy = std::max<OPJ_UINT32>(1, comp.dy);
    const std::uint64_t samples = std::uint64_t{comp.w} * comp.h;
    const std::uint64_t tileSamples = ((tileWidth + dx - 1) / dx) * ((tileHeight + dy - 1) / dy);
    bytes += 4 * samples + 2 * 4 * tileSamples;
  }
  return bytes + 4 * std::uint64_t{image.comps[0].w} * image.comps[0].h;
}

}  // namespace

bool IsJpeg2000File(const std::vector<std::uint8_t>& bytes) {
  static const std::uint8_t kJp2[12] = {0, 0, 0, 0x0C, 'j', 'P', ' ', ' ', 0x0D, 0x0A, 0x87, 0x0A};
  static const std::uint8_t kCodestream[4] = {0xFF, 0x4F, 0xFF, 0x51};
  return (bytes.size() >= 12 && std::memcmp(bytes.data(), kJp2, 12) == 0) ||
         (bytes.size() >= 4 && std::memcmp(bytes.data(), kCodestream, 4) == 0);
}

std::vector<THeaderCard> CardsFromXmlHeader(const std::string& xml, const std::string& section) {
  std::vector<THeaderCard> cards;
  const std::string opening = "<" + section + ">";
  const std::size_t open = xml.find(opening);
  const std::size_t close = xml.find("</" + section + ">");
  if (open == std::string::npos || close == std::string::npos || close < open) return cards;
  const std::size_t first = open + opening.size();
  // One pass over the tags of <fits>, and for each name the places where it closes in
  // order, so that an element whose closing tag is missing costs one look-up, not a
  // search of the rest of the box: a box of 10^5 unclosed tags takes milliseconds.
  struct TTag {
    std::size_t start;  // '<'
    std::size_t end;    // '>'
  };
  std::vector<TTag> tags;
  std::unordered_map<std::string_view, std::vector<std::size_t>> closings;  // name -> starts of "</name>"
  const std::string_view text(xml);
  for (std::size_t at = first; at < close;) {
    std::size_t start = text.find('<', at);
    if (start == std::string_view::npos || start >= close) break;
    const std::size_t end = text.find('>', start);
    if (end == std::string_view::npos || end >= close) break;
    // A stray '<' in a value ("75<<CDELT2>") is text: the tag opens at the last '<'
    // before its '>', so that no card's keyword holds an angle bracket.
    start = text.rfind('<', end);
    tags.push_back({start, end});
    if (text[start + 1] == '/') closings[text.substr(start + 2, end - start - 2)].push_back(start);
    at = end + 1;
  }
  std::unordered_map<std::string_view, std::size_t> passed;  // name -> closings already behind
  std::size_t at = first;
  for (const TTag& tag : tags) {
    if (tag.start < at) continue;  // inside a nested section already read past
    const std::string_view name = text.substr(tag.start + 1, tag.end - tag.start - 1);
    if (name.empty() || name[0] == '/' || name.find_first_of(" /") != std::string_view::npos) {
      at = tag.end + 1;  // a closing tag, an empty element, or one with attributes: not a card
      continue;
    }
    // The first "</name>" after the tag.
    const auto found = closings.find(name);
    std::size_t valueEnd = std::string_view::npos;
    if (found != closings.end()) {
      std::size_t& behind = passed[name];
      while (behind < found->second.size() && found->second[behind] <= tag.end) ++behind;
      if (behind < found->second.size()) valueEnd = found->second[behind];
    }
    if (valueEnd == std::string_view::npos) {
      at = tag.end + 1;
      continue;
    }
    const std::size_t after = valueEnd + name.size() + 3;  // past "</name>"
    std::string value(text.substr(tag.end + 1, valueEnd - tag.end - 1));
    at = after;
    if (value.find('<') != std::string::npos) continue;  // a nested section such as <history>
    if (!HeaderNumberValue(value)) {
      std::string quoted = "'";
      for (char c : value) {
        quoted += c;
        if (c == '\'') quoted += '\'';
      }
      value = quoted + "'";
    }
    cards.push_back({std::string(name), value});
  }
  return cards;
}

TPixelImage ReadJpeg2000Image(const std::string& fileName, const std::vector<std::uint8_t>& bytes,
                              std::uint64_t memoryLimit) {
  const bool codestream = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0x4F;
  std::unique_ptr<opj_codec_t, TCodecFree> codec(opj_create_decompress(codestream ? OPJ_CODEC_J2K : OPJ_CODEC_JP2));
  std::string error;
  opj_set_error_handler(codec.get(), KeepError, &error);
  opj_set_warning_handler(codec.get(), Ignore, nullptr);
  opj_set_info_handler(codec.get(), Ignore, nullptr);
  opj_dparameters_t parameters;
  opj_set_default_decoder_parameters(&parameters);
  if (!opj_setup_decoder(codec.get(), &parameters)) throw EImageLoadError(fileName, "cannot decode JPEG 2000");
  opj_codec_set_threads(codec.get(), 2);
  TMemoryStream memory{bytes.data(), bytes.size()};
  std::unique_ptr<opj_stream_t, TStreamFree> stream(opj_stream_create(1u << 20, OPJ_TRUE));
  opj_stream_set_user_data(stream.get(), &memory, nullptr);
  opj_stream_set_user_data_length(stream.get(), bytes.size());
  opj_stream_set_read_function(stream.get(), ReadBytes);
  opj_stream_set_skip_function(stream.get(), SkipBytes);
  opj_stream_set_seek_function(stream.get(), SeekBytes);
  opj_image_t* raw = nullptr;
  if (!opj_read_header(stream.get(), codec.get(), &raw)) {
    throw EImageLoadError(fileName, error.empty() ? "not a JPEG 2000 image it can read" : error);
  }
  std::unique_ptr<opj_image_t, TImageFree> image(raw);
  const long long width = static_cast<long long>(image->x1) - image->x0;
  const long long height = static_cast<long long>(image->y1) - image->y0;
  if (image->numcomps < 1) throw EImageLoadError(fileName, "the image has no pixels");
  try {
    CheckPictureSize(width, height, 4, memoryLimit);
  } catch (const EImageDimensions& refusal) {
    throw EImageLoadError(fileName, refusal.Message());
  }
  // Only what is shown is decoded: the first component, or three of one size for colour.
  // A header may claim 16,384 components; the others are never decoded.
  const opj_image_comp_t* comps = image->comps;
  const bool colour = image->numcomps >= 3 && comps[1].w == comps[0].w && comps[2].w == comps[0].w &&
                      comps[1].h == comps[0].h && comps[2].h == comps[0].h;
  const OPJ_UINT32 decoded = colour ? 3 : 1;
  const OPJ_UINT32 wanted[3] = {0, 1, 2};
  if (image->numcomps > decoded && !opj_set_decoded_components(codec.get(), decoded, wanted, OPJ_FALSE)) {
    throw EImageLoadError(fileName, error.empty() ? "cannot decode JPEG 2000" : error);
  }
  const TDecodeReservation reservation(fileName, Jpeg2000DecodeBytes(codec.get(), *image, decoded), memoryLimit);
  if (!opj_decode(codec.get(), stream.get(), image.get()) || !opj_end_decompress(codec.get(), stream.get())) {
    throw EImageLoadError(fileName, error.empty() ? "the JPEG 2000 image is damaged" : error);
  }
  if (image->numcomps < 1 || image->comps[0].data == nullptr) throw EImageLoadError(fileName, "the image has no pixels");
  const opj_image_comp_t& first = image->comps[0];
  const auto w = static_cast<std::size_t>(first.w), h = static_cast<std::size_t>(first.h);
  const bool shownInColour = colour && image->numcomps >= 3 && image->comps[1].data && image->comps[2].data &&
                             image->comps[1].w == first.w && image->comps[1].h == first.h &&
                             image->comps[2].w == first.w && image->comps[2].h == first.h;
  TSampleArray values;
  try {
    values = AllocateSamples(w * h);
  } catch (const std::bad_alloc&) {
    throw EImageLoadError(fileName, "not enough memory for the picture");
  }
  for (std::size_t k = 0; k < w * h; ++k) {
    if (shownInColour) {
      values[k] = static_cast<float>((11 * image->comps[0].data[k] + 16 * image->comps[1].data[k] +
                                      5 * image->comps[2].data[k]) / 32.0);
    } else {
      values[k] = static_cast<float>(first.data[k]);
    }
  }
  TPixelImage result = TPixelImage::FromSamples(static_cast<int>(w), static_cast<int>(h), std::move(values),
                                                TImageKind::Jpeg2000);
  result.fileName = fileName;
  const std::string xml = XmlBox(bytes);
  std::vector<THeaderCard> cards = CardsFromXmlHeader(xml);
  // Helioviewer names the measurement ("magnetogram", "continuum", "171") in a section of
  // its own; it tells the channel where a header's CONTENT is missing.
  for (const THeaderCard& card : CardsFromXmlHeader(xml, "helioviewer")) {
    if (SameHeaderKeyword(card.keyword, "HV_MEASUREMENT") && !cards.empty()) cards.push_back(card);
  }
  UpperCaseHeaderKeywords(cards);  // Helioviewer writes <date-obs>, <crpix1>, ... as well
  if (!cards.empty()) {
    result.cards = cards;
    // A reduced copy of the image the header describes: its pixel quantities scaled.
    double naxis1 = static_cast<double>(w), naxis2 = static_cast<double>(h);
    for (const THeaderCard& card : cards) {
      if (card.keyword == "NAXIS1") naxis1 = HeaderNumberValue(card.value).value_or(naxis1);
      if (card.keyword == "NAXIS2") naxis2 = HeaderNumberValue(card.value).value_or(naxis2);
    }
    const double scaleX = naxis1 / static_cast<double>(w), scaleY = naxis2 / static_cast<double>(h);
    if (scaleX > 0 && scaleY > 0 && (scaleX != 1.0 || scaleY != 1.0)) ScaleHeader(cards, scaleX, scaleY);
    result.header = InterpretSolarImageHeader(cards, static_cast<long>(w), static_cast<long>(h));
    result.time.text = result.header.time.text;
    result.time.warning = result.header.time.warning;
    if (!result.header.discRefusal.empty()) result.warnings.push_back(result.header.discRefusal);
  }
  return result;
}

}  // namespace heliopos::measure
