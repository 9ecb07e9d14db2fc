#include "cli/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace heliopos::cli {

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::string temporary = path + ".part";
  auto fail = [&](const std::string& reason) {
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::u8path(temporary), ignored);
    throw EOutputError("cannot write " + QuotedExcerpt(path) + ": " + reason);
  };
#ifdef _WIN32
  std::FILE* file = _wfopen(std::filesystem::u8path(temporary).c_str(), L"wb");
#else
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
#endif
  if (file == nullptr) {
    throw EOutputError("cannot write " + QuotedExcerpt(path) + ": " + std::strerror(errno));
  }
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  const int writeError = errno;
  // The buffered bytes reach the disc at fclose: its failure is a failed write too.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) fail(std::strerror(written ? errno : writeError));
  std::error_code error;
  std::filesystem::rename(std::filesystem::u8path(temporary), std::filesystem::u8path(path), error);
  if (error) fail(error.message());
}

}  // namespace heliopos::cli
