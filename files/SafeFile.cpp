#include "files/SafeFile.h"

#include "files/FilePlatform.h"

namespace heliopos {

namespace {

[[noreturn]] void Fail(const char* verb, const std::string& fileName, const std::string& reason) {
  throw EFileError(std::string("cannot ") + verb + " " + QuotedText(fileName) + ": " + reason);
}

}  // namespace

void WriteFileSafely(const std::string& fileName, std::string_view bytes) {
  // A link's target is replaced, so that the link stays a link.
  const std::string target = platform::LinkTarget(fileName);
  std::uint64_t size = 0;
  const platform::TFileKind kind = platform::KindOfFile(target, &size);
  if (kind == platform::TFileKind::Folder) Fail("write", fileName, "it is a folder");
  if (kind == platform::TFileKind::Other) {
    // A device or a pipe: renaming a new file over it would replace the device itself.
    if (std::string reason = platform::WriteInPlace(target, bytes); !reason.empty()) {
      Fail("write", fileName, reason);
    }
    return;
  }
  std::string temp;
  if (std::string reason = platform::WriteTemporaryBeside(target, bytes, temp); !reason.empty()) {
    Fail("write", fileName, reason);
  }
  if (std::string reason = platform::RenameOver(temp, target); !reason.empty()) {
    platform::RemoveFile(temp);
    Fail("write", fileName, reason);
  }
  if (std::string reason = platform::SyncFolder(target); !reason.empty()) {
    Fail("write", fileName, "the folder could not be flushed to the disk: " + reason);
  }
}

void WriteFilesTogether(const std::vector<TFileContents>& files) {
  std::vector<std::string> targets(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    targets[i] = platform::LinkTarget(files[i].fileName);
    std::uint64_t size = 0;
    const platform::TFileKind kind = platform::KindOfFile(targets[i], &size);
    if (kind == platform::TFileKind::Folder) Fail("write", files[i].fileName, "it is a folder");
    if (kind == platform::TFileKind::Other) Fail("write", files[i].fileName, "not a regular file");
  }
  // 1. Every new file whole beside its old one; nothing old is touched yet.
  std::vector<std::string> temps(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::string reason = platform::WriteTemporaryBeside(targets[i], files[i].bytes, temps[i]);
        !reason.empty()) {
      for (std::size_t j = 0; j < i; ++j) platform::RemoveFile(temps[j]);
      Fail("write", files[i].fileName, reason);
    }
  }
  // 2. The old files kept aside, so that a failed rename can put them back.
  std::vector<std::string> asides(files.size());
  auto removeAll = [&](std::size_t fromTemp) {
    for (std::size_t j = fromTemp; j < files.size(); ++j) platform::RemoveFile(temps[j]);
    for (const std::string& aside : asides) {
      if (!aside.empty()) platform::RemoveFile(aside);
    }
  };
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::uint64_t size = 0;
    if (platform::KindOfFile(targets[i], &size) == platform::TFileKind::Missing) continue;
    const std::string aside = temps[i] + ".old";
    if (std::string reason = platform::KeepAside(targets[i], aside); !reason.empty()) {
      removeAll(0);
      Fail("write", files[i].fileName, reason);
    }
    asides[i] = aside;
  }
  // 3. Into place; on a failure the ones already replaced get their old contents back.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::string reason = platform::RenameOver(temps[i], targets[i]); !reason.empty()) {
      for (std::size_t j = 0; j < i; ++j) {
        if (!asides[j].empty()) {
          platform::RenameOver(asides[j], targets[j]);
          asides[j].clear();
        } else {
          platform::RemoveFile(targets[j]);
        }
      }
      removeAll(i);
      Fail("write", files[i].fileName, reason);
    }
  }
  // 4. The folders' new entries on the disk; until then a crash could undo the renames.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::string reason = platform::SyncFolder(targets[i]); !reason.empty()) {
      removeAll(files.size());
      Fail("write", files[i].fileName, "the folder could not be flushed to the disk: " + reason);
    }
  }
  removeAll(files.size());
}

bool IsRegularFile(const std::string& fileName) {
  std::uint64_t size = 0;
  return platform::KindOfFile(fileName, &size) == platform::TFileKind::Regular;
}

std::string ReadFileWhole(const std::string& fileName, std::size_t maxBytes) {
  std::uint64_t size = 0;
  switch (platform::KindOfFile(fileName, &size)) {
    case platform::TFileKind::Missing: Fail("read", fileName, "no such file");
    case platform::TFileKind::Folder:
    case platform::TFileKind::Other: Fail("read", fileName, "not a regular file");
    case platform::TFileKind::Regular: break;
  }
  if (size > maxBytes) {
    Fail("read", fileName, "the file is larger than " + std::to_string(maxBytes >> 20) + " MB");
  }
  std::string bytes;
  if (std::string reason = platform::ReadWhole(fileName, maxBytes, bytes); !reason.empty()) {
    Fail("read", fileName, reason);
  }
  return bytes;
}

}  // namespace heliopos
