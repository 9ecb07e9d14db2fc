#include "measure/core/image/FileAccess.h"

#include <windows.h>

#include <algorithm>
#include <memory>

#include "measure/core/image/ImageDimensions.h"
#include "measure/core/image/ImageLoadError.h"

namespace heliopos::measure {

namespace {

// The UTF-8 name as Windows takes it.
std::wstring WideName(const std::string& path) {
  if (path.empty()) return {};
  const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()),
                                       nullptr, 0);
  if (size <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()), wide.data(), size);
  return wide;
}

std::string SystemReason(DWORD error) {
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return "no such file";
  if (error == ERROR_ACCESS_DENIED) return "access denied";
  char* text = nullptr;
  FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string reason = text ? text : "system error " + std::to_string(error);
  if (text) LocalFree(text);
  while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.')) reason.pop_back();
  return reason;
}

struct THandleClose {
  void operator()(HANDLE handle) const { CloseHandle(handle); }
};

}  // namespace

std::vector<std::uint8_t> ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
  const std::wstring wide = WideName(path);
  if (wide.empty()) throw EImageLoadError(path, "the file name is not valid UTF-8");
  // A directory needs FILE_FLAG_BACKUP_SEMANTICS to open: without it, it is refused here.
  HANDLE raw = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (raw == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
      throw EImageLoadError(path, "not a regular file");
    }
    throw EImageLoadError(path, SystemReason(error));
  }
  std::unique_ptr<void, THandleClose> file(raw);
  // A pipe, a console or a device is not a file on a disk.
  if (GetFileType(raw) != FILE_TYPE_DISK) throw EImageLoadError(path, "not a regular file");
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(raw, &size)) throw EImageLoadError(path, SystemReason(GetLastError()));
  const auto bytes = static_cast<std::uint64_t>(size.QuadPart);
  if (bytes > maxBytes) throw EImageLoadError(path, "the file is larger than " + MegabytesText(maxBytes));
  std::vector<std::uint8_t> data;
  try {
    data.resize(static_cast<std::size_t>(bytes));
  } catch (const std::bad_alloc&) {
    throw EImageLoadError(path, "not enough memory to read " + MegabytesText(bytes));
  }
  std::size_t done = 0;
  while (done < data.size()) {
    DWORD got = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(data.size() - done, 1u << 30));
    if (!ReadFile(raw, data.data() + done, want, &got, nullptr)) throw EImageLoadError(path, SystemReason(GetLastError()));
    if (got == 0) break;  // the file shrank while it was read
    done += got;
  }
  data.resize(done);
  return data;
}

std::uint64_t PhysicalMemoryBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 0;
  return status.ullTotalPhys;
}

}  // namespace heliopos::measure
