// The safe writer's file operations on Windows: UTF-8 names converted to the system's
// UTF-16 ones, the handle flushed to the disk before the rename.
#include "files/FilePlatform.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cwctype>
#include <atomic>
#include <vector>

namespace heliopos::platform {

namespace {

std::wstring Wide(const std::string& text) {
  if (text.empty()) return {};
  const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
  return wide;
}

std::string Reason(DWORD error) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason;
  if (length > 0 && text) {
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
    reason.resize(static_cast<std::size_t>(bytes));
    WideCharToMultiByte(CP_UTF8, 0, text, static_cast<int>(length), reason.data(), bytes, nullptr, nullptr);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == '.' ||
                               reason.back() == ' ')) {
      reason.pop_back();
    }
  }
  if (text) LocalFree(text);
  return reason.empty() ? "error " + std::to_string(error) : reason;
}

std::atomic<unsigned> counter{0};

// Writes all of the bytes, a megabyte a call. Returns ERROR_SUCCESS, or the error
// (ERROR_DISK_FULL for a write that wrote nothing and gave no error).
DWORD WriteAll(HANDLE file, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - written, 1u << 20));
    DWORD n = 0;
    if (!WriteFile(file, bytes.data() + written, chunk, &n, nullptr) || n == 0) {
      return n == 0 && GetLastError() == ERROR_SUCCESS ? ERROR_DISK_FULL : GetLastError();
    }
    written += n;
  }
  return ERROR_SUCCESS;
}

}  // namespace

std::string WriteTemporaryBeside(const std::string& target, std::string_view bytes, std::string& tempName) {
  HANDLE file = INVALID_HANDLE_VALUE;
  for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE; ++attempt) {
    tempName = target + ".~" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(counter++);
    file = CreateFileW(Wide(tempName).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) {
      const DWORD error = GetLastError();
      tempName.clear();
      return Reason(error);
    }
  }
  if (file == INVALID_HANDLE_VALUE) return Reason(ERROR_FILE_EXISTS);
  if (const DWORD error = WriteAll(file, bytes); error != ERROR_SUCCESS) {
    CloseHandle(file);
    DeleteFileW(Wide(tempName).c_str());
    return Reason(error);
  }
  if (!FlushFileBuffers(file)) {
    const DWORD error = GetLastError();
    CloseHandle(file);
    DeleteFileW(Wide(tempName).c_str());
    return Reason(error);
  }
  if (!CloseHandle(file)) {
    const DWORD error = GetLastError();
    DeleteFileW(Wide(tempName).c_str());
    return Reason(error);
  }
  return {};
}

std::string WriteInPlace(const std::string& name, std::string_view bytes) {
  HANDLE file = CreateFileW(Wide(name).c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Reason(GetLastError());
  if (const DWORD error = WriteAll(file, bytes); error != ERROR_SUCCESS) {
    CloseHandle(file);
    return Reason(error);
  }
  if (!CloseHandle(file)) return Reason(GetLastError());
  return {};
}

// Windows programs replace a link's name rather than follow it; the name is kept.
std::string LinkTarget(const std::string& name) { return name; }

std::string RenameOver(const std::string& from, const std::string& to) {
  if (!MoveFileExW(Wide(from).c_str(), Wide(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return Reason(GetLastError());
  }
  return {};
}

// MoveFileExW's MOVEFILE_WRITE_THROUGH returns only once the move is on the disk, and
// RenameOver checks its result: there is nothing more of the folder to flush.
std::string SyncFolder(const std::string&) { return {}; }

std::string RemoveFile(const std::string& name) {
  if (!DeleteFileW(Wide(name).c_str()) && GetLastError() != ERROR_FILE_NOT_FOUND) return Reason(GetLastError());
  return {};
}

std::string KeepAside(const std::string& existing, const std::string& aside) {
  if (CreateHardLinkW(Wide(aside).c_str(), Wide(existing).c_str(), nullptr)) return {};
  if (!CopyFileW(Wide(existing).c_str(), Wide(aside).c_str(), TRUE)) return Reason(GetLastError());
  return {};
}

TFileKind KindOfFile(const std::string& name, std::uint64_t* size) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(Wide(name).c_str(), GetFileExInfoStandard, &data)) return TFileKind::Missing;
  *size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return TFileKind::Folder;
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DEVICE) return TFileKind::Other;
  return TFileKind::Regular;
}

