#pragma once
// What the program remembers between runs, under one set of keys for both platforms
// ("camera/utcOffsetMinutes"): QSettings on Linux, the registry under
// HKCU\Software\heliopos\heliopos-measure on Windows (a key "camera" with the value
// "utcOffsetMinutes"). Each window lends its store; the core decides the keys and what
// a stored text means.

#include <optional>
#include <string>

namespace heliopos::measure {

class TPreferences {
public:
  virtual ~TPreferences() = default;
  // The text stored under the key, or none.
  virtual std::optional<std::string> Read(const std::string& key) const = 0;
  virtual void Write(const std::string& key, const std::string& value) = 0;
  virtual void Remove(const std::string& key) = 0;
};

// The camera clock's offset ahead of UTC given last time, minutes (0 when none was
// given, or the stored text is not a whole number of minutes within ±14 h). A value
// kept under an earlier key of this program (the Windows program's
// "CameraUtcOffsetMinutes") is taken over once, so that no observer's answer is lost.
int RememberedCameraOffset(TPreferences& preferences);
void RememberCameraOffset(TPreferences& preferences, int minutes);

inline constexpr const char* kCameraOffsetKey = "camera/utcOffsetMinutes";

// The folder the NOAA regions were opened from last (the Windows program's earlier key
// "RegionFolder" taken over once), or empty.
std::string RememberedRegionFolder(TPreferences& preferences);
void RememberRegionFolder(TPreferences& preferences, const std::string& folder);
inline constexpr const char* kRegionFolderKey = "noaa/folder";

}  // namespace heliopos::measure
