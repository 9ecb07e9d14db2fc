#include "files/PairedSave.h"

#include <cstdint>

#include "files/FilePlatform.h"

namespace heliopos {

namespace {

// Holds the folder's save lock for a scope.
class TSaveLock {
public:
  explicit TSaveLock(const std::string& fileName) : handle_(platform::LockSaves(fileName)) {}
  ~TSaveLock() { platform::UnlockSaves(handle_); }
  TSaveLock(const TSaveLock&) = delete;
  TSaveLock& operator=(const TSaveLock&) = delete;

private:
  std::intptr_t handle_;
};

bool HasStamp(const std::string& fileName, std::string_view stamp, std::size_t maxBytes) {
  if (!IsRegularFile(fileName)) return false;
  try {
    return ContentStamp(ReadFileWhole(fileName, maxBytes)) == stamp;
  } catch (const EFileError&) {
    return false;
  }
}

}  // namespace

std::string ContentStamp(std::string_view bytes) {
  // FNV-1a: a torn or mixed pair, not an adversary, is what it must tell apart.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "fnv1a64:";
  for (int shift = 60; shift >= 0; shift -= 4) text += kHex[(hash >> shift) & 0xF];
  return text + ":" + std::to_string(bytes.size());
}

void WritePairWhole(const TFileContents& file, const TFileContents& companion) {
  const TSaveLock lock(file.fileName);
  WriteFilesTogether({file, companion});
}

TPairState SettlePair(const std::string& fileName, const std::string& companionName, std::string_view stamp,
                      std::size_t maxBytes) {
  const TSaveLock lock(fileName);
  const std::string target = platform::LinkTarget(fileName);
  TPairState state = TPairState::NotTogether;
  if (HasStamp(target, stamp, maxBytes)) {
    state = TPairState::Whole;
  } else {
    for (const std::string& leftover : platform::LeftoversOf(target)) {
      // Restored only once the folder holds the rename on the disk.
      if (HasStamp(leftover, stamp, maxBytes) && platform::RenameOver(leftover, target).empty() &&
          platform::SyncFolder(target).empty()) {
        state = TPairState::Restored;
        break;
      }
    }
  }
  if (state == TPairState::NotTogether) return state;
  for (const std::string& name : {target, platform::LinkTarget(companionName)}) {
    for (const std::string& leftover : platform::LeftoversOf(name)) platform::RemoveFile(leftover);
  }
  return state;
}

}  // namespace heliopos
