#pragma once
// Save measurement / Open measurement: the spot table (NAME.tsv, which heliopos-cli spots
// reads as it is) and beside it the sidecar NAME.measure.json with the geometry, so that
// opening it restores the session exactly, image included.

#include <QString>

#include "computation/Errors.h"
#include "measure/core/model/GridStyle.h"
#include "measure/core/model/Measurement.h"
#include "measure/qt/SolarImage.h"

namespace heliopos::measure {

// A measurement file that cannot be written or read. Message names the file and why.
class EMeasurementFileError : public Exception {
public:
  explicit EMeasurementFileError(const QString& message) : Exception(message.toStdString()) {}
};

// Everything of a session that a file keeps: the measurement and how it was shown.
struct TSession {
  TMeasurement measurement;
  TDisplayStretch stretch;
  TGridStyle grid;
};

// The sidecar's name for a table's name: "drawing.tsv" -> "drawing.measure.json".
QString SidecarFileName(const QString& tableFileName);

// True for a name Open measurement takes: "*.measure.json", or a table with a sidecar.
bool IsMeasurementFileName(const QString& fileName);

// Writes the table and the sidecar. The image is named relative to the sidecar's folder
// when it lies there or below, absolutely otherwise. Raises EMeasurementFileError.
void SaveMeasurement(const QString& tableFileName, const TSession& session);

// Reads a sidecar (given itself or its table's name). The image name comes back absolute.
// Raises EMeasurementFileError.
TSession OpenMeasurement(const QString& fileName);

// Writes text to a file whole, through a temporary file renamed over it, so a failed
// write never leaves half a file. Raises EMeasurementFileError.
void WriteTextFile(const QString& fileName, const std::string& text);

}  // namespace heliopos::measure
