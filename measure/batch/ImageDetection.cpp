#include "measure/batch/ImageDetection.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <numbers>

#include "computation/NumberText.h"
#include "files/FilePlatform.h"
#include "measure/core/file/SessionFile.h"
#include "measure/core/session/ChosenSite.h"
#include "measure/core/session/PlaceHeader.h"
#include "measure/core/model/MeasurementTable.h"
#include "measure/core/photo/FoundDisc.h"
#include "measure/core/photo/FoundSpots.h"
#include "measure/core/session/Solution.h"
#include "measure/core/solve/SolvingSteps.h"
#include "observing/ProcessorMath.h"
#include "observing/disc/ImageChannel.h"
#include "observing/disc/LimbDetection.h"

namespace heliopos::measure {

namespace {

std::string Fixed(double value, int decimals) { return FixedNumberText(value, decimals); }

// A header's disc further than this from the limb fit is not the Sun on this image. A
// looser rule than the few pixels of a white-light limb: an EUV limb lies some per cent
// above the photosphere the header's radius gives, and the header is right there.
bool FarFromTheFit(const TDiscCircle& header, const TDiscCircle& fit) {
  const double tolerance = std::max(3.0, 0.1 * fit.radius);
  return std::abs(header.radius - fit.radius) > tolerance ||
         std::hypot(header.centreX - fit.centreX, header.centreY - fit.centreY) > tolerance;
}

}  // namespace

std::string OneField(std::string text) {
  for (char& c : text) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return text;
}

void RefuseOtherChannels(const TDetectRequest& request, const TPixelImage& image, const std::string& name) {
  if (request.channel) return;  // the observer's word over the header's
  const std::string refusal = SpotSearchRefusal(ImageChannelOf(image.cards));
  if (!refusal.empty()) {
    throw Exception("cannot measure '" + name + "': " + refusal + "; " + request.channelOverrideHint);
  }
}

TImageDetection DetectOnImage(const TDetectRequest& request, const TPixelImage& image, const std::string& name) {
  // Spots are looked for only on white light, so an EUV image or a magnetogram is refused
  // before anything else is done with it.
  RefuseOtherChannels(request, image, name);
  TImageDetection d;
  TMeasurement& m = d.measurement;
  // The window's reduction (the Sun seen from far away), so that the window shows the
  // same numbers; the observer may switch the measurement to the exact one there.

  // The moment.
  if (request.time) {
    m.timeText = *request.time;
    d.timeFrom = "--time";
  } else if (!image.time.text.empty() && !image.time.needsUtcOffset) {
    m.timeText = image.time.text;
    d.timeFrom = "header";
  } else {
    throw Exception("cannot measure '" + name + "': " +
                    (image.time.warning.empty() ? std::string("the image holds no time") : image.time.warning) +
                    "; give --time");
  }
  if (const TParsedTime parsed = ParseTime(m.timeText); !parsed.instant) {
    throw Exception("cannot measure '" + name + "': " + parsed.errorText);
  }

  // The disc, north and the observer's angles from the header, what it lacks from the
  // command line or found on the image.
  m.mirrored = request.mirrored;
  TSolarImageHeader header = image.header;
  if (request.north || request.altAzimuth) header.solarNorthAngle.reset();
  const THeaderPlaced placed = PlaceFromHeader(HeaderPlacement(header), m);
  // A FITS or JPEG 2000 image is searched in the decoder's own samples; a photograph's
  // luminance is made once.
  const std::vector<float> photographLuminance = image.HasValues() ? std::vector<float>() : image.Luminance();
  const float* luminance = image.HasValues() ? image.Values() : photographLuminance.data();
  d.discFrom = "header";
  // The limb is found on every image: a header's disc far from it is not the Sun on this
  // image, and a header without a usable disc needs it.
  std::optional<TGivenDisc> fit;
  std::string fitRefusal;
  {
    TGrayImage gray{static_cast<std::size_t>(image.Width()), static_cast<std::size_t>(image.Height())};
    gray.floatSamples = luminance;
    try {
      // The found disc kept as the window keeps it: the finder's circle.
      fit = GivenDiscOf(FindDisc(gray));
    } catch (const Exception& error) {
      fitRefusal = error.Message();
    }
  }
  const auto circleOf = [](const TGivenDisc& given) {
    return TDiscCircle{given.circle.centreX, given.circle.centreY, given.circle.radius};
  };
  if (placed.disc) {
    d.disc = {*header.centreX, *header.centreY, *header.radius};
    if (fit && FarFromTheFit(d.disc, circleOf(*fit))) {
      d.warnings.push_back("'" + name + "': the header's disc (" + header.radiusKeyword + ", " +
                           FixedNumberText(d.disc.radius, 1) + " px) is far from the limb found (" +
                           FixedNumberText(fit->circle.radius, 1) + " px): the limb found is used");
      d.disc = circleOf(*fit);
      d.discFrom = "Find disc (not the header's " + header.radiusKeyword + ")";
      m.givenDisc = *fit;
      m.limbPoints.clear();
      m.fromHeader.disc = false;
    }
  } else if (fit) {
    d.disc = circleOf(*fit);
    d.discFrom = "Find disc";
    m.givenDisc = *fit;
    if (!header.discRefusal.empty()) d.warnings.push_back("'" + name + "': " + header.discRefusal);
  } else {
    throw Exception("cannot measure '" + name + "': " +
                    (header.discRefusal.empty() ? fitRefusal : header.discRefusal + ", and " + fitRefusal));
  }
  d.northFrom = placed.north ? "header" : "north up assumed";
  if (request.north) {
    m.typedNorthAngle = *request.north;
    m.orientationSource = TOrientationSource::TypedAngle;
    d.northFrom = "--north";
  }
  if (request.altAzimuth) {
    const TChosenSite site = ChooseSite(request.site, "--site", request.profileSite, {}, image.site, image.siteFrom,
                                        image.siteRefusal);
    if (!site.site) {
      throw Exception("cannot measure '" + name + "': --mount altaz needs the site: give --site LAT,LON[,HEIGHT]" +
                      " or site = LAT,LON,HEIGHT in the observer's profile" +
                      (site.problem.empty() ? std::string() : " (" + site.problem + ")"));
    }
    m.orientationSource = TOrientationSource::Site;
    m.site = site.site;
    m.siteFrom = site.from;
    m.cameraAngle = request.cameraAngle;
    m.fromHeader.north = false;
    const TSiteNorth north = SiteNorthOf(m, ParseTime(m.timeText));
    if (!north.northAngle) throw Exception("cannot measure '" + name + "': " + north.errorText);
    m.typedNorthAngle = *north.northAngle;
    d.northFrom = "site " + SiteText(*m.site, false) + " (" + m.siteFrom + "), parallactic angle " +
                  Fixed(north.sun->parallacticAngle, 2) + ", altitude " + Fixed(north.sun->apparentAltitude, 1);
    if (!north.warning.empty()) d.warnings.push_back("'" + name + "': " + north.warning);
  }
  d.anglesFrom = placed.observerAngles ? "header (spacecraft)" : "Earth ephemeris";

  const TPhotoImage photo{static_cast<std::size_t>(image.Width()), static_cast<std::size_t>(image.Height()),
                          luminance};
  d.search = FindSpots(photo, d.disc);
  // The found spots with their areas on the image, so that the saved table's A column and
  // the window show them as they show spots found there.
  std::vector<TSpot> found = SpotsFromSearch(d.search);
  for (std::size_t k = 0; k < found.size(); ++k) {
    found[k].name = std::to_string(k + 1);
    m.spots.push_back(std::move(found[k]));
  }
  d.results = SolveMeasurement(m).results;
  return d;
}

std::string DetectionRows(const TImageDetection& d, const std::string& name) {
  const TMeasurement& m = d.measurement;
  std::string text = "disc\t" + OneField(name) + "\t" + Fixed(d.disc.centreX, 2) + "\t" + Fixed(d.disc.centreY, 2) +
                     "\t" + Fixed(d.disc.radius, 2) + "\t" + Fixed(m.typedNorthAngle, 2) + "\tdisc: " + d.discFrom +
                     "; north: " + d.northFrom + "; time: " + d.timeFrom + " " + m.timeText +
                     "; B0 L0: " + d.anglesFrom + "\n";
  for (std::size_t k = 0; k < d.search.spots.size(); ++k) {
    const TFoundSpot& s = d.search.spots[k];
    const TSpotResult& r = d.results[k];
    text += std::to_string(k + 1) + "\t" + Fixed(s.x, 2) + "\t" + Fixed(s.y, 2) + "\t" + Fixed(d.disc.radius, 2) + "\t";
    if (r.ok) {
      text += Fixed(r.Vz, 2) + "\t" + Fixed(r.Q, 2) + "\t" + Fixed(r.b, 2) + "\t" + Fixed(r.l, 2) + "\t" +
              Fixed(r.CMD, 2) + "\t";
    } else {
      text += "\t\t\t\t\t";
    }
    // Millionths of the disc as seen: the pixels over the disc's area on the image.
    const double discPixels = std::numbers::pi * d.disc.radius * d.disc.radius;
    text += Fixed(s.areaMsh, 1) + "\t" + Fixed(1e6 * static_cast<double>(s.pixels) / discPixels, 1) + "\t" +
            Fixed(s.umbraAreaMsh, 1) + "\t" + Fixed(1e6 * static_cast<double>(s.umbraPixels) / discPixels, 1) +
            "\t" + (r.ok ? "" : OneField(r.error)) + "\n";
  }
  return text;
}

std::string DetectionTablePath(const TDetectRequest& request, const std::string& name) {
  const std::string folder = request.folder.empty() ? FolderOf(platform::AbsolutePath(name)) : request.folder;
  return JoinPath(folder, ImageStem(name) + ".tsv");
}

void SaveDetection(const TImageDetection& d, const std::string& table) {
  TSessionState session;
  session.measurement = d.measurement;
  SaveSession(table, session);
}

}  // namespace heliopos::measure
