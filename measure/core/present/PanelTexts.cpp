#include "measure/core/present/PanelTexts.h"

#include <algorithm>
#include <string>

#include "observing/tables/FixedText.h"

namespace heliopos::measure {

namespace {

TShownText Part(const char* english, std::vector<std::string> arguments = {}) {
  return {kPanelContext, english, std::move(arguments)};
}

TSentence DiscSentence(const TMeasurement& m, const TSolution& s, char separator) {
  if (!s.fit) {
    return {Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                             "Click three or more points on the limb (tool L), or Find disc."))};
  }
  TSentence sentence{Part(
      HELIOPOS_TR("heliopos::measure::TPanelTexts", "Centre %1, %2 px; radius %3 px; rms residual %4 px (%5 points)"),
      {PanelNumber(s.fit->centreX, 2, separator), PanelNumber(s.fit->centreY, 2, separator),
       PanelNumber(s.fit->radius, 2, separator), PanelNumber(s.fit->rmsResidual, 2, separator),
       std::to_string(m.limbPoints.size())})};
  if (m.fromHeader.disc) sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", " — from the header")));
  return sentence;
}

// North from the site: the parallactic angle, the Sun's altitude, the site and where it
// came from, and refraction's warning for a low Sun; or what north waits for.
TSentence SiteNorthSentence(const TMeasurement& m, const TSolution& s, char separator) {
  const TSiteNorth& north = s.siteNorth;
  if (!north.northAngle) {
    switch (north.error) {
      case TMeasureError::SiteMissing:
        return {Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                                 "Type the site: latitude, longitude (degrees, east positive)[, height in metres]."))};
      case TMeasureError::SunBelowHorizon: {
        double altitude = 0;
        if (m.site && s.time.instant) altitude = SunAtSite(*s.time.instant, *m.site).altitude;
        return {Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                                 "The Sun is below the horizon at the site at that time (altitude %1°)."),
                     {PanelNumber(altitude, 1, separator)})};
      }
      default:
        return {Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "North from the site waits for the time."))};
    }
  }
  const TSunAtSite& sun = *north.sun;
  TSentence sentence{
      Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "North at %1° from image up, counter-clockwise"),
           {PanelNumber(*north.northAngle, 2, separator)}),
      Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "\nParallactic angle %1°, the Sun %2° high; site %3°, %4°, %5 m"),
           {PanelNumber(sun.parallacticAngle, 2, separator), PanelNumber(sun.apparentAltitude, 1, separator),
            PanelNumber(m.site->latitude, 4, separator), PanelNumber(m.site->longitude, 4, separator),
            PanelNumber(m.site->height, 0, separator)})};
  if (m.siteFrom == "profile") {
    sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", " — from the observer's profile")));
  } else if (m.siteFrom == "typed") {
    sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", " — typed")));
  } else if (!m.siteFrom.empty()) {
    sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", " — from %1"), {m.siteFrom}));
  }
  if (sun.altitude < kRefractionWarningAltitude) {
    const TRefractionEffect effect = RefractionEffect(sun.altitude, sun.parallacticAngle);
    sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                                        "\nLow Sun: refraction flattens the disc by %1 % and turns north by %2° "
                                        "here (up to %3°)"),
                            {PanelNumber(100 * effect.flattening, 1, separator),
                             PanelNumber(effect.northChangeAt, 2, separator),
                             PanelNumber(effect.northChange, 2, separator)}));
  }
  return sentence;
}

TSentence NorthSentence(const TMeasurement& m, const TSolution& s, char separator) {
  if (m.orientationSource == TOrientationSource::Site) return SiteNorthSentence(m, s, separator);
  if (!s.northAngle) {
    return {Part(
        HELIOPOS_TR("heliopos::measure::TPanelTexts", "Mark the line with two clicks (tool N: the south end first)."))};
  }
  TSentence sentence{
      Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "North at %1° from image up, counter-clockwise"),
           {PanelNumber(*s.northAngle, 2, separator)})};
  if (m.fromHeader.north) sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", " — from the header")));
  return sentence;
}

TSentence SunSentence(const TMeasurement& m, const TSolution& s, char separator) {
  if (!s.angles) return {};
  const TSunAngles& a = *s.angles;
  TSentence sentence{
      Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "P %1°, B0 %2°, L0 %3°"),
           {PanelNumber(a.P, 3, separator), PanelNumber(a.B0, 3, separator), PanelNumber(a.L0, 3, separator)})};
  if (a.fromEphemeris) {
    sentence.push_back(
        Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", ", CR %1, S %2′"),
             {PanelNumber(a.carringtonRotation, 3, separator), PanelNumber(a.semiDiameterArcmin, 2, separator)}));
  }
  if (m.fromHeader.angles) {
    // The spacecraft's own view beside the Earth's, so that the difference is seen.
    sentence.push_back(
        Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                         "\nB0 and L0 from the header (the spacecraft's view; L0 geometric, without light time)")));
    if (s.earthView) {
      sentence.push_back(
          Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "; from the Earth B0 %1°, L0 %2°"),
               {PanelNumber(s.earthView->B0, 3, separator), PanelNumber(s.earthView->L0, 3, separator)}));
    }
  }
  return sentence;
}

