/*
 * Maps each refusal code to the English text a front end shows, one case per enumerator, each
 * marked in the TMeasurement translation context so both windows translate the same string. The
 * texts put the header's rules before the observer: what is missing and, where there is one, what
 * to do instead (type P, B0 and L0, merge or rename a group, select the spot first).
 */
#include "measure/core/errors/MeasureError.h"

#include "observing/Translatable.h"

namespace heliopos::measure {

// Each text marked for the translation file (HELIOPOS_TR), in the context both windows
// translate it in.
const char* MeasureErrorText(TMeasureError error) {
  switch (error) {
    // None is no refusal, so it has nothing to show.
    case TMeasureError::None: return "";
    case TMeasureError::DiscNotFitted:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the disc is not fitted (three limb points or more)");
    case TMeasureError::NorthNotSet:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the north direction is not set");
    case TMeasureError::SpotOutsideDisc:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the spot lies outside the disc");
    case TMeasureError::TimeMissing:
      // Names both ways out: a typed time, or the three angles the ephemeris would otherwise give.
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "no time: type the time, or P, B0 and L0");
    case TMeasureError::TimeInvalid: return HELIOPOS_TR("heliopos::measure::TMeasurement", "the time cannot be read");
    case TMeasureError::TimeOutOfRange:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the time is outside the years 1800-2200");
    case TMeasureError::SiteMissing:
      // Raised only when north is taken from the site, so the text says what needs the site.
      return HELIOPOS_TR("heliopos::measure::TMeasurement",
                         "north from the site needs the site (latitude, longitude)");
    case TMeasureError::SunBelowHorizon:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the Sun is below the horizon at the site at that time");
    case TMeasureError::ReductionFailed:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the point cannot be reduced");
    case TMeasureError::NoSpotReduced:
      return HELIOPOS_TR("heliopos::measure::TMeasurement",
                         "no spot has a heliographic position yet (the disc, north and the time)");
    case TMeasureError::GroupUnknown: return HELIOPOS_TR("heliopos::measure::TMeasurement", "there is no such group");
    case TMeasureError::GroupNameTaken:
      return HELIOPOS_TR("heliopos::measure::TMeasurement",
                         "another group has that name: merge the two groups instead");
    case TMeasureError::GroupNameInvalid:
      return HELIOPOS_TR("heliopos::measure::TMeasurement",
                         "a group's name cannot be empty or hold a tab or a line break");
    case TMeasureError::SplitNotOneGroup:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the spots to split out must all belong to one group");
    case TMeasureError::SplitWholeGroup:
      return HELIOPOS_TR("heliopos::measure::TMeasurement",
                         "these are all the group's spots: rename the group instead");
    case TMeasureError::SplitKeepsOneGroup:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the suggested grouping keeps these spots in one group");
    case TMeasureError::ClassInvalid:
      // Zpc names the three letters of a McIntosh class, and Dkc is one valid class given as an
      // example.
      return HELIOPOS_TR(
          "heliopos::measure::TMeasurement",
          "not a McIntosh class (Zpc: A, B, C, D, E, F or H, then the penumbra and the distribution, as Dkc)");
    case TMeasureError::CountInvalid:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "n must be a whole number, 0 or more");
    case TMeasureError::OutlineTooSmall:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "an outline needs three points or more around the spot");
    case TMeasureError::OutlineNoSpot:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the outline holds no spot: select the spot first");
    case TMeasureError::OutlineCrosses:
      return HELIOPOS_TR("heliopos::measure::TMeasurement", "the outline crosses itself: draw it once round the spot");
  }
  // Reached only by a value outside the named enumerators, such as one cast from an integer;
  // without it the function would end without returning.
  return "";
}

}  // namespace heliopos::measure
