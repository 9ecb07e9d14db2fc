#pragma once
// Save measurement / Open measurement: the spot table (NAME.tsv, which heliopos-cli spots
// reads as it is) and beside it the sidecar NAME.measure.json with the geometry, so that
// opening it restores the session, image included. The sidecar names the image relative
// to its own folder when it lies there or below, absolutely otherwise; opening looks for
// a missing image beside the table as well.

#include <cstddef>
#include <string>
#include <string_view>

#include "measure/core/model/SessionState.h"
#include "measure/core/session/Solution.h"

namespace heliopos::measure {

// Sane limits of a sidecar: beyond these it is refused with a message.
inline constexpr std::size_t kMaxSpots = 100000;
inline constexpr std::size_t kMaxLimbPoints = 100000;
inline constexpr std::size_t kMaxOutlinePoints = 10000;  // of one spot's outline
inline constexpr std::size_t kMaxSidecarBytes = 32u << 20;  // the limits' worth, with room
inline constexpr std::size_t kMaxTableBytes = 64u << 20;    // the spot table beside it

// The sidecar's name for a table's name: "drawing.tsv" -> "drawing.measure.json".
std::string SidecarFileName(const std::string& tableFileName);
// The table's name for a sidecar's: "drawing.measure.json" -> "drawing.tsv"; a table's
// name is returned as it is.
std::string TableFileName(const std::string& fileName);

// True for a name Open measurement takes: "*.measure.json", or a .tsv/.txt table with
// a sidecar.
bool IsMeasurementFileName(const std::string& fileName);

// The sidecar's text. folder: the sidecar's folder (absolute), against which the image is
// made relative.
// tableStamp: the ContentStamp of the table saved with it (PairedSave.h), or empty.
std::string SidecarText(const TSessionState& state, const std::string& folder, std::string_view tableStamp = {});

// Reads a sidecar's text. Every value is checked for its type and range; the message of
// ESessionFileError names the field ("'spots[3].x' is not a number"). The image comes
// back as stored, made absolute against folder when relative.
TSessionState ReadSidecarText(std::string_view text, const std::string& folder);

// Writes the table and the sidecar together, the sidecar stamped with the table's
// contents (PairedSave.h): after a stop at any instant, the next OpenSession finds the
// old measurement or the new one whole. Raises ESessionFileError.
void SaveSession(const std::string& tableFileName, const TSessionState& state);
// The same with the state's solution already made (the session's).
void SaveSession(const std::string& tableFileName, const TSessionState& state, const TSolution& solution);

struct TOpenedSession {
  TSessionState state;
  std::string tableFileName;
  // The image file was not found where the sidecar says nor beside the table: the
  // measurement opens without it, and imageFile keeps the stored name.
  bool imageMissing = false;
  bool imageFoundBeside = false;  // found beside the table instead of where stored
  // The NOAA region file could not be read again (why, naming it): the measurement opens
  // with its name kept and no regions.
  std::string regionsProblem;
};

// Reads a sidecar (given itself or its table's name), first settling a save that was
// stopped (SettlePair). Raises ESessionFileError, also for a stamped sidecar whose table
// is not the one it was saved with.
TOpenedSession OpenSession(const std::string& fileName);

// Folder and name parts of UTF-8 paths, with '/' (and on Windows '\\' too) between parts.
std::string FolderOf(const std::string& fileName);
std::string NameOf(const std::string& fileName);
// An image's name without its folder and its ending ("sun.fits.gz" -> "sun", only a
// compressed FITS file's two endings going together): the name of its spot table.
std::string ImageStem(const std::string& imageFile);
bool IsAbsolutePath(const std::string& fileName);
std::string JoinPath(const std::string& folder, const std::string& name);

}  // namespace heliopos::measure
