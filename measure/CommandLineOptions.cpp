#include "measure/CommandLineOptions.h"

#include "computation/Errors.h"
#include "computation/NumberText.h"
#include "observing/sun/ObservationTime.h"

#include <cmath>

namespace heliopos::measure {

const char* const kCommandLineUsage =
    // "Usage:" and "  or:" as GNU programs write them: help2man makes each form its own
    // line of the manual page's SYNOPSIS.
    "Usage: heliopos-measure [FILE]\n"
    "  or:  heliopos-measure --template TIME --diameter MM -o FILE [--projection] [--step 5|10|15|30]\n"
    "  or:  heliopos-measure --detect IMAGE... [--time TIME] [--north DEG] [--mirrored] [--channel white-light] [--mount altaz [--site LAT,LON[,HEIGHT]] [--camera-angle DEG]] [--drift-from IMAGE2] [-o FOLDER]\n"
    "  or:  heliopos-measure --table MEASUREMENT.tsv\n"
    "  or:  heliopos-measure --flatten IMAGE -o OUT\n"
    "\n"
    "FILE is an image (PNG, JPEG, TIFF, BMP, WebP, FITS) or a saved measurement\n"
    "(NAME.tsv with NAME.measure.json beside it). --template writes an A4 drawing\n"
    "template for the moment TIME (UTC, \"2026-12-16 10:00\"): PDF, or SVG when FILE\n"
    "ends in .svg; it needs no display. --detect measures images without a window: the\n"
    "disc, north and spots, one NAME.tsv and NAME.measure.json each; spots are found on\n"
    "white-light and continuum images only, the header's WAVELNTH, CONTENT, ... telling\n"
    "(--channel white-light when the header is wrong); --table prints a saved\n"
    "measurement's table; --flatten divides the image by its fitted limb darkening\n"
    "(FITS stays FITS, a photograph becomes a 16-bit PNG).\n";

const char* const kBatchUsage =
    "usage: heliopos-measure --detect IMAGE... [--time TIME] [--north DEG] [--mirrored] [--channel white-light]\n"
    "                        [--mount altaz [--site LAT,LON[,HEIGHT]] [--camera-angle DEG]] [--drift-from IMAGE2]\n"
    "                        [-o FOLDER]\n"
    "       heliopos-measure --table MEASUREMENT.tsv\n"
    "       heliopos-measure --flatten IMAGE -o OUT\n";

TCommandLine ParseCommandLine(const std::vector<std::string>& args) {
  TCommandLine line;
  auto fail = [&line](std::string message) {
    line.action = TCommandLine::TAction::Error;
    line.error = std::move(message);
    return line;
  };
  bool haveDiameter = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) return nullptr;
      return &args[++i];
    };
    if (arg == "--help" || arg == "-h") {
      line.action = TCommandLine::TAction::Help;
      return line;
    } else if (arg == "--version") {
      line.action = TCommandLine::TAction::Version;
      return line;
    } else if (arg == "--template") {
      const std::string* time = value();
      if (!time) return fail("--template needs a time");
      line.action = TCommandLine::TAction::Template;
      line.time = *time;
    } else if (arg == "--diameter") {
      const std::string* text = value();
      if (!text) return fail("--diameter needs a value in millimetres");
      try {
        line.diameterMm = TextToNumber(*text);
      } catch (const Exception&) {
        return fail("'" + *text + "' is not a diameter in millimetres");
      }
      haveDiameter = true;
    } else if (arg == "-o" || arg == "--output") {
      const std::string* file = value();
      if (!file) return fail("-o needs a file name");
      line.file = *file;
    } else if (arg == "--projection") {
      line.projection = true;
    } else if (arg == "--step") {
      const std::string* text = value();
      if (!text || (*text != "5" && *text != "10" && *text != "15" && *text != "30")) {
        return fail("--step must be 5, 10, 15 or 30");
      }
      line.stepDegrees = std::stoi(*text);
    } else if (arg.starts_with("-") && arg != "-") {
      return fail("unknown option '" + arg + "'");
    } else if (line.file.empty()) {
      line.file = arg;
    } else {
      return fail("more than one file named");
    }
  }
  if (line.action == TCommandLine::TAction::Template) {
    if (!haveDiameter) return fail("--template needs --diameter MM");
    if (line.file.empty()) return fail("--template needs -o FILE");
  } else if (haveDiameter || line.projection) {
    return fail("--diameter and --projection go with --template");
  }
  return line;
}

