#include "measure/core/session/ChosenSite.h"

#include <cstdint>
#include <vector>

#include "measure/core/image/FileAccess.h"
#include "observing/reports/ObserverProfile.h"

namespace heliopos::measure {

TChosenSite ChooseSite(const std::optional<TSite>& given, const std::string& givenFrom,
                       const std::optional<TSite>& profile, const std::string& profileProblem,
                       const std::optional<TSite>& file, const std::string& fileFrom, const std::string& fileRefusal) {
  if (given) return TChosenSite{given, givenFrom, {}};
  if (profile) return TChosenSite{profile, "profile", {}};
  if (file) return TChosenSite{file, fileFrom, {}};
  std::string problem = profileProblem;
  if (!fileRefusal.empty()) problem += (problem.empty() ? "" : "; ") + fileRefusal;
  return TChosenSite{std::nullopt, {}, problem};
}

TProfileSite DefaultProfileSite() {
  const std::string path = DefaultProfilePath();
  if (path.empty()) return {};
  std::vector<std::uint8_t> bytes;
  try {
    bytes = ReadRegularFile(path, std::uint64_t{1} << 20);
  } catch (const Exception&) {
    return {};  // no profile at the default place
  }
  try {
    return TProfileSite{ReadObserverProfile(std::string(bytes.begin(), bytes.end())).site, {}};
  } catch (const EProfileError& error) {
    return TProfileSite{std::nullopt, path + ": " + error.Message()};
  }
}

TChosenSite WindowSite(const std::optional<TSite>& file, const std::string& fileFrom, const std::string& fileRefusal) {
  const TProfileSite profile = DefaultProfileSite();
  return ChooseSite(std::nullopt, {}, profile.site, profile.problem, file, fileFrom, fileRefusal);
}

}  // namespace heliopos::measure