std::string ReadWhole(const std::string& name, std::size_t maxBytes, std::string& bytes) {
  HANDLE file = CreateFileW(Wide(name).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return Reason(GetLastError());
  if (GetFileType(file) != FILE_TYPE_DISK) {
    CloseHandle(file);
    return "not a regular file";
  }
  bytes.clear();
  std::vector<char> buffer(65536);
  for (;;) {
    DWORD n = 0;
    if (!ReadFile(file, buffer.data(), static_cast<DWORD>(buffer.size()), &n, nullptr)) {
      const DWORD error = GetLastError();
      CloseHandle(file);
      return Reason(error);
    }
    if (n == 0) break;
    if (bytes.size() + n > maxBytes) {
      CloseHandle(file);
      return "the file is too large";
    }
    bytes.append(buffer.data(), n);
  }
  CloseHandle(file);
  return {};
}

std::string AbsolutePath(const std::string& name) {
  const std::wstring wide = Wide(name);
  const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
  if (length == 0) return name;
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
  full.resize(written);
  const int bytes = WideCharToMultiByte(CP_UTF8, 0, full.data(), static_cast<int>(full.size()), nullptr, 0, nullptr,
                                        nullptr);
  std::string text(static_cast<std::size_t>(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, full.data(), static_cast<int>(full.size()), text.data(), bytes, nullptr, nullptr);
  return text;
}

std::vector<std::string> LeftoversOf(const std::string& target) {
  // "NAME.~PID-N" and "NAME.~PID-N.old" beside NAME.
  const auto slash = target.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  std::vector<std::string> found;
  WIN32_FIND_DATAW data{};
  const HANDLE search = FindFirstFileW(Wide(target + ".~*").c_str(), &data);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    const int length = WideCharToMultiByte(CP_UTF8, 0, data.cFileName, -1, nullptr, 0, nullptr, nullptr);
    std::string name(static_cast<std::size_t>(std::max(length, 1) - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, data.cFileName, -1, name.data(), length, nullptr, nullptr);
    found.push_back(folder + name);
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return found;
}

std::intptr_t LockSaves(const std::string& fileName) {
  // A folder cannot be locked as a file can: a mutex named for the folder (any case, any
  // separator), which the system releases when the program ends however it ends.
  std::wstring folder = Wide(AbsolutePath(fileName));
  const auto slash = folder.find_last_of(L"/\\");
  if (slash != std::wstring::npos) folder.resize(slash);
  std::uint64_t hash = 14695981039346656037ull;
  for (wchar_t c : folder) {
    if (c == L'/') c = L'\\';
    hash = (hash ^ static_cast<std::uint64_t>(towlower(c))) * 1099511628211ull;
  }
  const std::wstring name = L"Local\\heliopos-save-" + std::to_wstring(hash);
  const HANDLE mutex = CreateMutexW(nullptr, FALSE, name.c_str());
  if (!mutex) return 0;
  const DWORD waited = WaitForSingleObject(mutex, INFINITE);
  if (waited != WAIT_OBJECT_0 && waited != WAIT_ABANDONED) {
    CloseHandle(mutex);
    return 0;
  }
  return reinterpret_cast<std::intptr_t>(mutex);
}

void UnlockSaves(std::intptr_t handle) {
  if (handle == 0) return;
  const HANDLE mutex = reinterpret_cast<HANDLE>(handle);
  ReleaseMutex(mutex);
  CloseHandle(mutex);
}

bool BackslashSeparates() { return true; }

}  // namespace heliopos::platform
