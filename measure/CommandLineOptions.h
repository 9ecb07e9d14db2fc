#pragma once
// heliopos-measure's command line read into what to do, the same for the Linux and the
// Windows program:
//   heliopos-measure [FILE]           the window, with an image or a saved measurement
//   heliopos-measure --template TIME --diameter MM -o FILE [--projection] [--step DEG]
//                                     a drawing template, with no window
//   heliopos-measure --detect IMAGE... [--time TIME] [--north DEG] [--mirrored] [-o FOLDER]
//                    [--channel white-light]
//                    [--mount altaz [--site LAT,LON[,HEIGHT]] [--camera-angle DEG]] [--drift-from IMAGE2]
//   heliopos-measure --table MEASUREMENT.tsv
//   heliopos-measure --flatten IMAGE -o OUT
//                                     measurements without a window (measure/batch)
//   heliopos-measure --help | --version
// and what each form asks for, built here once for both programs.

#include <optional>
#include <string>
#include <vector>

#include "measure/template/TemplatePage.h"
#include "observing/disc/ImageChannel.h"
#include "observing/site/ObservingSite.h"

namespace heliopos::measure {

struct TCommandLine {
  enum class TAction { Window, Template, Help, Version, Error } action = TAction::Window;
  std::string file;           // the window's file, or the template's output
  std::string time;           // --template
  double diameterMm = 150;    // --diameter
  bool projection = false;    // --projection
  int stepDegrees = 10;       // --step
  std::string error;          // what is wrong, for TAction::Error
};

// Reads the arguments after the program name. Never raises: a bad line is TAction::Error.
TCommandLine ParseCommandLine(const std::vector<std::string>& args);

// The text --help prints, and a bad command line after its error.
extern const char* const kCommandLineUsage;

// The template a TAction::Template line asks for.
TTemplateRequest TemplateRequestFrom(const TCommandLine& line);

// The measuring of images without a window.
struct TDetectRequest {
  std::vector<std::string> images;
  std::optional<std::string> time;   // --time, else each image's own
  std::optional<double> north;       // --north, degrees
  bool mirrored = false;             // --mirrored
  // --mount altaz: north from the site and the time, image up to the zenith turned by
  // --camera-angle; the site from --site, else the profile's (profileSite, which the
  // batch mode reads), else the image's.
  bool altAzimuth = false;
  std::optional<TSite> site;         // --site
  std::optional<TSite> profileSite;  // the observer's profile's site = ...
  double cameraAngle = 0;            // --camera-angle, degrees
  // --drift-from IMAGE2: north from the disc's drift between each image and IMAGE2, taken
  // with the drive off (each at its own time).
  std::optional<std::string> driftFrom;
  std::string folder;                // -o; empty: each measurement beside its image
  std::optional<TLightKind> channel; // --channel white-light: the header's channel overridden
  // How a refusal of the header's channel says to override it, in the caller's words.
  std::string channelOverrideHint = "give --channel white-light if the header is wrong";
};

// A --detect or --table line read into its request.
struct TBatchCommand {
  enum class TAction { Detect, Table, Flatten, Error } action = TAction::Error;
  TDetectRequest detect;   // TAction::Detect
  std::string table;       // TAction::Table: the measurement's file
  std::string flatten;     // TAction::Flatten: the image, flattened into table (-o OUT)
  std::string error;       // TAction::Error: what is wrong
};

// True when the first argument after the program name is --detect, --table or --flatten.
bool IsBatchCommand(const std::vector<std::string>& args);

// Reads such a line. Never raises: a bad line is TAction::Error (kBatchUsage follows its
// message); a --time that is not a moment is one too.
TBatchCommand ParseBatchCommand(const std::vector<std::string>& args);

// The forms without a window, printed after a bad batch line.
extern const char* const kBatchUsage;

}  // namespace heliopos::measure
