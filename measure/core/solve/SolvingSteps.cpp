/*
 * Supplies the separate solving steps that Solve chains: reading the time, fitting or taking the
 * disc, finding north from a line, a typed angle or the site, getting the Sun's angles, and
 * computing each spot's result. Failures come back as an error code and text inside the returned
 * value, so later steps still run and each spot can say why it has no position. A process-wide
 * counter is bumped at each costly step (time parse, fit, ephemeris), showing whether Solve reused
 * a previous solution or recomputed.
 */
#include "measure/core/solve/SolvingSteps.h"

#include <cmath>
#include <limits>

#include "observing/reduction/SpotArea.h"
#include "observing/disc/CircleFit.h"
#include "observing/disc/DiscProjection.h"
#include "observing/disc/ImageOrientation.h"
#include "observing/disc/PositionUncertainty.h"
#include "observing/sun/SolarEphemeris.h"
#include "measure/core/model/MeasurementTable.h"

namespace heliopos::measure {

// One static set of counters for the whole process, shared by every session.
TSolveCounts& SolveCounts() {
  static TSolveCounts counts;
  return counts;
}

TParsedTime ParseTime(const std::string& timeText) {
  TParsedTime parsed;
  parsed.time = ReadObserverTime(timeText);
  // Nothing the reader recognises as a time: TimeMissing's text, no instant, and the parse counter
  // untouched.
  if (parsed.time.instantText.empty()) {
    parsed.errorText = MeasureErrorText(TMeasureError::TimeMissing);
    return parsed;
  }
  ++SolveCounts().timeParses;
  try {
    parsed.instant = ParseInstant(parsed.time.instantText);
    parsed.error = TMeasureError::None;
  } catch (const ETimeOutOfRange& error) {
    parsed.error = TMeasureError::TimeOutOfRange;
    parsed.errorText = error.Message();
  } catch (const Exception&) {
    parsed.error = TMeasureError::TimeInvalid;
    if (parsed.time.otherZone) {
      parsed.errorText = parsed.time.warning;  // the zone named, not the whole text
      return parsed;
    }
    // The field's text as the observer typed it, not as it was brought to the reader's form.
    std::string_view typed = timeText;
    while (!typed.empty() && (typed.front() == ' ' || typed.front() == '\t')) typed.remove_prefix(1);
    while (!typed.empty() && (typed.back() == ' ' || typed.back() == '\t')) typed.remove_suffix(1);
    parsed.errorText = EInvalidTime(typed).Message();
  }
  return parsed;
}

std::optional<TDiscFit> FitDisc(const TMeasurement& m) {
  // A given disc is used as it is only while fewer than three limb points exist; from three on,
  // the points are fitted and the given disc is ignored. Its residuals are those of the zero to
  // two limb points against the given circle.
  if (m.givenDisc && m.limbPoints.size() < 3) {
    ++SolveCounts().fits;
    const TGivenDisc& given = *m.givenDisc;
    // A non-positive or NaN radius fails this test and gives no disc.
    if (!(given.circle.radius > 0)) return std::nullopt;
    TDiscFit fit{given.circle.centreX, given.circle.centreY, given.circle.radius, given.rmsResidual, {},
                 given.covariance};
    for (TImagePoint point : m.limbPoints) {
      fit.residuals.push_back(std::hypot(point.x - fit.centreX, point.y - fit.centreY) - fit.radius);
    }
    return fit;
  }
  // Fewer than three points cannot define a circle; a failed fit also gives no disc.
  if (m.limbPoints.size() < 3) return std::nullopt;
  ++SolveCounts().fits;
  try {
    const TCircleFit fit = FitCircleGeometric(m.limbPoints);
    return TDiscFit{fit.circle.centreX, fit.circle.centreY, fit.circle.radius, fit.rms, fit.residuals,
                    fit.covariance};
  } catch (const ECircleFitError&) {
    return std::nullopt;
  }
}

std::optional<double> NorthAngleOf(const TMeasurement& m) {
  try {
    // Any orientation error gives no north angle; Site gives none here because SiteNorthOf, which
    // needs the time, handles it.
    switch (m.orientationSource) {
      case TOrientationSource::NorthSouthLine: return NorthAngleFromLine(m.lineEnd, m.lineStart);
      case TOrientationSource::DriftLine: return NorthAngleFromDrift(m.lineStart, m.lineEnd, m.mirrored);
      case TOrientationSource::TypedAngle: return NorthAngleFromTyped(m.typedNorthAngle);
      case TOrientationSource::Site: return std::nullopt;  // SiteNorthOf, which needs the time
    }
  } catch (const EOrientationError&) {
  }
  return std::nullopt;
}

TSiteNorth SiteNorthOf(const TMeasurement& m, const TParsedTime& time) {
  TSiteNorth north;
  // Records the code and the text (the code's standard text when none is given) and returns north
  // as it stands.
  const auto fail = [&north](TMeasureError code, std::string text) {
    north.error = code;
    north.errorText = text.empty() ? MeasureErrorText(code) : std::move(text);
    return north;
  };
  // Checked in order: a site, an instant, the Sun's place at the site; the first failure ends the
  // step.
  if (!m.site) return fail(TMeasureError::SiteMissing, "");
  if (!time.instant) return fail(time.error, time.errorText);
  try {
    north.sun = SunAtSite(*time.instant, *m.site);
  } catch (const Exception& error) {
    return fail(TMeasureError::TimeOutOfRange, error.Message());
  }
  const TSunAtSite& sun = *north.sun;
  // The apparent altitude decides the horizon; below it there is no north and the computed Sun is
  // dropped.
  if (sun.apparentAltitude < 0) {
    north.sun.reset();
    return fail(TMeasureError::SunBelowHorizon,
                "the Sun is below the horizon at " + SiteText(*m.site) + " at " + time.time.instantText +
                    " (altitude " + FixedNumberText(sun.altitude, 1) + "\u00b0)");
  }
  north.northAngle = NorthAngleOnAltAzimuthMount(sun.parallacticAngle, m.cameraAngle, m.mirrored);
  // Near the horizon north is still given, with a warning of how far refraction flattens the disc
  // and turns north.
  if (sun.altitude < kRefractionWarningAltitude) {
    const TRefractionEffect effect = RefractionEffect(sun.altitude, sun.parallacticAngle);
    north.warning = "the Sun is " + FixedNumberText(sun.apparentAltitude, 1) +
                    "\u00b0 high: refraction flattens the disc by " + FixedNumberText(100 * effect.flattening, 1) +
                    " % and turns north by " + FixedNumberText(effect.northChangeAt, 2) + "\u00b0 here (up to " +
                    FixedNumberText(effect.northChange, 2) + "\u00b0)";
  }
  return north;
}

TSunForTime SunFor(const TMeasurement& m, const TParsedTime& time) {
  TSunForTime sun;
  const bool allTyped = m.overrideP && m.overrideB0 && m.overrideL0;
  // The ephemeris is needed unless all three angles are typed, and in any case for the exact
  // reduction or header angles.
  const bool needEphemeris = !allTyped || m.reduction == TReduction::Exact || m.fromHeader.angles;
  if (needEphemeris && time.instant) {
    ++SolveCounts().ephemerides;
    try {
      sun.ephemeris = SolarOrientationAt(*time.instant);
    } catch (const Exception& error) {
      sun.error = TMeasureError::TimeOutOfRange;
      sun.errorText = error.Message();
    }
  } else if (needEphemeris) {
    sun.error = time.error;
    sun.errorText = time.errorText;
  }
  // Without the ephemeris the angles stand only when every one is typed (the exact view
  // then takes the mean semi-diameter).
  if (!sun.ephemeris && !allTyped) return sun;
  TSunAngles angles;
  if (sun.ephemeris) {
    angles.P = sun.ephemeris->P;
    angles.B0 = sun.ephemeris->B0;
    angles.L0 = sun.ephemeris->L0;
    angles.semiDiameterArcmin = sun.ephemeris->semiDiameterArcmin;
    angles.carringtonRotation = sun.ephemeris->carringtonRotation;
    angles.fromEphemeris = true;
  }
  // Typed angles override the ephemeris one by one; all three typed without an ephemeris leave
  // semi-diameter and rotation at their defaults and fromEphemeris false.
  if (m.overrideP) angles.P = *m.overrideP;
  if (m.overrideB0) angles.B0 = *m.overrideB0;
  if (m.overrideL0) angles.L0 = *m.overrideL0;
  sun.angles = angles;
  // Angles in hand clear any earlier error: all three typed with the exact reduction succeed even
  // when the ephemeris failed.
  sun.error = TMeasureError::None;
  sun.errorText.clear();
  return sun;
}

double ClickSigmaPx(const TMeasurement& m, const std::optional<TDiscFit>& fit) {
  // For a drawing of known diameter the click uncertainty follows from the fitted radius;
  // otherwise the typed pixel value stands.
  if (m.drawingDiameterMm && *m.drawingDiameterMm > 0 && fit) return DrawingClickSigma(fit->radius, *m.drawingDiameterMm);
  return m.clickUncertaintyPx;
}

std::vector<TSpotResult> SpotResults(const TMeasurement& m, const std::optional<TDiscFit>& fit,
                                     const std::optional<TDiscOnImage>& disc, const TSunForTime& sun) {
  std::vector<TSpotResult> results(m.spots.size());
  TMeasurementUncertainty errors;
  errors.clickSigma = ClickSigmaPx(m, fit);
  if (fit) errors.disc = fit->covariance;
  const std::optional<TSunAngles>& angles = sun.angles;
  for (std::size_t i = 0; i < m.spots.size(); ++i) {
    const TSpot& spot = m.spots[i];
    TSpotResult& result = results[i];
    if (!disc) {
      result.code = fit ? TMeasureError::NorthNotSet : TMeasureError::DiscNotFitted;
      result.error = MeasureErrorText(result.code);
      continue;
    }
    const TPolarOnImage polar = PolarPositionOnImage(*disc, spot.position);
    result.Vz = polar.Vz;
    result.Q = polar.Q;
    // Distance from the centre in disc radii, 1.0 at the limb: Vz 450 px on a 900 px radius gives
    // 0.5.
    result.rho = polar.Vz / disc->radius;
    // The area is corrected only inside the disc, and even when the Sun's angles are missing.
    if (spot.area && result.rho < 1.0) {
      try {
        const TSpotArea area = CorrectedSpotArea(*spot.area, disc->radius, polar.Vz);
        result.areaMsh = area.msh;
        result.areaMsd = area.msd;
      } catch (const Exception&) {
        // An area that cannot be corrected (a negative one) is shown as none.
      }
    }
    if (!angles) {
      result.code = sun.error;
      result.error = sun.errorText;
      continue;
    }
    try {
      const TSpotPosition position = ImageToHeliographic(*disc, spot.position, angles->P, angles->B0, angles->L0,
                                                         m.reduction, angles->semiDiameterArcmin);
      result.b = position.b;
      result.l = position.l;
      result.CMD = position.CMD;
      result.ok = true;
    } catch (const Exception& error) {
      // A failed reduction at or beyond the limb is SpotOutsideDisc; inside it keeps the
      // projection's own message.
      result.code = result.rho >= 1.0 ? TMeasureError::SpotOutsideDisc : TMeasureError::ReductionFailed;
      result.error = result.rho >= 1.0 ? MeasureErrorText(result.code) : error.Message();
      continue;
    }
    // The spot stays ok when its uncertainty fails; only its error bars become infinite.
    try {
      const TPositionUncertainty sigma = SpotUncertainty(*disc, spot.position, angles->P, angles->B0, m.reduction,
                                                         angles->semiDiameterArcmin, errors);
      result.sigmaB = sigma.sigmaB;
      result.sigmaL = sigma.sigmaL;
    } catch (const Exception&) {
      // A spot within a derivative step of the limb: its error bar is unbounded.
      result.sigmaB = std::numeric_limits<double>::infinity();
      result.sigmaL = std::numeric_limits<double>::infinity();
    }
  }
  return results;
}

}  // namespace heliopos::measure
