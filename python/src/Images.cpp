// read_image, find_disc, find_spots and measure: the images as heliopos-measure reads and
// measures them, through its own reader and its --detect.

#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Bindings.h"
#include "errors/Errors.h"
#include "files/FilePlatform.h"
#include "measure/batch/ImageDetection.h"
#include "measure/core/image/ImageFile.h"
#include "measure/core/image/FileAccess.h"
#include "measure/core/image/ImageLoadError.h"
#include "measure/core/image/LargeImageMemory.h"
#include "measure/core/image/SerVideo.h"
#include "observing/disc/ImageChannel.h"
#include "observing/disc/LimbDetection.h"
#include "observing/disc/SolarImageHeader.h"

namespace py = pybind11;

namespace heliopos::python {

namespace {

using namespace heliopos::measure;
using TPixels = py::array_t<float, py::array::c_style | py::array::forcecast>;

// The image's values as numpy sees them, without a copy: float32 (height, width). The
// reader gives values for every image the module reads (it decodes no photographs).
py::array PixelArray(TPixelImage image) {
  auto* owned = new TPixelImage(std::move(image));
  py::capsule owner(owned, [](void* p) { delete static_cast<TPixelImage*>(p); });
  const auto h = static_cast<py::ssize_t>(owned->Height()), w = static_cast<py::ssize_t>(owned->Width());
  return py::array_t<float>({h, w}, {static_cast<py::ssize_t>(sizeof(float)) * w, py::ssize_t{4}}, owned->Values(),
                            owner);
}

// A card's value as Python has it: a string without its quotes, T and F as booleans,
// an integer or a float, else the text as it stands.
py::object CardValue(const std::string& value) {
  if (const std::optional<std::string> text = HeaderStringValue(value)) return py::str(*text);
  if (value == "T") return py::bool_(true);
  if (value == "F") return py::bool_(false);
  try {
    std::size_t used = 0;
    const long long whole = std::stoll(value, &used);
    if (used == value.size()) return py::int_(whole);
    const double number = std::stod(value, &used);
    if (used == value.size()) return py::float_(number);
  } catch (const std::exception&) {
  }
  return py::str(value);
}

template <typename T>
py::object Optional(const std::optional<T>& value) {
  return value ? py::cast(*value) : py::none();
}

py::dict Placement(const TSolarImageHeader& header) {
  py::dict p;
  p["centre"] = header.centreX && header.centreY ? py::object(py::make_tuple(*header.centreX, *header.centreY))
                                                 : py::none();
  p["centre_from"] = header.centreX ? "CRPIX/CRVAL" : "";
  p["radius"] = Optional(header.radius);
  p["radius_from"] = header.radiusKeyword;
  p["solar_north"] = Optional(header.solarNorthAngle);
  p["north_from"] = header.solarNorthAngle ? "CROTA2, CROTA or the PC/CD matrix" : "";
  p["mirrored"] = header.mirrored;
  p["time"] = header.time.text.empty() ? py::object(py::none()) : py::object(py::str(header.time.text));
  p["time_from"] = header.time.keyword + (header.time.fromTai ? " (TAI)" : "");
  p["observer_b0"] = Optional(header.observerLatitude);
  p["observer_l0"] = Optional(header.observerCarringtonLongitude);
  p["from_space"] = header.fromSpace;
  p["warnings"] = header.warnings;
  return p;
}

// True when the bytes begin as a photograph or scan does: PNG, JPEG, TIFF, GIF, BMP, WebP.
bool LooksLikePhotograph(const std::vector<std::uint8_t>& bytes) {
  const auto starts = [&](std::string_view magic, std::size_t at = 0) {
    return bytes.size() >= at + magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin() + at,
                                                           [](char m, std::uint8_t b) { return static_cast<std::uint8_t>(m) == b; });
  };
  return starts("\x89PNG\r\n\x1a\n") || starts("\xff\xd8\xff") || starts("II*\0") || starts("MM\0*") ||
         starts("GIF8") || starts("BM") || (starts("RIFF") && starts("WEBP", 8));
}

// Photographs and scans are not decoded here: the programs decode them through their
// toolkit (Qt, the Windows Imaging Component), which the module does not take in. Python
// users read FITS and JPEG 2000; a photograph's pixels decoded by Pillow or imageio go to
// find_disc and find_spots as an array. Other bytes get the programs' own reason.
TPixelImage RefusePhotograph(const std::string& fileName, const std::vector<std::uint8_t>& bytes, std::uint64_t) {
  if (!LooksLikePhotograph(bytes)) throw EImageLoadError(fileName, "not an image of a known format");
  throw EImageLoadError(fileName,
                        "a photograph, which heliopos in Python does not decode (it reads FITS and JPEG 2000): "
                        "give its pixels, decoded by Pillow or imageio, to find_disc and find_spots");
}

TPixelImage ReadImageFile(const std::string& path) { return measure::ReadImageFile(path, RefusePhotograph); }

// A SER video's one frame (0-based); any other file refuses a frame.
TPixelImage ReadVideoFrame(const std::string& path, int frame) {
  std::vector<std::uint8_t> bytes = ReadRegularFile(path, ImageMemoryLimit());
  if (!IsSerFile(bytes)) throw EImageLoadError(path, "a frame is chosen only of a SER video");
  return ReadSerImage(path, bytes, frame, ImageMemoryLimit());
}

py::dict ReadImage(const std::string& path, std::optional<int> frame) {
  TPixelImage image;
  {
    py::gil_scoped_release unlocked;
    image = frame ? ReadVideoFrame(path, *frame) : ReadImageFile(path);
  }
  py::dict result;
  py::dict header;
  for (const THeaderCard& card : image.cards) {
    if (!header.contains(card.keyword)) header[py::str(card.keyword)] = CardValue(card.value);
  }
  result["header"] = header;
  result["placement"] = Placement(image.header);
  result["channel"] = ChannelName(ImageChannelOf(image.cards));
  result["time"] = image.time.text;
  result["time_needs_utc_offset"] = image.time.needsUtcOffset;
  result["time_warning"] = image.time.warning;
  result["warnings"] = image.warnings;
  result["kind"] = image.Kind() == TImageKind::Fits       ? "fits"
                   : image.Kind() == TImageKind::Jpeg2000 ? "jpeg2000"
                   : image.Kind() == TImageKind::SerVideo ? "ser"
                                                          : "photograph";
  result["pixels"] = PixelArray(std::move(image));
  return result;
}

py::dict FindDiscOn(const TPixels& pixels) {
  if (pixels.ndim() != 2) throw py::value_error("the pixels must be a 2-D array (height, width)");
  TGrayImage gray{static_cast<std::size_t>(pixels.shape(1)), static_cast<std::size_t>(pixels.shape(0))};
  gray.floatSamples = pixels.data();
  TDiscDetection found;
  {
    py::gil_scoped_release unlocked;
    found = FindDisc(gray);
  }
  py::dict d;
  // The detection puts pixel centres on whole numbers, the picture on half pixels.
  d["x"] = found.fit.circle.centreX + 0.5;
  d["y"] = found.fit.circle.centreY + 0.5;
  d["radius"] = found.fit.circle.radius;
  d["rms"] = found.fit.rms;
  d["arc"] = found.arcDegrees;
  d["edges"] = found.edges.size();
  return d;
}

// The found spots' columns; b, l, CMD, Vz, Q and error from the measurement when there
// is one, else NaN.
py::dict SpotColumns(const TSpotSearch& search, const TDiscCircle& disc, const std::vector<TSpotResult>* results) {
  const auto n = static_cast<py::ssize_t>(search.spots.size());
  py::array_t<double> x(n), y(n), b(n), l(n), CMD(n), Vz(n), Q(n), msh(n), msd(n), umbra(n);
  py::array_t<int> umbrae(n);
  py::array_t<std::int64_t> pixels(n);
  py::list errors;
  const double nan = std::nan("");
  // Millionths of the disc: the spot's projected area over the disc's, as seen on the image.
  const double discPixels = std::numbers::pi * disc.radius * disc.radius;
  for (py::ssize_t k = 0; k < n; ++k) {
    const TFoundSpot& s = search.spots[static_cast<std::size_t>(k)];
    x.mutable_at(k) = s.x;
    y.mutable_at(k) = s.y;
    msh.mutable_at(k) = s.areaMsh;
    msd.mutable_at(k) = static_cast<double>(s.pixels) / discPixels * 1e6;
    umbra.mutable_at(k) = s.umbraAreaMsh;
    umbrae.mutable_at(k) = s.umbrae;
    pixels.mutable_at(k) = static_cast<std::int64_t>(s.pixels);
    const TSpotResult* r = results ? &(*results)[static_cast<std::size_t>(k)] : nullptr;
    const bool ok = r && r->ok;
    b.mutable_at(k) = ok ? r->b : nan;
    l.mutable_at(k) = ok ? r->l : nan;
    CMD.mutable_at(k) = ok ? r->CMD : nan;
    Vz.mutable_at(k) = ok ? r->Vz : nan;
    Q.mutable_at(k) = ok ? r->Q : nan;
    errors.append(r && !r->ok ? r->error : std::string());
  }
  py::dict c;
  c["x"] = x; c["y"] = y; c["b"] = b; c["l"] = l; c["CMD"] = CMD; c["Vz"] = Vz; c["Q"] = Q;
  c["area_msh"] = msh; c["area_msd"] = msd; c["umbra_msh"] = umbra; c["umbrae"] = umbrae; c["pixels"] = pixels;
  c["error"] = py::array(errors);
  return c;
}

py::dict FindSpotsOn(const TPixels& pixels, double x, double y, double radius) {
  if (pixels.ndim() != 2) throw py::value_error("the pixels must be a 2-D array (height, width)");
  const TPhotoImage photo{static_cast<std::size_t>(pixels.shape(1)), static_cast<std::size_t>(pixels.shape(0)),
                          pixels.data()};
  const TDiscCircle disc{x, y, radius};
  TSpotSearch search;
  {
    py::gil_scoped_release unlocked;
    search = FindSpots(photo, disc);
  }
  return SpotColumns(search, disc, nullptr);
}

// The channel a caller names over the header's: "white-light" or "continuum".
std::optional<TLightKind> ChannelArgument(const std::optional<std::string>& channel) {
  if (!channel) return std::nullopt;
  const std::optional<TLightKind> kind = ChannelOverride(*channel);
  if (!kind) throw py::value_error("channel must be 'white-light' or 'continuum' (None: the header's)");
  return kind;
}

constexpr const char* kChannelHint = "give channel='white-light' if the header is wrong";

TDetectRequest Request(std::optional<std::string> time, std::optional<double> north, bool mirrored,
                       const std::optional<std::string>& channel) {
  TDetectRequest request;
  request.time = std::move(time);
  request.north = north;
  request.mirrored = mirrored;
  request.channel = ChannelArgument(channel);
  request.channelOverrideHint = kChannelHint;
  return request;
}

// A header as Python holds it (Image.header, a SunPy map's meta) as cards: strings
// quoted as a FITS card writes them, booleans T and F, numbers as Python writes them.
std::vector<THeaderCard> CardsOf(const py::dict& header) {
  std::vector<THeaderCard> cards;
  for (const auto& [keyword, value] : header) {
    std::string text;
    if (py::isinstance<py::str>(value)) {
      text = "'";
      for (char c : value.cast<std::string>()) text += c == '\'' ? std::string("''") : std::string(1, c);
      text += "'";
    } else if (py::isinstance<py::bool_>(value)) {
      text = value.cast<bool>() ? "T" : "F";
    } else {
      text = py::str(value).cast<std::string>();
    }
    cards.push_back({py::str(keyword).cast<std::string>(), text});
  }
  return cards;
}

// Why find_spots does not look for spots on an image of this header ("" when it does),
// with the override's hint; channel as find_spots takes it.
std::string SpotRefusalOf(const py::dict& header, const std::optional<std::string>& channel) {
  if (ChannelArgument(channel)) return {};
  const std::string refusal = SpotSearchRefusal(ImageChannelOf(CardsOf(header)));
  return refusal.empty() ? refusal : refusal + "; " + kChannelHint;
}

py::dict DetectionResult(const TImageDetection& d, const std::string& rows, const std::string& table) {
  py::dict result = SpotColumns(d.search, d.disc, &d.results);
  py::dict disc;
  disc["x"] = d.disc.centreX;
  disc["y"] = d.disc.centreY;
  disc["radius"] = d.disc.radius;
  disc["north"] = d.measurement.typedNorthAngle;
  disc["disc_from"] = d.discFrom;
  disc["north_from"] = d.northFrom;
  disc["time"] = d.measurement.timeText;
  disc["time_from"] = d.timeFrom;
  disc["angles_from"] = d.anglesFrom;
  py::dict out;
  out["spots"] = result;
  out["disc"] = disc;
  out["rows"] = rows;
  out["table"] = table;
  return out;
}

// What --detect does for one image; with write, the two files it saves too (in folder,
// or beside the image when folder is empty).
py::dict MeasureFile(const std::string& path, std::optional<std::string> time, std::optional<double> north,
                     bool mirrored, bool write, const std::string& folder, const std::optional<std::string>& channel) {
  TDetectRequest request = Request(std::move(time), north, mirrored, channel);
  request.folder = folder;
  TImageDetection d;
  std::string rows, table;
  std::optional<std::string> notSaved;
  {
    py::gil_scoped_release unlocked;
    const TPixelImage image = ReadImageFile(path);
    d = DetectOnImage(request, image, path);
    d.measurement.imageFile = platform::AbsolutePath(path);
    rows = DetectionRows(d, path);
    table = DetectionTablePath(request, path);
    if (write) {
      try {
        SaveDetection(d, table);
      } catch (const Exception& error) {
        notSaved = error.Message();
      }
    }
  }
  if (notSaved) {
    PyErr_SetString(gWriteError.ptr(), notSaved->c_str());
    throw py::error_already_set();
  }
  return DetectionResult(d, rows, write ? table : std::string());
}

// The same on pixels in memory whose placement the caller knows (a SunPy map's WCS):
// the header fields given are placed as a file's header would place them.
py::dict MeasurePixels(const TPixels& pixels, const std::string& name, std::optional<std::string> time,
                       std::optional<double> north, bool mirrored, std::optional<double> centreX,
                       std::optional<double> centreY, std::optional<double> radius,
                       std::optional<double> solarNorth, bool headerMirrored, std::optional<double> observerB0,
                       std::optional<double> observerL0, const py::dict& header,
                       const std::optional<std::string>& channel) {
  if (pixels.ndim() != 2) throw py::value_error("the pixels must be a 2-D array (height, width)");
  const TDetectRequest request = Request(std::move(time), north, mirrored, channel);
  std::vector<THeaderCard> cards = CardsOf(header);
  const int w = static_cast<int>(pixels.shape(1)), h = static_cast<int>(pixels.shape(0));
  TImageDetection d;
  std::string rows;
  {
    py::gil_scoped_release unlocked;
    TPixelImage image =
        TPixelImage::FromValues(w, h, std::vector<float>(pixels.data(), pixels.data() + pixels.size()));
    image.header.centreX = centreX;
    image.header.centreY = centreY;
    image.header.radius = radius;
    image.header.solarNorthAngle = solarNorth;
    image.header.mirrored = headerMirrored;
    image.header.observerLatitude = observerB0;
    image.header.observerCarringtonLongitude = observerL0;
    image.header.fromSpace = observerB0 && observerL0;
    image.cards = std::move(cards);
    d = DetectOnImage(request, image, name);
    rows = DetectionRows(d, name);
  }
  return DetectionResult(d, rows, std::string());
}

}  // namespace

void BindImages(py::module_& module) {
  module.def("_read_image", &ReadImage, py::arg("path"), py::arg("frame") = std::nullopt);
  module.def("_find_disc", &FindDiscOn, py::arg("pixels"));
  module.def("_find_spots", &FindSpotsOn, py::arg("pixels"), py::arg("x"), py::arg("y"), py::arg("radius"));
  module.def("_measure", &MeasureFile, py::arg("path"), py::arg("time"), py::arg("north"), py::arg("mirrored"),
             py::arg("write"), py::arg("folder"), py::arg("channel") = py::none());
  module.def("_measure_pixels", &MeasurePixels, py::arg("pixels"), py::arg("name"), py::arg("time"),
             py::arg("north"), py::arg("mirrored"), py::arg("centre_x"), py::arg("centre_y"), py::arg("radius"),
             py::arg("solar_north"), py::arg("header_mirrored"), py::arg("observer_b0"), py::arg("observer_l0"),
             py::arg("header") = py::dict(), py::arg("channel") = py::none());
  module.def("_spot_refusal", &SpotRefusalOf, py::arg("header"), py::arg("channel") = py::none());
}

}  // namespace heliopos::python
