#include "measure/core/file/SessionFile.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "files/FilePlatform.h"
#include "files/PairedSave.h"
#include "files/SafeFile.h"
#include "observing/sun/ObservationTime.h"
#include "measure/core/day/NoaaRegions.h"
#include "measure/core/file/MeasurementTables.h"
#include "measure/core/model/MeasurementTable.h"

namespace heliopos::measure {

namespace {

using nlohmann::json;

constexpr int kFormatVersion = 2;
constexpr double kMaxCoordinate = 1e9;  // pixels: far beyond any image
constexpr int kMaxDepth = 32;           // the sidecar nests four levels
// Objects and lists a sidecar may hold: each spot one (and its outline's points one
// each), each limb point one, each split one, and a few for the rest.
constexpr std::size_t kMaxContainers = 2 * kMaxSpots + kMaxLimbPoints + 2 * kMaxOutlinePoints * 10 + 16;

const char* SourceName(TOrientationSource source) {
  switch (source) {
    case TOrientationSource::NorthSouthLine: return "north-south line";
    case TOrientationSource::DriftLine: return "drift line";
    case TOrientationSource::TypedAngle: return "typed angle";
    case TOrientationSource::Site: return "site";
  }
  return "typed angle";
}

const char* DiscOriginName(TDiscOrigin origin) {
  switch (origin) {
    case TDiscOrigin::Header: return "header";
    case TDiscOrigin::Found: return "found";
    case TDiscOrigin::Typed: return "typed";
  }
  return "header";
}

json PointJson(TImagePoint point) { return json::array({point.x, point.y}); }

json OptionalJson(const std::optional<double>& value) { return value ? json(*value) : json(nullptr); }

bool Separator(char c) { return c == '/' || (c == '\\' && platform::BackslashSeparates()); }

std::vector<std::string> PathParts(const std::string& path) {
  std::vector<std::string> parts;
  std::string part;
  for (const char c : path) {
    if (Separator(c)) {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  // "." and ".." resolved lexically, empty parts (doubled separators) dropped; the
  // first part keeps the root ("" for "/", "C:" for "C:\").
  std::vector<std::string> clean;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0 && (parts[i].empty() || parts[i] == ".")) continue;
    if (i > 0 && parts[i] == ".." && clean.size() > 1) {
      clean.pop_back();
      continue;
    }
    clean.push_back(parts[i]);
  }
  return clean;
}

// The image's name as the sidecar keeps it: relative to the sidecar's folder when both
// lie on one root (so the measurement moves with its folder), absolute otherwise.
std::string StoredImageName(const std::string& image, const std::string& folder) {
  if (image.empty()) return image;
  const std::string absolute = platform::AbsolutePath(image);
  const auto a = PathParts(absolute);
  const auto f = PathParts(platform::AbsolutePath(folder));
  std::size_t common = 0;
  while (common < a.size() - 1 && common < f.size() && a[common] == f[common]) ++common;
  // Nothing in common beyond the root: a relative name would only break on a move.
  if (common < 2 && !(common == f.size())) return absolute;
  std::string relative;
  for (std::size_t i = common; i < f.size(); ++i) relative += "../";
  for (std::size_t i = common; i < a.size(); ++i) relative += a[i] + (i + 1 < a.size() ? "/" : "");
  return relative;
}

// --- reading, with the field's name in every complaint ---

[[noreturn]] void Bad(const std::string& field, const std::string& what) {
  throw ESessionFileError("'" + field + "' " + what);
}

const json* Member(const json& object, const char* name) {
  const auto it = object.find(name);
  return it == object.end() ? nullptr : &*it;
}

double Number(const json& value, const std::string& field, double low, double high) {
  if (!value.is_number()) Bad(field, "is not a number");
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < low || number > high) {
    Bad(field, "is out of range (" + ShortestNumberText(number) + "; expected " + ShortestNumberText(low) + " to " +
                   ShortestNumberText(high) + ")");
  }
  return number;
}

double NumberOr(const json& object, const char* name, const std::string& prefix, double fallback, double low,
                double high) {
  const json* value = Member(object, name);
  return value ? Number(*value, prefix + name, low, high) : fallback;
}

std::optional<double> OptionalNumber(const json& object, const char* name, double low, double high) {
  const json* value = Member(object, name);
  if (!value || value->is_null()) return std::nullopt;
  return Number(*value, name, low, high);
}

bool BoolOr(const json& object, const char* name, const std::string& prefix, bool fallback) {
  const json* value = Member(object, name);
  if (!value) return fallback;
  if (!value->is_boolean()) Bad(prefix + name, "is not true or false");
  return value->get<bool>();
}

std::string StringOr(const json& object, const char* name, const std::string& prefix, std::string fallback) {
  const json* value = Member(object, name);
  if (!value) return fallback;
  if (!value->is_string()) Bad(prefix + name, "is not a text");
  return value->get<std::string>();
}

TImagePoint Point(const json& value, const std::string& field) {
  if (!value.is_array() || value.size() != 2) Bad(field, "is not a point [x, y]");
  return {Number(value[0], field + "[0]", -kMaxCoordinate, kMaxCoordinate),
          Number(value[1], field + "[1]", -kMaxCoordinate, kMaxCoordinate)};
}

const json& ArrayOf(const json& object, const char* name, std::size_t limit, const char* what) {
  static const json empty = json::array();
  const json* value = Member(object, name);
  if (!value) return empty;
  if (!value->is_array()) Bad(name, "is not a list");
  if (value->size() > limit) {
    throw ESessionFileError("the measurement holds " + std::to_string(value->size()) + " " + what + "; at most " +
                            std::to_string(limit) + " are read");
  }
  return *value;
}

const json& ObjectOf(const json& object, const char* name) {
  static const json empty = json::object();
  const json* value = Member(object, name);
  if (!value) return empty;
  if (!value->is_object()) Bad(name, "is not an object");
  return *value;
}

// Before parsing: nesting deeper than any sidecar's, or more objects and lists than the
// limits allow (each spot is one, each limb point one), is refused, so that neither the
// parser's stack nor its memory grows with a hostile file.
enum class TShape { Fine, TooDeep, TooMany };
TShape ShapeOf(std::string_view text) {
  std::size_t containers = 0;
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxDepth) return TShape::TooDeep;
      if (++containers > kMaxContainers) return TShape::TooMany;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return TShape::Fine;
}

}  // namespace

