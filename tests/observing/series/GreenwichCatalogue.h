#pragma once
// Daily group catalogues in the Greenwich format (the RGO and USAF/NOAA records, one row
// per group and day) read as an observer's observations: each observation time one day
// table, each row one group with a day-local name, the catalogue's own group number kept
// aside as the truth. The tracker never sees that number.

#include <string>
#include <string_view>
#include <vector>

#include "observing/day/DayGroups.h"
#include "observing/series/Tracks.h"

namespace heliopos::testing_support {

struct TCatalogue {
  std::vector<TObservation> observations;     // in time order
  std::vector<std::vector<std::string>> truth;  // the catalogue's group of each group
};

// Columns (1-based): year 1-4, month 5-6, day and its fraction 7-12, group number 13-20
// and its suffix 21, the area corrected for foreshortening 41-44 (MSH), distance from the
// disc's centre 46-50 (radii), Carrington longitude 58-62, latitude 64-68, CMD 70-74.
// A group's truth is its number with its suffix: the catalogue numbers each passage anew.
TCatalogue ReadGreenwichCatalogue(std::string_view text);

// The catalogue from a file of tests/data/series/greenwich.
TCatalogue ReadGreenwichFile(const std::string& name);

// How the tracks agree with the catalogue's numbering:
// completeness, of the pairs of consecutive observations of one catalogue group, the
// share that the tracking puts in one track passage; purity, of the pairs of consecutive
// places of one track passage, the share that are one catalogue group.
struct TCatalogueScore {
  long groupPairs = 0, groupPairsKept = 0;
  long passagePairs = 0, passagePairsPure = 0;
  long catalogueGroups = 0, passages = 0;
  double Completeness() const {
    return groupPairs ? static_cast<double>(groupPairsKept) / static_cast<double>(groupPairs) : 1.0;
  }
  double Purity() const {
    return passagePairs ? static_cast<double>(passagePairsPure) / static_cast<double>(passagePairs)
                        : 1.0;
  }
};

TCatalogueScore ScoreAgainstCatalogue(const TCatalogue& catalogue, const TTracking& tracking);

}  // namespace heliopos::testing_support