TTemplateRequest TemplateRequestFrom(const TCommandLine& line) {
  TTemplateRequest request;
  request.time = line.time;
  request.discDiameterMm = line.diameterMm;
  request.projection = line.projection;
  request.gridStepDegrees = line.stepDegrees;
  return request;
}

bool IsBatchCommand(const std::vector<std::string>& args) {
  return !args.empty() && (args[0] == "--detect" || args[0] == "--table" || args[0] == "--flatten");
}

TBatchCommand ParseBatchCommand(const std::vector<std::string>& args) {
  TBatchCommand command;
  const auto fail = [&command](std::string message) {
    command.action = TBatchCommand::TAction::Error;
    command.error = std::move(message);
    return command;
  };
  if (!args.empty() && args[0] == "--table") {
    if (args.size() != 2) return fail("--table needs one measurement file");
    command.action = TBatchCommand::TAction::Table;
    command.table = args[1];
    return command;
  }
  if (!args.empty() && args[0] == "--flatten") {
    if (args.size() == 4 && (args[2] == "-o" || args[2] == "--output")) {
      command.flatten = args[1];
      command.table = args[3];
    } else if (args.size() == 4 && (args[1] == "-o" || args[1] == "--output")) {
      command.flatten = args[3];
      command.table = args[2];
    } else {
      return fail("--flatten needs one image and -o OUT");
    }
    command.action = TBatchCommand::TAction::Flatten;
    return command;
  }
  if (args.empty() || args[0] != "--detect") return fail("--detect, --table or --flatten comes first");
  TDetectRequest& request = command.detect;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= args.size()) return std::nullopt;
      return args[++i];
    };
    if (arg == "--time") {
      request.time = value();
      if (!request.time) return fail("--time needs a time");
    } else if (arg == "--north") {
      const auto text = value();
      if (!text) return fail("--north needs an angle in degrees");
      try {
        request.north = TextToNumber(*text);
      } catch (const Exception&) {
        return fail("'" + *text + "' is not an angle in degrees");
      }
    } else if (arg == "--mirrored") {
      request.mirrored = true;
    } else if (arg == "--channel") {
      const auto name = value();
      request.channel = name ? ChannelOverride(*name) : std::nullopt;
      if (!request.channel) return fail("--channel takes white-light or continuum (the header's channel otherwise)");
    } else if (arg == "--drift-from") {
      request.driftFrom = value();
      if (!request.driftFrom) return fail("--drift-from needs a second image");
    } else if (arg == "--mount") {
      const auto text = value();
      if (!text || (*text != "altaz" && *text != "equatorial")) return fail("--mount must be altaz or equatorial");
      request.altAzimuth = *text == "altaz";
    } else if (arg == "--site") {
      const auto text = value();
      if (!text) return fail("--site needs LAT,LON[,HEIGHT]");
      try {
        request.site = SiteFromText(*text);
      } catch (const Exception& error) {
        return fail("--site: " + error.Message());
      }
    } else if (arg == "--camera-angle") {
      const auto text = value();
      if (!text) return fail("--camera-angle needs an angle in degrees");
      try {
        request.cameraAngle = TextToNumber(*text);
      } catch (const Exception&) {
        return fail("'" + *text + "' is not an angle in degrees");
      }
      if (!(std::abs(request.cameraAngle) <= 360)) return fail("--camera-angle must lie within -360..360 degrees");
    } else if (arg == "-o" || arg == "--output") {
      const auto folder = value();
      if (!folder) return fail("-o needs a folder");
      request.folder = *folder;
    } else if (arg.starts_with("-") && arg != "-") {
      return fail("unknown option '" + arg + "'");
    } else {
      request.images.push_back(arg);
    }
  }
  if (request.images.empty()) return fail("--detect needs at least one image");
  if (!request.altAzimuth && (request.site || request.cameraAngle != 0)) {
    return fail("--site and --camera-angle go with --mount altaz");
  }
  if (request.altAzimuth && request.north) return fail("--north and --mount altaz both give north: give one");
  if (request.driftFrom && (request.north || request.altAzimuth)) {
    return fail("--drift-from gives north: give neither --north nor --mount altaz with it");
  }
  if (request.time) {
    try {
      (void)ParseObservationTime(*request.time);
    } catch (const Exception& error) {
      return fail(error.Message());
    }
  }
  command.action = TBatchCommand::TAction::Detect;
  return command;
}

}  // namespace heliopos::measure
