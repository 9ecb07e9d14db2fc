#include "observing/series/CommonShift.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace heliopos {

TCommonShift FindCommonShift(std::vector<TShiftCandidate> candidates,
                             const TShiftSettings& settings) {
  TCommonShift result;
  if (candidates.empty()) return result;
  std::sort(candidates.begin(), candidates.end(),
            [](const TShiftCandidate& a, const TShiftCandidate& b) {
              return a.longitudeOffset < b.longitudeOffset ||
                     (a.longitudeOffset == b.longitudeOffset && a.group < b.group);
            });
  std::size_t groups = 0;
  for (const TShiftCandidate& c : candidates) groups = std::max(groups, c.group + 1);
  std::vector<bool> isNear(groups, false), isOnTrack(groups, false);
  std::size_t near = 0, onTrack = 0;
  for (const TShiftCandidate& c : candidates) {
    if (!isNear[c.group]) ++near;
    isNear[c.group] = true;
    if (std::fabs(c.longitudeOffset) <= settings.onTrack && !isOnTrack[c.group]) {
      isOnTrack[c.group] = true;
      ++onTrack;
    }
  }
  // The window of width 2 x agreement holding the most distinct groups.
  std::vector<int> inWindow(groups, 0);
  std::size_t distinct = 0, begin = 0, best = 0, bestBegin = 0, bestEnd = 0;
  for (std::size_t end = 0; end < candidates.size(); ++end) {
    if (inWindow[candidates[end].group]++ == 0) ++distinct;
    while (candidates[end].longitudeOffset - candidates[begin].longitudeOffset >
           2.0 * settings.agreement) {
      if (--inWindow[candidates[begin].group] == 0) --distinct;
      ++begin;
    }
    if (distinct > best) {
      best = distinct;
      bestBegin = begin;
      bestEnd = end + 1;
    }
  }
  double sum = 0;
  for (std::size_t i = bestBegin; i < bestEnd; ++i) sum += candidates[i].longitudeOffset;
  result.shift = sum / static_cast<double>(bestEnd - bestBegin);
  result.groups = best;
  result.unshifted = onTrack;
  result.found = std::fabs(result.shift) >= settings.smallest && best >= settings.fewest &&
                 static_cast<double>(best) >= settings.share * static_cast<double>(near) &&
                 static_cast<double>(onTrack) <=
                     settings.unshiftedShare * static_cast<double>(best);
  return result;
}

}  // namespace heliopos
