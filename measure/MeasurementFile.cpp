/*
 * Saves a measurement as two files side by side: the spot table text and a JSON sidecar. The
 * sidecar holds the image path, limb points, orientation, time, overrides, reduction, click
 * uncertainty, drawing diameter, the spots again and the display settings. Opening reads only the
 * sidecar and rebuilds a whole TSession from it; the table file is never read back. Both files go
 * through WriteTextFile, and every failure is thrown as an EMeasurementFileError whose translated
 * message names the file.
 */
#include "measure/MeasurementFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include "measure/core/model/MeasurementTable.h"

namespace heliopos::measure {

namespace {

// Every sidecar records this number. OpenMeasurement rejects a larger one and accepts smaller
// ones, including a missing version, which reads as 0.
constexpr int kFormatVersion = 1;

QString Tr(const char* text) {
  return QCoreApplication::translate("heliopos::measure::MeasurementFile", text);
}

QJsonArray PointJson(TImagePoint point) { return QJsonArray{point.x, point.y}; }

// A missing or short array gives 0 for each absent coordinate, since an out-of-range at() yields
// an undefined value.
TImagePoint PointFromJson(const QJsonValue& value) {
  const QJsonArray array = value.toArray();
  return {array.at(0).toDouble(), array.at(1).toDouble()};
}

// An absent value is stored as JSON null. OptionalFromJson turns null, a missing key or any
// non-number back into nullopt.
QJsonValue OptionalJson(const std::optional<double>& value) {
  return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
}

std::optional<double> OptionalFromJson(const QJsonValue& value) {
  if (value.isDouble()) return value.toDouble();
  return std::nullopt;
}

// These strings must match the comparisons in OpenMeasurement, which loads any other string as
// TypedAngle.
const char* SourceName(TOrientationSource source) {
  switch (source) {
    case TOrientationSource::NorthSouthLine: return "north-south line";
    case TOrientationSource::DriftLine: return "drift line";
    case TOrientationSource::TypedAngle: return "typed angle";
  }
  return "typed angle";
}

}  // namespace

QString SidecarFileName(const QString& tableFileName) {
  const QFileInfo info(tableFileName);
  // A sidecar name is returned unchanged, so OpenMeasurement accepts either file. Otherwise only
  // the last suffix is replaced: 'obs/sun.tsv' gives 'obs/sun.measure.json' and 'a.b.txt' gives
  // 'a.b.measure.json'.
  if (tableFileName.endsWith(QStringLiteral(".measure.json"))) return tableFileName;
  return info.dir().filePath(info.completeBaseName() + QStringLiteral(".measure.json"));
}

bool IsMeasurementFileName(const QString& fileName) {
  if (fileName.endsWith(QStringLiteral(".measure.json"))) return true;
  const QString suffix = QFileInfo(fileName).suffix().toLower();
  // The tsv/txt test ignores case, but such a file counts only when its sidecar exists. The
  // .measure.json test is case-sensitive.
  return (suffix == "tsv" || suffix == "txt") && QFileInfo::exists(SidecarFileName(fileName));
}

void WriteTextFile(const QString& fileName, const std::string& text) {
  QSaveFile file(fileName);
  // A short write also counts as a failure. QSaveFile replaces the target only on commit, so a
  // failed write leaves any earlier file in place.
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) ||
      !file.commit()) {
    throw EMeasurementFileError(Tr("cannot write '%1': %2").arg(fileName, file.errorString()));
  }
}

void SaveMeasurement(const QString& tableFileName, const TSession& session) {
  const TMeasurement& m = session.measurement;
  const QString sidecar = SidecarFileName(tableFileName);
  const QDir folder = QFileInfo(sidecar).absoluteDir();

  QJsonObject root;
  root["format"] = "heliopos-measure";
  root["version"] = kFormatVersion;
  QString image = QString::fromStdString(m.imageFile);
  if (!image.isEmpty()) {
    // The image path is stored relative to the sidecar's folder when the image lies in or below
    // that folder, and absolute otherwise. With the sidecar in obs, obs/img/a.png is saved as
    // 'img/a.png', while raw/a.png would need '..' and is saved as its absolute path.
    const QString relative = folder.relativeFilePath(QFileInfo(image).absoluteFilePath());
    image = relative.startsWith(QStringLiteral("..")) ? QFileInfo(image).absoluteFilePath() : relative;
  }
  root["image"] = image;
  QJsonArray limb;
  for (TImagePoint point : m.limbPoints) limb.append(PointJson(point));
  root["limbPoints"] = limb;
  QJsonObject orientation;
  orientation["source"] = SourceName(m.orientationSource);
  orientation["lineStart"] = PointJson(m.lineStart);
  orientation["lineEnd"] = PointJson(m.lineEnd);
  orientation["typedNorthAngle"] = m.typedNorthAngle;
  orientation["mirrored"] = m.mirrored;
  root["orientation"] = orientation;
  root["time"] = QString::fromStdString(m.timeText);
  root["P"] = OptionalJson(m.overrideP);
  root["B0"] = OptionalJson(m.overrideB0);
  root["L0"] = OptionalJson(m.overrideL0);
  // Only Exact is named; every other reduction is written as 'plain', and any value other than
  // 'exact' reads back as Drawing.
  root["reduction"] = m.reduction == TReduction::Exact ? "exact" : "plain";
  root["clickUncertaintyPx"] = m.clickUncertaintyPx;
  root["drawingDiameterMm"] = OptionalJson(m.drawingDiameterMm);
  QJsonArray spots;
  for (const TSpot& spot : m.spots) {
    spots.append(QJsonObject{{"name", QString::fromStdString(spot.name)},
                             {"x", spot.position.x},
                             {"y", spot.position.y}});
  }
  root["spots"] = spots;
  root["display"] = QJsonObject{
      {"stretch", session.stretch.curve == TStretchCurve::Logarithmic ? "log" : "linear"},
      {"lowPercentile", session.stretch.lowPercentile},
      {"highPercentile", session.stretch.highPercentile},
      {"grid", session.grid.visible},
      {"gridStep", session.grid.stepDegrees},
      {"carringtonLabels", session.grid.carringtonLabels},
      {"gridOpacity", session.grid.opacity}};

  // The table is written first. If that write throws, the sidecar is left untouched.
  WriteTextFile(tableFileName, SpotTableText(m));
  WriteTextFile(sidecar, QJsonDocument(root).toJson().toStdString());
}

