#include "observing/series/CommonShift.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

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
  std::set<std::size_t> near, onTrack;
  for (const TShiftCandidate& c : candidates) {
    near.insert(c.group);
    if (std::fabs(c.longitudeOffset) <= settings.onTrack) onTrack.insert(c.group);
  }
  // The window of width 2 x agreement holding the most distinct groups.
  std::map<std::size_t, int> inWindow;
  std::size_t begin = 0, best = 0, bestBegin = 0, bestEnd = 0;
  for (std::size_t end = 0; end < candidates.size(); ++end) {
    ++inWindow[candidates[end].group];
    while (candidates[end].longitudeOffset - candidates[begin].longitudeOffset >
           2.0 * settings.agreement) {
      if (--inWindow[candidates[begin].group] == 0) inWindow.erase(candidates[begin].group);
      ++begin;
    }
    if (inWindow.size() > best) {
      best = inWindow.size();
      bestBegin = begin;
      bestEnd = end + 1;
    }
  }
  double sum = 0;
  for (std::size_t i = bestBegin; i < bestEnd; ++i) sum += candidates[i].longitudeOffset;
  result.shift = sum / static_cast<double>(bestEnd - bestBegin);
  result.groups = best;
  result.unshifted = onTrack.size();
  result.found = std::fabs(result.shift) >= settings.smallest && best >= settings.fewest &&
                 static_cast<double>(best) >= settings.share * static_cast<double>(near.size()) &&
                 static_cast<double>(onTrack.size()) <=
                     settings.unshiftedShare * static_cast<double>(best);
  return result;
}

}  // namespace heliopos
