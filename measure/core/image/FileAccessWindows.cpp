#include "measure/core/image/FileAccess.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "measure/core/image/ImageDimensions.h"
#include "measure/core/image/ImageLoadError.h"

namespace heliopos::measure {

namespace {

// File names are UTF-8 on Windows; the system's own names are UTF-16.
std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), length);
  return wide;
}

std::string SystemReason(DWORD error) {
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return "no such file";
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring wide = length ? std::wstring(text, length) : L"error " + std::to_wstring(error);
  if (text) LocalFree(text);
  while (!wide.empty() && (wide.back() == L'\n' || wide.back() == L'\r' || wide.back() == L'.')) wide.pop_back();
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string reason(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), reason.data(), size, nullptr, nullptr);
  return reason;
}

struct THandle {
  HANDLE handle = INVALID_HANDLE_VALUE;
  ~THandle() {
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
  }
};

}  // namespace

std::vector<std::uint8_t> ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
  // Only disk files: a pipe, a device or a folder is refused before anything is read.
  const DWORD attributes = GetFileAttributesW(Wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) throw EImageLoadError(path, SystemReason(GetLastError()));
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) throw EImageLoadError(path, "not a regular file");
  THandle file;
  file.handle = CreateFileW(Wide(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file.handle == INVALID_HANDLE_VALUE) throw EImageLoadError(path, SystemReason(GetLastError()));
  if (GetFileType(file.handle) != FILE_TYPE_DISK) throw EImageLoadError(path, "not a regular file");
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file.handle, &size)) throw EImageLoadError(path, SystemReason(GetLastError()));
  const auto bytesInFile = static_cast<std::uint64_t>(size.QuadPart);
  if (bytesInFile > maxBytes) throw EImageLoadError(path, "the file is larger than " + MegabytesText(maxBytes));
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(bytesInFile));
  } catch (const std::bad_alloc&) {
    throw EImageLoadError(path, "not enough memory to read " + MegabytesText(bytesInFile));
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
    DWORD got = 0;
    if (!ReadFile(file.handle, bytes.data() + done, chunk, &got, nullptr)) {
      throw EImageLoadError(path, SystemReason(GetLastError()));
    }
    if (got == 0) break;  // the file shrank while it was read
    done += got;
  }
  bytes.resize(done);
  return bytes;
}

// IsRegularFile (declared in FileAccess.h) is defined once for the whole core, with the
// session files (measure/core/file/SafeFile.cpp), which the Windows program links.

std::uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  return GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

std::uint64_t ImageMemoryLimit() {
  constexpr std::uint64_t kGiB = 1ull << 30;
  const std::uint64_t physical = PhysicalMemoryBytes();
  if (physical == 0) return 2 * kGiB;
  return std::clamp<std::uint64_t>(physical / 2, kGiB, 16 * kGiB);
}

}  // namespace heliopos::measure
