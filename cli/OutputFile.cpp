#include "cli/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace heliopos::cli {

namespace {

std::FILE* OpenForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
  return _wfopen(path.c_str(), L"wb");
#else
  return std::fopen(path.c_str(), "wb");
#endif
}

// Writes and closes; the system's reason when a byte did not reach the file. The
// buffered bytes are written at fclose, so its failure is a failed write too.
std::string WriteAndClose(std::FILE* file, std::string_view bytes) {
  errno = 0;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return {};
  const int error = written ? errno : writeError;
  return error != 0 ? std::strerror(error) : "the file could not be written whole";
}

}  // namespace

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::filesystem::path target = std::filesystem::u8path(path);
  auto failure = [&](const std::string& reason) {
    return EOutputError("cannot write " + QuotedExcerpt(path) + ": " + reason);
  };

  // A device or a pipe (/dev/stdout, a FIFO) is written as it is: it cannot be replaced,
  // and must not be.
  std::error_code statusError;
  const std::filesystem::file_status status = std::filesystem::status(target, statusError);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    if (std::filesystem::is_directory(status)) throw failure("it is a directory");
    std::FILE* file = OpenForWriting(target);
    if (file == nullptr) throw failure(std::strerror(errno));
    const std::string reason = WriteAndClose(file, bytes);
    if (!reason.empty()) throw failure(reason);
    return;
  }

  // A file is written beside its name and moved over it only when whole, so that a full
  // disc leaves the old file in place, never a part of the new one.
  std::filesystem::path temporary = target;
  temporary += ".part";
  std::FILE* file = OpenForWriting(temporary);
  if (file == nullptr) throw failure(std::strerror(errno));
  std::string reason = WriteAndClose(file, bytes);
  if (reason.empty()) {
    std::error_code renameError;
    std::filesystem::rename(temporary, target, renameError);
    if (renameError) reason = renameError.message();
  }
  if (!reason.empty()) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    throw failure(reason);
  }
}

}  // namespace heliopos::cli