std::string FolderOf(const std::string& fileName) {
  std::size_t end = fileName.size();
  while (end > 0 && !Separator(fileName[end - 1])) --end;
  if (end == 0) return ".";
  if (end == 1) return fileName.substr(0, 1);
  return fileName.substr(0, end - 1);
}

std::string NameOf(const std::string& fileName) {
  std::size_t start = fileName.size();
  while (start > 0 && !Separator(fileName[start - 1])) --start;
  return fileName.substr(start);
}

std::string ImageStem(const std::string& imageFile) {
  std::string name = NameOf(imageFile);
  // A compressed FITS file's two endings go together.
  for (const std::string ending : {".fits.gz", ".fts.gz", ".fit.gz"}) {
    if (name.size() > ending.size() && name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
      name.resize(name.size() - ending.size());
      return name;
    }
  }
  const std::size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.resize(dot);
  return name;
}

bool IsAbsolutePath(const std::string& fileName) {
  if (!fileName.empty() && Separator(fileName.front())) return true;
  return platform::BackslashSeparates() && fileName.size() >= 3 && fileName[1] == ':' && Separator(fileName[2]);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (IsAbsolutePath(name) || folder.empty() || folder == ".") return name;
  return Separator(folder.back()) ? folder + name : folder + "/" + name;
}