TSentence DaySentence(const TMeasurement& m, const TSolution& s) {
  if (!s.day) {
    return {Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                             "The day's numbers follow once the disc, north and the time are set."))};
  }
  const TDayCount& count = *s.day;
  const auto n = [](long value) { return std::to_string(value); };
  TSentence sentence{
      Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "g %1  f %2  R %3"), {n(count.g), n(count.f), n(count.R)})};
  // A count of the whole disc has no hemispheres: their zeros would mean nothing.
  if (count.hemispheres) {
    sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "     N: g %1 f %2 R %3"),
                            {n(count.gN), n(count.fN), n(count.RN)}));
    sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "     S: g %1 f %2 R %3"),
                            {n(count.gS), n(count.fS), n(count.RS)}));
  }
  // Once groups are named, a spot without one is not counted (as heliopos-cli count
  // refuses its row): said, so that a spot clicked after the grouping is not lost.
  const auto grouped =
      std::count_if(m.spots.begin(), m.spots.end(), [](const TSpot& spot) { return !spot.group.empty(); });
  const long ungrouped = grouped == 0 ? 0 : static_cast<long>(m.spots.size()) - static_cast<long>(grouped);
  if (ungrouped > 0) {
    sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "\nSpots without a group, not counted: %1"),
                            {n(ungrouped)}));
  }
  return sentence;
}

}  // namespace

std::string PanelNumber(double value, int decimals, char decimalSeparator) {
  return NumberToFixedText(value, decimals, decimalSeparator);
}

TPanelTexts MakePanelTexts(const TMeasurement& measurement, const TSolution& solution, char decimalSeparator) {
  TPanelTexts texts;
  texts.disc = DiscSentence(measurement, solution, decimalSeparator);
  texts.north = NorthSentence(measurement, solution, decimalSeparator);
  texts.sun = SunSentence(measurement, solution, decimalSeparator);
  // The time field's one message: the solution's (an error or a warning; none before
  // anything is typed), else where the time came from.
  if (!solution.texts.timeMessage.empty()) {
    texts.timeMessage = {Part("", {})};
    texts.timeMessage.front().english = solution.texts.timeMessage;
    texts.timeTone = solution.texts.timeIsError ? TTimeMessageTone::Error : TTimeMessageTone::Warning;
  } else if (measurement.fromHeader.time) {
    texts.timeMessage = {Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "From the header"))};
    texts.timeTone = TTimeMessageTone::FromHeader;
  }
  texts.day = DaySentence(measurement, solution);
  return texts;
}

TSentence DriftText(const TDriftNorth& drift, char separator) {
  TSentence sentence{Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                                      "North from the drift: %1° (%2 s apart, %3″ drifted, %4″ expected)"),
                          {PanelNumber(drift.northAngle, 2, separator), PanelNumber(drift.seconds, 1, separator),
                           PanelNumber(drift.measuredArcsec, 0, separator), PanelNumber(drift.expectedArcsec, 0, separator)})};
  if (!drift.warning.empty()) {
    sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                                        " — the rate is off: the camera moved between the frames, or a time is wrong")));
  }
  return sentence;
}

double NorthAngleShown(const TMeasurement& measurement, const TSolution& solution) {
  if (measurement.orientationSource != TOrientationSource::TypedAngle && solution.northAngle) return *solution.northAngle;
  return measurement.typedNorthAngle;
}

TSentence SpotChannelRefusalText(std::span<const THeaderCard> cards, char decimalSeparator) {
  const TImageChannel channel = ImageChannelOf(cards);
  if (SpotsCanBeFound(channel)) return {};
  const char* kind = "";
  switch (channel.kind) {
    case TLightKind::Euv: kind = HELIOPOS_TR("heliopos::measure::TPanelTexts", "in EUV"); break;
    case TLightKind::Ultraviolet: kind = HELIOPOS_TR("heliopos::measure::TPanelTexts", "in the ultraviolet"); break;
    case TLightKind::XRay: kind = HELIOPOS_TR("heliopos::measure::TPanelTexts", "in X-rays"); break;
    case TLightKind::HAlpha: kind = HELIOPOS_TR("heliopos::measure::TPanelTexts", "in Hα"); break;
    case TLightKind::CaIIK: kind = HELIOPOS_TR("heliopos::measure::TPanelTexts", "in Ca II K"); break;
    case TLightKind::CaIIH: kind = HELIOPOS_TR("heliopos::measure::TPanelTexts", "in Ca II H"); break;
    case TLightKind::OtherLine:
      kind = HELIOPOS_TR("heliopos::measure::TPanelTexts", "in a chromospheric line");
      break;
    case TLightKind::Magnetogram: kind = HELIOPOS_TR("heliopos::measure::TPanelTexts", "a magnetogram"); break;
    case TLightKind::Dopplergram: kind = HELIOPOS_TR("heliopos::measure::TPanelTexts", "a Dopplergram"); break;
    case TLightKind::WhiteLight:
    case TLightKind::Continuum: break;
  }
  std::string wavelength = channel.wavelength;
  std::replace(wavelength.begin(), wavelength.end(), '.', decimalSeparator);
  std::string why = channel.evidence;
  if (!channel.instrument.empty()) why += (why.empty() ? "" : "; ") + channel.instrument;
  TSentence sentence{
      Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                       "Find spots reads white-light and continuum images only; this image is ")),
      Part(kind)};
  if (!wavelength.empty()) sentence.push_back(PlainText(" " + wavelength));
  sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts",
                                      " (%1). The disc, the grid and north work on it as on any image."),
                          {why}));
  return sentence;
}

TSentence SpotSearchText(std::size_t found, std::size_t droppedAtLimb) {
  if (found == 0) return {Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "No spots found on the disc"))};
  TSentence sentence{Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "Spots found: %1"), {std::to_string(found)})};
  if (droppedAtLimb > 0) {
    sentence.push_back(Part(HELIOPOS_TR("heliopos::measure::TPanelTexts", "; left out at the limb: %1"),
                            {std::to_string(droppedAtLimb)}));
  }
  return sentence;
}

}  // namespace heliopos::measure
