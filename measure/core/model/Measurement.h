#pragma once
// The measurement of one image: where the disc lies, which way is north, the moment, and
// the spots clicked on it, with their heliographic positions. A plain model with no Qt:
// the window shows it and edits it, the tests drive it directly.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "measure/core/errors/MeasureError.h"
#include "observing/disc/CircleFit.h"
#include "observing/disc/DiscImageMapping.h"
#include "observing/noaa/RegionMatching.h"
#include "observing/sun/SolarEphemeris.h"
#include "observing/reduction/SpotReduction.h"
#include "observing/site/ObservingSite.h"

namespace heliopos::measure {

// Where celestial north on the image comes from.
enum class TOrientationSource {
  NorthSouthLine,  // the two ends of a north-south line drawn on the image, north end second
  DriftLine,       // two points along the path of a drifting feature, the second westward
  TypedAngle,      // northAngle typed in (degrees from image up, counter-clockwise)
  Site,            // an alt-azimuth mount: the Sun's parallactic angle at the site and time
};

struct TSpot {
  TSpot() = default;
  TSpot(std::string spotName, TImagePoint at, std::optional<double> spotArea = std::nullopt)
      : name(std::move(spotName)), position(at), area(spotArea) {}

  std::string name;
  TImagePoint position;  // pixels of the picture shown
  // The spot's area as it lies on the image, square pixels (foreshortened, as the spot
  // table's A column holds it); none when the spot was only clicked.
  std::optional<double> area;
  bool found = false;  // found on the image (Find spots) rather than clicked
  // The observer's grouping: the group's name ("1", "a", a NOAA number), how many spots
  // the row stands for (pores counted but not measured one by one; none means 1), and
  // the group's McIntosh class as he gave it on this row.
  std::string group;
  std::optional<long> count;
  std::string mcIntoshClass;
  // The spot's outline drawn with the area tool (image pixels, the polygon's vertices in
  // drawing order, not closed); when drawn, area is the polygon's area.
  std::vector<TImagePoint> outline;
};

// Why the observer split a group: the group split off, the group it came from, and the
// nearest spots of the two then (by name), how far apart on the Sun.
struct TGroupSplit {
  std::string group;       // the group split off
  std::string from;        // the group it was split from
  std::string spot;        // the split-off group's spot of the nearest pair
  std::string otherSpot;   // and the other group's
  double distance = 0;     // degrees of arc on the Sun's surface between the two spots
  double latitudeGap = 0;  // |b - b'|, degrees
  double longitudeGap = 0; // |l - l'| across 0/360, degrees
  bool operator==(const TGroupSplit&) const = default;
};

// The conditions of the observation, saved with the measurement.
struct TObservingConditions {
  std::optional<int> seeing;  // 1 (excellent) .. 5 (very poor)
  std::string transparency;   // as the observer writes it
  std::string observerCode;   // the network's code of the observer
  std::optional<int> quality; // the observer's own mark of the observation, 1 (best) .. 5
  bool operator==(const TObservingConditions&) const = default;
};

// Which of the disc, north, the time and B0/L0 came from the image's header; each is
// cleared when the observer sets that value himself.
struct THeaderSources {
  bool disc = false;
  bool north = false;
  bool time = false;
  bool angles = false;  // B0 and L0: the spacecraft's own view
  bool operator==(const THeaderSources&) const = default;
};

// The Sun's orientation used for the spots: the ephemeris for the time, each of P, B0
// and L0 replaced by the value typed over it when there is one.
struct TSunAngles {
  double P = 0;
  double B0 = 0;
  double L0 = 0;
  double semiDiameterArcmin = 16.0;  // for the exact reduction; the ephemeris' when known
  double carringtonRotation = 0;     // 0 when there is no ephemeris (no valid time)
  bool fromEphemeris = false;        // a valid time gave the ephemeris
};

// One spot's result, as the table shows it. ok false: the spot is off the disc or the
// disc or the angles are missing; error then says why.
struct TSpotResult {
  bool ok = false;
  TMeasureError code = TMeasureError::None;  // why not ok
  std::string error;                          // its text (the ephemeris' own for a time)
  double Vz = 0;   // pixels from the disc centre
  double Q = 0;    // position angle, degrees east of north
  double rho = 0;  // r/R
  double b = 0;    // degrees
  double l = 0;    // Carrington, [0, 360)
  double CMD = 0;  // (-180, 180]
  double sigmaB = 0;  // degrees, one standard deviation
  double sigmaL = 0;
  // The spot's area corrected for foreshortening, millionths of the hemisphere, as
  // heliopos-cli spots gives it from the A column; none without an area or a fitted disc.
  std::optional<double> areaMsh;
  // The same area as seen, millionths of the disc (MSD), beside it wherever it is written.
  std::optional<double> areaMsd;
};

// True when the spot's only problem is the time (none typed, unreadable, or outside the
// ephemeris' years): the disc and north are known, so its r/R and Q, which need no time,
// are shown in the table, and the time's one message stands on the time field rather
// than on every row.
bool WaitsForTime(const TSpotResult& result);

// Where a disc given as a circle came from.
enum class TDiscOrigin {
  Header,  // the image's header: CRPIX/CRVAL and the radius keywords
  Found,   // Find disc on the image
  Typed,   // typed by the observer
};

// A disc given as a circle rather than through limb points. It is used as it is: no
// points are made up on it and nothing is fitted to it.
struct TGivenDisc {
  TCircle circle{0, 0, 0};
  TDiscOrigin origin = TDiscOrigin::Header;
  double rmsResidual = 0;         // of the edge points the finder fitted, pixels; 0 when exact
  std::size_t points = 0;         // how many edge points the finder fitted; 0 when exact
  TCircleCovariance covariance{}; // of centreX, centreY, radius, pixels squared; 0 when exact
  bool operator==(const TGivenDisc& other) const {
    return circle.centreX == other.circle.centreX && circle.centreY == other.circle.centreY &&
           circle.radius == other.circle.radius && origin == other.origin && rmsResidual == other.rmsResidual &&
           points == other.points && covariance == other.covariance;
  }
};

// The disc the spots are reduced on: the given circle, or the circle through the limb
// points (geometric least squares).
struct TDiscFit {
  double centreX;
  double centreY;
  double radius;
  double rmsResidual;               // pixels
  std::vector<double> residuals;    // per limb point, pixels, + outside the circle
  TCircleCovariance covariance;     // of centreX, centreY, radius, pixels squared
};

class TMeasurement {
public:
  // --- what the observer sets (saved in the sidecar file) ---
  std::string imageFile;                // the image, as an absolute path or relative to the table
  std::vector<TImagePoint> limbPoints;  // on the limb; three or more fit the disc
  // How many of the first limb points were found on the image (Find disc) rather than
  // clicked: those are drawn as one trace, without a marker and a residual each.
  std::size_t foundLimbPoints = 0;
  TOrientationSource orientationSource = TOrientationSource::TypedAngle;
  TImagePoint lineStart{0, 0};          // the north-south or drift line, when it is the source
  TImagePoint lineEnd{0, 0};
  double typedNorthAngle = 0;           // degrees from image up, counter-clockwise
  bool mirrored = false;
  // An alt-azimuth mount (TOrientationSource::Site): where the observation was made and
  // where that came from ("--site", "profile", "OBSGEO-B/L/H", "EXIF GPS", "typed"), and
  // where the zenith lies on the image, degrees counter-clockwise from image up.
  std::optional<TSite> site;
  std::string siteFrom;
  double cameraAngle = 0;
  std::string timeText;                 // UT, as typed: the observation-time grammar reads it
  std::optional<double> overrideP;      // yearbook values typed over the ephemeris
  std::optional<double> overrideB0;
  std::optional<double> overrideL0;
  TReduction reduction = TReduction::Drawing;
  double clickUncertaintyPx = 1.0;          // one standard deviation of a click, pixels
  std::optional<double> drawingDiameterMm;  // a drawing: the click is then 0.5 mm at its scale
  std::vector<TSpot> spots;
  THeaderSources fromHeader;
  TObservingConditions conditions;
  // The observer's splits of groups, in the order made; each names existing groups.
  std::vector<TGroupSplit> groupSplits;
  // NOAA's Solar Region Summary opened for the image (as the image: absolute, or made
  // relative by the sidecar), and the regions of its part I read from it; the regions
  // are not saved, they are read again from the file when the measurement opens.
  std::string regionFile;
  std::vector<TRegionPlace> regions;

  // The disc given as a circle (header, Find disc, typed); limb points clicked after it,
  // three or more, fit the disc in its place.
  std::optional<TGivenDisc> givenDisc;

  // The measurement is solved as a whole, once per change (Solve in session/Solution.h);
  // these only name what it gives.
  using TDiscFit = heliopos::measure::TDiscFit;

  // A name for a new spot that no spot has yet: "1", "2", ...
  std::string NextSpotName() const;
};


}  // namespace heliopos::measure
