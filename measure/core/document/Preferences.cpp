/*
 * Reads and writes the two remembered values through the window's store, moving a value kept under
 * an older key to the current key on first read.
 */
#include "measure/core/document/Preferences.h"

#include <charconv>

namespace heliopos::measure {

namespace {

// The keys this program kept the offset under before, newest first.
constexpr const char* kEarlierCameraOffsetKeys[] = {"CameraUtcOffsetMinutes"};
// 840 minutes either way.
constexpr int kMostMinutes = 14 * 60;

std::optional<int> MinutesOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  int minutes = 0;
  const char* end = text->data() + text->size();
  // The whole text must be the number: "90" gives 90, while "90 min", "+90" or "841" give none.
  const auto [stop, error] = std::from_chars(text->data(), end, minutes);
  if (error != std::errc() || stop != end || minutes < -kMostMinutes || minutes > kMostMinutes) return std::nullopt;
  return minutes;
}

}  // namespace

int RememberedCameraOffset(TPreferences& preferences) {
  // An unreadable value under the current key reads as 0, and the earlier keys are not consulted.
  if (const std::optional<std::string> stored = preferences.Read(kCameraOffsetKey)) return MinutesOf(stored).value_or(0);
  for (const char* earlier : kEarlierCameraOffsetKeys) {
    const std::optional<std::string> stored = preferences.Read(earlier);
    if (!stored) continue;
    // An unreadable earlier value is still moved, stored as 0, and the earlier key removed, so it
    // is taken over only once.
    const int minutes = MinutesOf(stored).value_or(0);
    RememberCameraOffset(preferences, minutes);
    preferences.Remove(earlier);
    return minutes;
  }
  return 0;
}

std::string RememberedRegionFolder(TPreferences& preferences) {
  if (const std::optional<std::string> stored = preferences.Read(kRegionFolderKey)) return *stored;
  if (const std::optional<std::string> earlier = preferences.Read("RegionFolder")) {
    RememberRegionFolder(preferences, *earlier);
    preferences.Remove("RegionFolder");
    return *earlier;
  }
  return {};
}

void RememberRegionFolder(TPreferences& preferences, const std::string& folder) {
  preferences.Write(kRegionFolderKey, folder);
}

void RememberCameraOffset(TPreferences& preferences, int minutes) {
  preferences.Write(kCameraOffsetKey, std::to_string(minutes));
}

}  // namespace heliopos::measure
