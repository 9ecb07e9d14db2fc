#include "measure/core/file/SafeFile.h"

#include <cstdio>

#include "measure/core/file/FilePlatform.h"

namespace heliopos::measure {

namespace {

[[noreturn]] void Fail(const char* verb, const std::string& fileName, const std::string& reason) {
  throw ESessionFileError(std::string("cannot ") + verb + " " + QuotedFileName(fileName) + ": " + reason);
}

}  // namespace

std::string QuotedFileName(std::string_view fileName) {
  std::string quoted = "'";
  for (const char c : fileName) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      quoted += "\\n";
    } else if (c == '\t') {
      quoted += "\\t";
    } else if (c == '\'') {
      quoted += "\\'";
    } else if (c == '\\') {
      quoted += "\\\\";
    } else if (byte < 0x20 || byte == 0x7f) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      quoted += hex;
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

void WriteFileSafely(const std::string& fileName, std::string_view bytes) {
  std::string temp;
  if (std::string reason = platform::WriteTemporaryBeside(fileName, bytes, temp); !reason.empty()) {
    Fail("write", fileName, reason);
  }
  if (std::string reason = platform::RenameOver(temp, fileName); !reason.empty()) {
    platform::RemoveFile(temp);
    Fail("write", fileName, reason);
  }
}

void WriteFilesTogether(const std::vector<TFileContents>& files) {
  // 1. Every new file whole beside its old one; nothing old is touched yet.
  std::vector<std::string> temps(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::string reason = platform::WriteTemporaryBeside(files[i].fileName, files[i].bytes, temps[i]);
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
    if (platform::KindOfFile(files[i].fileName, &size) == platform::TFileKind::Missing) continue;
    const std::string aside = temps[i] + ".old";
    if (std::string reason = platform::KeepAside(files[i].fileName, aside); !reason.empty()) {
      removeAll(0);
      Fail("write", files[i].fileName, reason);
    }
    asides[i] = aside;
  }
  // 3. Into place; on a failure the ones already replaced get their old contents back.
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::string reason = platform::RenameOver(temps[i], files[i].fileName); !reason.empty()) {
      for (std::size_t j = 0; j < i; ++j) {
        if (!asides[j].empty()) {
          platform::RenameOver(asides[j], files[j].fileName);
          asides[j].clear();
        } else {
          platform::RemoveFile(files[j].fileName);
        }
      }
      removeAll(i);
      Fail("write", files[i].fileName, reason);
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

}  // namespace heliopos::measure