TSession OpenMeasurement(const QString& fileName) {
  const QString sidecar = SidecarFileName(fileName);
  QFile file(sidecar);
  if (!file.open(QIODevice::ReadOnly)) {
    throw EMeasurementFileError(Tr("cannot read '%1': %2").arg(sidecar, file.errorString()));
  }
  QJsonParseError parseError{};
  // A parse error leaves the document null. Valid JSON that is not an object gives an empty root,
  // which fails the format check.
  const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
  const QJsonObject root = document.object();
  if (document.isNull() || root["format"].toString() != QStringLiteral("heliopos-measure")) {
    throw EMeasurementFileError(Tr("'%1' is not a heliopos-measure file").arg(sidecar));
  }
  if (root["version"].toInt() > kFormatVersion) {
    throw EMeasurementFileError(Tr("'%1' was written by a newer heliopos-measure").arg(sidecar));
  }

  TSession session;
  TMeasurement& m = session.measurement;
  const QString image = root["image"].toString();
  if (!image.isEmpty()) {
    // A relative name is resolved against the sidecar's folder; an absolute name stays as it is.
    m.imageFile = QFileInfo(QFileInfo(sidecar).absoluteDir(), image).absoluteFilePath().toStdString();
  }
  for (const QJsonValue& point : root["limbPoints"].toArray()) m.limbPoints.push_back(PointFromJson(point));
  const QJsonObject orientation = root["orientation"].toObject();
  const QString source = orientation["source"].toString();
  m.orientationSource = source == QStringLiteral("north-south line") ? TOrientationSource::NorthSouthLine
                        : source == QStringLiteral("drift line")     ? TOrientationSource::DriftLine
                                                                     : TOrientationSource::TypedAngle;
  m.lineStart = PointFromJson(orientation["lineStart"]);
  m.lineEnd = PointFromJson(orientation["lineEnd"]);
  m.typedNorthAngle = orientation["typedNorthAngle"].toDouble();
  m.mirrored = orientation["mirrored"].toBool();
  m.timeText = root["time"].toString().toStdString();
  m.overrideP = OptionalFromJson(root["P"]);
  m.overrideB0 = OptionalFromJson(root["B0"]);
  m.overrideL0 = OptionalFromJson(root["L0"]);
  m.reduction = root["reduction"].toString() == QStringLiteral("exact") ? TReduction::Exact : TReduction::Drawing;
  // The default of one pixel applies when the key is absent or not a number.
  m.clickUncertaintyPx = root["clickUncertaintyPx"].toDouble(1.0);
  m.drawingDiameterMm = OptionalFromJson(root["drawingDiameterMm"]);
  // Spot names and positions come from the sidecar, not from the table file.
  for (const QJsonValue& value : root["spots"].toArray()) {
    const QJsonObject spot = value.toObject();
    m.spots.push_back({spot["name"].toString().toStdString(), {spot["x"].toDouble(), spot["y"].toDouble()}});
  }
  const QJsonObject display = root["display"].toObject();
  session.stretch.curve = display["stretch"].toString() == QStringLiteral("log") ? TStretchCurve::Logarithmic
                                                                                 : TStretchCurve::Linear;
  // The display defaults below apply to any setting the sidecar lacks: a 0.5 to 99.5 percentile
  // stretch and a visible 10-degree grid at opacity 0.8 without Carrington labels.
  session.stretch.lowPercentile = display["lowPercentile"].toDouble(0.5);
  session.stretch.highPercentile = display["highPercentile"].toDouble(99.5);
  session.grid.visible = display["grid"].toBool(true);
  session.grid.stepDegrees = display["gridStep"].toDouble(10);
  session.grid.carringtonLabels = display["carringtonLabels"].toBool(false);
  session.grid.opacity = display["gridOpacity"].toDouble(0.8);
  return session;
}

}  // namespace heliopos::measure
