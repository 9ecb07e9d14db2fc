#include "observing/day/GroupSuggestion.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace heliopos {

namespace {

// |l - l'| across the meridian 0/360.
double LongitudeGap(double l1, double l2) {
  const double gap = std::fabs(std::remainder(l1 - l2, 360.0));
  return gap;
}

std::size_t Root(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) {
    parent[i] = parent[parent[i]];
    i = parent[i];
  }
  return i;
}

// The ordering of nearest pairs: by the larger of the two gaps in units of the
// joining steps, so that a pair just outside in latitude and one just outside in
// longitude weigh alike.
double PairScore(double latitudeGap, double longitudeGap, const TGroupingSettings& settings) {
  return std::max(latitudeGap / settings.latitudeStep, longitudeGap / settings.longitudeStep);
}

}  // namespace

std::vector<TSuggestedGroup> SuggestGroups(const std::vector<TSpotPlace>& places,
                                           const TGroupingSettings& settings) {
  const std::size_t n = places.size();
  std::vector<std::size_t> parent(n);
  std::iota(parent.begin(), parent.end(), std::size_t{0});
  for (std::size_t i = 0; i < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (std::fabs(places[i].b - places[j].b) <= settings.latitudeStep &&
          LongitudeGap(places[i].l, places[j].l) <= settings.longitudeStep) {
        const std::size_t a = Root(parent, i), b = Root(parent, j);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
      }
    }
  }

  std::vector<TSuggestedGroup> groups;
  std::vector<std::size_t> groupOfRoot(n, n);
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t root = Root(parent, i);
    if (groupOfRoot[root] == n) {
      groupOfRoot[root] = groups.size();
      groups.push_back({});
    }
    groups[groupOfRoot[root]].spots.push_back(i);
  }

  for (TSuggestedGroup& group : groups) {
    const double first = places[group.spots.front()].l;
    double low = 0.0, high = 0.0;
    for (std::size_t spot : group.spots) {
      const double offset = std::remainder(places[spot].l - first, 360.0);
      low = std::min(low, offset);
      high = std::max(high, offset);
    }
    group.longitudeExtent = high - low;
    group.flagged = group.longitudeExtent > settings.longGroup;
    group.hasNeighbour = false;
  }

  for (std::size_t g = 0; g < groups.size(); ++g) {
    double best = std::numeric_limits<double>::infinity();
    for (std::size_t h = 0; h < groups.size(); ++h) {
      if (h == g) continue;
      for (std::size_t i : groups[g].spots) {
        for (std::size_t j : groups[h].spots) {
          const double db = std::fabs(places[i].b - places[j].b);
          const double dl = LongitudeGap(places[i].l, places[j].l);
          const double score = PairScore(db, dl, settings);
          if (score < best) {
            best = score;
            groups[g].reason = {h, i, j, db, dl};
            groups[g].hasNeighbour = true;
          }
        }
      }
    }
  }
  return groups;
}

TSplitReason NearestSpots(const std::vector<TSpotPlace>& a, const std::vector<TSpotPlace>& b,
                          const TGroupingSettings& settings) {
  TSplitReason reason{0, 0, 0, std::numeric_limits<double>::infinity(),
                      std::numeric_limits<double>::infinity()};
  double best = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) {
      const double db = std::fabs(a[i].b - b[j].b);
      const double dl = LongitudeGap(a[i].l, b[j].l);
      const double score = PairScore(db, dl, settings);
      if (score < best) {
        best = score;
        reason = {0, i, j, db, dl};
      }
    }
  }
  return reason;
}

}  // namespace heliopos