std::string SidecarFileName(const std::string& tableFileName) {
  static const std::string kSuffix = ".measure.json";
  if (tableFileName.size() >= kSuffix.size() &&
      tableFileName.compare(tableFileName.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
    return tableFileName;
  }
  const std::string name = NameOf(tableFileName);
  const auto dot = name.rfind('.');
  const std::string base = dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
  return tableFileName.substr(0, tableFileName.size() - name.size()) + base + kSuffix;
}

std::string TableFileName(const std::string& fileName) {
  static const std::string kSuffix = ".measure.json";
  if (fileName.size() > kSuffix.size() &&
      fileName.compare(fileName.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0) {
    return fileName.substr(0, fileName.size() - kSuffix.size()) + ".tsv";
  }
  return fileName;
}

bool IsMeasurementFileName(const std::string& fileName) {
  if (SidecarFileName(fileName) == fileName) return true;
  const std::string name = NameOf(fileName);
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return false;
  std::string suffix = name.substr(dot + 1);
  for (char& c : suffix) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return (suffix == "tsv" || suffix == "txt") && IsRegularFile(SidecarFileName(fileName));
}

std::string SidecarText(const TSessionState& state, const std::string& folder, std::string_view tableStamp) {
  const TMeasurement& m = state.measurement;
  json root;
  root["format"] = "heliopos-measure";
  // A file with a disc given as a circle is the second form: an older program, which
  // would drop the disc, refuses it rather than opening it without one.
  root["version"] = m.givenDisc ? kFormatVersion : 1;
  if (!tableStamp.empty()) root["table"] = std::string(tableStamp);
  root["image"] = StoredImageName(m.imageFile, folder);
  json limb = json::array();
  for (TImagePoint point : m.limbPoints) limb.push_back(PointJson(point));
  root["limbPoints"] = std::move(limb);
  root["foundLimbPoints"] = std::min(m.foundLimbPoints, m.limbPoints.size());
  if (m.givenDisc) {
    const TGivenDisc& disc = *m.givenDisc;
    json covariance = json::array();
    for (const auto& row : disc.covariance) covariance.push_back(json::array({row[0], row[1], row[2]}));
    root["disc"] = {{"centre", PointJson({disc.circle.centreX, disc.circle.centreY})},
                    {"radius", disc.circle.radius},
                    {"from", DiscOriginName(disc.origin)},
                    {"rmsResidual", disc.rmsResidual},
                    {"points", disc.points},
                    {"covariance", std::move(covariance)}};
  }
  root["orientation"] = {{"source", SourceName(m.orientationSource)},
                         {"lineStart", PointJson(m.lineStart)},
                         {"lineEnd", PointJson(m.lineEnd)},
                         {"typedNorthAngle", m.typedNorthAngle},
                         {"mirrored", m.mirrored}};
  if (m.site) {
    root["orientation"]["site"] = {{"latitude", m.site->latitude},
                                   {"longitude", m.site->longitude},
                                   {"height", m.site->height},
                                   {"from", m.siteFrom}};
  }
  if (m.cameraAngle != 0) root["orientation"]["cameraAngle"] = m.cameraAngle;
  root["time"] = SavedTimeText(m.timeText);  // ISO, as the table beside it
  root["P"] = OptionalJson(m.overrideP);
  root["B0"] = OptionalJson(m.overrideB0);
  root["L0"] = OptionalJson(m.overrideL0);
  root["reduction"] = m.reduction == TReduction::Exact ? "exact" : "plain";
  root["clickUncertaintyPx"] = m.clickUncertaintyPx;
  root["drawingDiameterMm"] = OptionalJson(m.drawingDiameterMm);
  json spots = json::array();
  for (const TSpot& spot : m.spots) {
    json entry = {{"name", spot.name}, {"x", spot.position.x}, {"y", spot.position.y}};
    if (spot.area) entry["area"] = *spot.area;
    if (spot.found) entry["found"] = true;
    if (!spot.group.empty()) entry["group"] = spot.group;
    if (spot.count) entry["n"] = *spot.count;
    if (!spot.mcIntoshClass.empty()) entry["class"] = spot.mcIntoshClass;
    if (!spot.outline.empty()) {
      json outline = json::array();
      for (TImagePoint point : spot.outline) outline.push_back(PointJson(point));
      entry["outline"] = std::move(outline);
    }
    spots.push_back(std::move(entry));
  }
  root["spots"] = std::move(spots);
  json splits = json::array();
  for (const TGroupSplit& split : m.groupSplits) {
    splits.push_back({{"group", split.group},
                      {"from", split.from},
                      {"spot", split.spot},
                      {"otherSpot", split.otherSpot},
                      {"distance", split.distance},
                      {"latitudeGap", split.latitudeGap},
                      {"longitudeGap", split.longitudeGap}});
  }
  root["groupSplits"] = std::move(splits);
  if (!m.regionFile.empty()) root["noaaRegions"] = StoredImageName(m.regionFile, folder);
  root["conditions"] = {{"seeing", m.conditions.seeing ? json(*m.conditions.seeing) : json(nullptr)},
                        {"transparency", m.conditions.transparency},
                        {"observer", m.conditions.observerCode},
                        {"quality", m.conditions.quality ? json(*m.conditions.quality) : json(nullptr)}};
  root["fromHeader"] = {{"disc", m.fromHeader.disc},
                        {"north", m.fromHeader.north},
                        {"time", m.fromHeader.time},
                        {"angles", m.fromHeader.angles}};
  root["display"] = {{"stretch", state.stretch.logarithmic ? "log" : "linear"},
                     {"lowPercentile", state.stretch.lowPercentile},
                     {"highPercentile", state.stretch.highPercentile},
                     {"grid", state.grid.visible},
                     {"gridStep", state.grid.stepDegrees},
                     {"carringtonLabels", state.grid.carringtonLabels},
                     {"gridOpacity", state.grid.opacity}};
  // Invalid UTF-8 in a name (typed or from a file name) is replaced, never a failed save.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

TSessionState ReadSidecarText(std::string_view text, const std::string& folder) {
  switch (ShapeOf(text)) {
    case TShape::TooDeep: throw ESessionFileError("not a heliopos-measure file (nested too deeply)");
    case TShape::TooMany:
      throw ESessionFileError("the measurement holds more than " + std::to_string(kMaxSpots) + " spots or " +
                              std::to_string(kMaxLimbPoints) + " limb points; at most " + std::to_string(kMaxSpots) +
                              " of each are read");
    case TShape::Fine: break;
  }
  const json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object() || StringOr(root, "format", "", "") != "heliopos-measure") {
    throw ESessionFileError("not a heliopos-measure file");
  }
  const json* version = Member(root, "version");
  if (!version) Bad("version", "is missing");
  if (!version->is_number_integer() && !version->is_number_unsigned()) Bad("version", "is not a whole number");
  const auto versionNumber = version->get<long long>();
  if (versionNumber > kFormatVersion) throw ESessionFileError("written by a newer heliopos-measure");
  if (versionNumber < 1) Bad("version", "is out of range");

  TSessionState state;
  TMeasurement& m = state.measurement;
  const std::string image = StringOr(root, "image", "", "");
  if (!image.empty()) m.imageFile = IsAbsolutePath(image) ? image : JoinPath(folder, image);

  const json& limb = ArrayOf(root, "limbPoints", kMaxLimbPoints, "limb points");
  m.limbPoints.reserve(limb.size());
  for (std::size_t i = 0; i < limb.size(); ++i) {
    m.limbPoints.push_back(Point(limb[i], "limbPoints[" + std::to_string(i) + "]"));
  }
  m.foundLimbPoints = static_cast<std::size_t>(
      NumberOr(root, "foundLimbPoints", "", 0, 0, static_cast<double>(m.limbPoints.size())));
  if (static_cast<double>(m.foundLimbPoints) != NumberOr(root, "foundLimbPoints", "", 0, 0, 1e9)) {
    Bad("foundLimbPoints", "is not a whole number");
  }

  if (const json* disc = Member(root, "disc"); disc && !disc->is_null()) {
    if (!disc->is_object()) Bad("disc", "is not an object");
    TGivenDisc given;
    const json* centre = Member(*disc, "centre");
    if (!centre) Bad("disc.centre", "is missing");
    const TImagePoint at = Point(*centre, "disc.centre");
    const json* radius = Member(*disc, "radius");
    if (!radius) Bad("disc.radius", "is missing");
    given.circle = {at.x, at.y, Number(*radius, "disc.radius", 1e-9, kMaxCoordinate)};
    const std::string from = StringOr(*disc, "from", "disc.", "header");
    if (from == "header") given.origin = TDiscOrigin::Header;
    else if (from == "found") given.origin = TDiscOrigin::Found;
    else if (from == "typed") given.origin = TDiscOrigin::Typed;
    else Bad("disc.from", "is not \"header\", \"found\" or \"typed\"");
    given.rmsResidual = NumberOr(*disc, "rmsResidual", "disc.", 0, 0, kMaxCoordinate);
    const double points = NumberOr(*disc, "points", "disc.", 0, 0, 1e9);
    if (points != std::floor(points)) Bad("disc.points", "is not a whole number");
    given.points = static_cast<std::size_t>(points);
    if (const json* covariance = Member(*disc, "covariance"); covariance && !covariance->is_null()) {
      if (!covariance->is_array() || covariance->size() != 3) Bad("disc.covariance", "is not a 3 x 3 matrix");
      for (std::size_t i = 0; i < 3; ++i) {
        const json& row = (*covariance)[i];
        if (!row.is_array() || row.size() != 3) Bad("disc.covariance", "is not a 3 x 3 matrix");
        for (std::size_t j = 0; j < 3; ++j) {
          given.covariance[i][j] = Number(row[j], "disc.covariance", -1e12, 1e12);
        }
      }
    }
    m.givenDisc = given;
  }

  const json& orientation = ObjectOf(root, "orientation");
  const std::string source = StringOr(orientation, "source", "orientation.", "typed angle");
  if (source == "north-south line") {
    m.orientationSource = TOrientationSource::NorthSouthLine;
  } else if (source == "drift line") {
    m.orientationSource = TOrientationSource::DriftLine;
  } else if (source == "typed angle") {
    m.orientationSource = TOrientationSource::TypedAngle;
  } else if (source == "site") {
    m.orientationSource = TOrientationSource::Site;
  } else {
    Bad("orientation.source", "is not \"north-south line\", \"drift line\", \"typed angle\" or \"site\"");
  }
  if (const json* site = Member(orientation, "site")) {
    if (!site->is_object()) Bad("orientation.site", "is not an object");
    const auto value = [site](const char* name, double low, double high) {
      const json* number = Member(*site, name);
      if (!number) Bad(std::string("orientation.site.") + name, "is missing");
      return Number(*number, std::string("orientation.site.") + name, low, high);
    };
    m.site = TSite{value("latitude", -90, 90), value("longitude", -180, 180), value("height", -500, 10000)};
    m.siteFrom = StringOr(*site, "from", "orientation.site.", "");
  }
  m.cameraAngle = NumberOr(orientation, "cameraAngle", "orientation.", 0, -360, 360);
  if (const json* p = Member(orientation, "lineStart")) m.lineStart = Point(*p, "orientation.lineStart");
  if (const json* p = Member(orientation, "lineEnd")) m.lineEnd = Point(*p, "orientation.lineEnd");
  m.typedNorthAngle = NumberOr(orientation, "typedNorthAngle", "orientation.", 0, -360, 360);
  m.mirrored = BoolOr(orientation, "mirrored", "orientation.", false);

  m.timeText = StringOr(root, "time", "", "");
  m.overrideP = OptionalNumber(root, "P", -360, 360);
  m.overrideB0 = OptionalNumber(root, "B0", -90, 90);
  m.overrideL0 = OptionalNumber(root, "L0", -360, 360);
  const std::string reduction = StringOr(root, "reduction", "", "plain");
  if (reduction != "plain" && reduction != "exact") Bad("reduction", "is not \"plain\" or \"exact\"");
  m.reduction = reduction == "exact" ? TReduction::Exact : TReduction::Drawing;
  m.clickUncertaintyPx = NumberOr(root, "clickUncertaintyPx", "", 1.0, 0, 100);
  m.drawingDiameterMm = OptionalNumber(root, "drawingDiameterMm", 1, 1000);

  const json& spots = ArrayOf(root, "spots", kMaxSpots, "spots");
  m.spots.reserve(spots.size());
  for (std::size_t i = 0; i < spots.size(); ++i) {
    const std::string field = "spots[" + std::to_string(i) + "]";
    if (!spots[i].is_object()) Bad(field, "is not an object");
    const json* x = Member(spots[i], "x");
    const json* y = Member(spots[i], "y");
    if (!x) Bad(field + ".x", "is missing");
    if (!y) Bad(field + ".y", "is missing");
    TSpot spot{StringOr(spots[i], "name", field + ".", ""),
               {Number(*x, field + ".x", -kMaxCoordinate, kMaxCoordinate),
                Number(*y, field + ".y", -kMaxCoordinate, kMaxCoordinate)}};
    if (const json* area = Member(spots[i], "area"); area && !area->is_null()) {
      spot.area = Number(*area, field + ".area", 0, kMaxCoordinate * kMaxCoordinate);
    }
    spot.found = BoolOr(spots[i], "found", field + ".", false);
    spot.group = StringOr(spots[i], "group", field + ".", "");
    if (const json* n = Member(spots[i], "n"); n && !n->is_null()) {
      const double value = Number(*n, field + ".n", 0, 1e6);
      if (value != std::floor(value)) Bad(field + ".n", "is not a whole number");
      spot.count = static_cast<long>(value);
    }
    spot.mcIntoshClass = StringOr(spots[i], "class", field + ".", "");
    if (const json* outline = Member(spots[i], "outline"); outline && !outline->is_null()) {
      if (!outline->is_array()) Bad(field + ".outline", "is not a list");
      if (outline->size() > kMaxOutlinePoints) {
        Bad(field + ".outline", "holds " + std::to_string(outline->size()) + " points; at most " +
                                    std::to_string(kMaxOutlinePoints) + " are read");
      }
      if (!outline->empty() && outline->size() < 3) Bad(field + ".outline", "has fewer than three points");
      spot.outline.reserve(outline->size());
      for (std::size_t k = 0; k < outline->size(); ++k) {
        spot.outline.push_back(Point((*outline)[k], field + ".outline[" + std::to_string(k) + "]"));
      }
    }
    m.spots.push_back(std::move(spot));
  }
  const json& splits = ArrayOf(root, "groupSplits", kMaxSpots, "group splits");
  for (std::size_t i = 0; i < splits.size(); ++i) {
    const std::string field = "groupSplits[" + std::to_string(i) + "]";
    if (!splits[i].is_object()) Bad(field, "is not an object");
    TGroupSplit split;
    split.group = StringOr(splits[i], "group", field + ".", "");
    split.from = StringOr(splits[i], "from", field + ".", "");
    if (split.group.empty()) Bad(field + ".group", "is missing");
    if (split.from.empty()) Bad(field + ".from", "is missing");
    split.spot = StringOr(splits[i], "spot", field + ".", "");
    split.otherSpot = StringOr(splits[i], "otherSpot", field + ".", "");
    split.distance = NumberOr(splits[i], "distance", field + ".", 0, 0, 180);
    split.latitudeGap = NumberOr(splits[i], "latitudeGap", field + ".", 0, 0, 180);
    split.longitudeGap = NumberOr(splits[i], "longitudeGap", field + ".", 0, 0, 180);
    m.groupSplits.push_back(std::move(split));
  }
  const std::string regions = StringOr(root, "noaaRegions", "", "");
  if (!regions.empty()) m.regionFile = IsAbsolutePath(regions) ? regions : JoinPath(folder, regions);
  if (const json* conditions = Member(root, "conditions"); conditions && !conditions->is_null()) {
    if (!conditions->is_object()) Bad("conditions", "is not an object");
    if (const json* seeing = Member(*conditions, "seeing"); seeing && !seeing->is_null()) {
      const double value = Number(*seeing, "conditions.seeing", 1, 5);
      if (value != std::floor(value)) Bad("conditions.seeing", "is not a whole number");
      m.conditions.seeing = static_cast<int>(value);
    }
    m.conditions.transparency = StringOr(*conditions, "transparency", "conditions.", "");
    m.conditions.observerCode = StringOr(*conditions, "observer", "conditions.", "");
    if (const json* quality = Member(*conditions, "quality"); quality && !quality->is_null()) {
      const double value = Number(*quality, "conditions.quality", 1, 5);
      if (value != std::floor(value)) Bad("conditions.quality", "is not a whole number");
      m.conditions.quality = static_cast<int>(value);
    }
  }
  if (const json* sources = Member(root, "fromHeader"); sources && !sources->is_null()) {
    if (!sources->is_object()) Bad("fromHeader", "is not an object");
    m.fromHeader.disc = BoolOr(*sources, "disc", "fromHeader.", false);
    m.fromHeader.north = BoolOr(*sources, "north", "fromHeader.", false);
    m.fromHeader.time = BoolOr(*sources, "time", "fromHeader.", false);
    m.fromHeader.angles = BoolOr(*sources, "angles", "fromHeader.", false);
  }

  const json& display = ObjectOf(root, "display");
  const std::string stretch = StringOr(display, "stretch", "display.", "linear");
  if (stretch != "linear" && stretch != "log") Bad("display.stretch", "is not \"linear\" or \"log\"");
  state.stretch.logarithmic = stretch == "log";
  state.stretch.lowPercentile = NumberOr(display, "lowPercentile", "display.", 0.5, 0, 100);
  state.stretch.highPercentile = NumberOr(display, "highPercentile", "display.", 99.5, 0, 100);
  if (state.stretch.lowPercentile > state.stretch.highPercentile) {
    Bad("display.lowPercentile", "is above display.highPercentile");
  }
  state.grid.visible = BoolOr(display, "grid", "display.", true);
  state.grid.stepDegrees = NumberOr(display, "gridStep", "display.", 10, 5, 30);
  if (state.grid.stepDegrees != 5 && state.grid.stepDegrees != 10 && state.grid.stepDegrees != 15 &&
      state.grid.stepDegrees != 30) {
    Bad("display.gridStep", "is not 5, 10, 15 or 30");
  }
  state.grid.carringtonLabels = BoolOr(display, "carringtonLabels", "display.", false);
  state.grid.opacity = NumberOr(display, "gridOpacity", "display.", 0.8, 0, 1);
  return state;
}

void SaveSession(const std::string& tableFileName, const TSessionState& state) {
  SaveSession(tableFileName, state, SolveMeasurement(state.measurement));
}

void SaveSession(const std::string& tableFileName, const TSessionState& state, const TSolution& solution) {
  const std::string sidecar = SidecarFileName(tableFileName);
  const std::string tableText = SpotTableText(state.measurement, solution);
  const std::string sidecarText =
      SidecarText(state, FolderOf(platform::AbsolutePath(sidecar)), ContentStamp(tableText));
  try {
    WritePairWhole({tableFileName, tableText}, {sidecar, sidecarText});
  } catch (const EFileError& error) {
    throw ESessionFileError(error.Message());
  }
}

TOpenedSession OpenSession(const std::string& fileName) {
  const std::string sidecar = SidecarFileName(fileName);
  std::string text;
  try {
    text = ReadFileWhole(sidecar, kMaxSidecarBytes);
  } catch (const EFileError& error) {
    throw ESessionFileError(error.Message());
  }
  TOpenedSession opened;
  try {
    opened.state = ReadSidecarText(text, FolderOf(platform::AbsolutePath(sidecar)));
  } catch (const ESessionFileError& error) {
    throw ESessionFileError(QuotedText(sidecar) + ": " + error.Message());
  }
  opened.tableFileName = TableFileName(fileName);
  // A sidecar names the table it measures by its stamp (older ones do not): a save
  // stopped half-way is settled here, and a table that is not the sidecar's is refused.
  const json stored = json::parse(text, nullptr, false);
  if (const json* stamp = stored.is_object() ? Member(stored, "table") : nullptr; stamp && stamp->is_string()) {
    if (SettlePair(opened.tableFileName, sidecar, stamp->get<std::string>(), kMaxTableBytes) ==
        TPairState::NotTogether) {
      throw ESessionFileError(QuotedText(opened.tableFileName) + " is not the table " + QuotedText(sidecar) +
                              " was saved with (changed since, or missing): the measurement is not opened, "
                              "so that its table and its results cannot disagree");
    }
  }
  TMeasurement& m = opened.state.measurement;
  if (!m.regionFile.empty()) {
    // The regions are read again from their file, looked for beside the table too; a
    // file gone or spoilt costs only the regions, never the measurement.
    std::string regions = m.regionFile;
    const std::string beside = JoinPath(FolderOf(platform::AbsolutePath(sidecar)), NameOf(regions));
    if (!IsRegularFile(regions) && IsRegularFile(beside)) regions = beside;
    try {
      m.regions = ReadRegionFile(regions).regions;
      m.regionFile = regions;
    } catch (const ESessionFileError& error) {
      opened.regionsProblem = error.Message();
    }
  }
  std::string& image = opened.state.measurement.imageFile;
  if (!image.empty() && !IsRegularFile(image)) {
    // The folder moved: the image is looked for beside the table.
    const std::string beside = JoinPath(FolderOf(platform::AbsolutePath(sidecar)), NameOf(image));
    if (IsRegularFile(beside)) {
      image = beside;
      opened.imageFoundBeside = true;
    } else {
      opened.imageMissing = true;
    }
  }
  return opened;
}

}  // namespace heliopos::measure
