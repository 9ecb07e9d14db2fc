// The safe writer's file operations on POSIX systems.
#include "files/FilePlatform.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace heliopos::platform {

namespace {

std::string Reason(int error) { return std::strerror(error); }

std::string FolderOf(const std::string& name) {
  const auto slash = name.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : name.substr(0, slash);
}

// Writes all of the bytes, through short writes and interruptions. Returns 0, or the
// error (ENOSPC for a write that wrote nothing).
int WriteAll(int fd, std::string_view bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : ENOSPC;
    written += static_cast<std::size_t>(n);
  }
  return 0;
}

}  // namespace

std::string WriteTemporaryBeside(const std::string& target, std::string_view bytes, std::string& tempName) {
  const auto slash = target.find_last_of('/');
  const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string pattern = (slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + "." + base +
                        ".XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = ::mkstemp(name.data());
  if (fd < 0) {
    tempName.clear();
    return Reason(errno);
  }
  tempName = name.data();
  // mkstemp makes the file 0600: the old file's permissions are kept, and a new file is
  // an ordinary document.
  struct stat old {};
  mode_t mode = 0;
  if (::stat(target.c_str(), &old) == 0) {
    mode = old.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = static_cast<mode_t>(0666 & ~mask);
  }
  if (::fchmod(fd, mode) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(tempName.c_str());
    return Reason(error);
  }
  if (const int error = WriteAll(fd, bytes); error != 0) {
    ::close(fd);
    ::unlink(tempName.c_str());
    return Reason(error);
  }
  if (::fsync(fd) != 0) {
    const int error = errno;
    ::close(fd);
    ::unlink(tempName.c_str());
    return Reason(error);
  }
  if (::close(fd) != 0) {
    const int error = errno;
    ::unlink(tempName.c_str());
    return Reason(error);
  }
  return {};
}

std::string WriteInPlace(const std::string& name, std::string_view bytes) {
  const int fd = ::open(name.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) return Reason(errno);
  if (const int error = WriteAll(fd, bytes); error != 0) {
    ::close(fd);
    return Reason(error);
  }
  // A delayed write error can show only at the close.
  if (::close(fd) != 0) return Reason(errno);
  return {};
}

std::string LinkTarget(const std::string& name) {
  struct stat info {};
  if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
  char* resolved = ::realpath(name.c_str(), nullptr);
  if (resolved == nullptr) return name;
  std::string target = resolved;
  std::free(resolved);
  return target;
}

std::string RenameOver(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) return Reason(errno);
  return {};
}

// The folder's own entries (a rename in it) flushed to the disk: until then a crash can
// bring the old name back, so a failure here is a failed save.
std::string SyncFolder(const std::string& fileName) {
  const int folder = ::open(FolderOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return Reason(errno);
  if (::fsync(folder) != 0) {
    const int error = errno;
    ::close(folder);
    return Reason(error);
  }
  ::close(folder);
  return {};
}

std::string RemoveFile(const std::string& name) {
  if (::unlink(name.c_str()) != 0 && errno != ENOENT) return Reason(errno);
  return {};
}

std::string KeepAside(const std::string& existing, const std::string& aside) {
  if (::link(existing.c_str(), aside.c_str()) == 0) return {};
  // A file system without hard links: a copy, written as safely as the new file.
  std::string bytes;
  if (std::string reason = ReadWhole(existing, static_cast<std::size_t>(-1), bytes); !reason.empty()) return reason;
  std::string temp;
  if (std::string reason = WriteTemporaryBeside(aside, bytes, temp); !reason.empty()) return reason;
  if (::rename(temp.c_str(), aside.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    return Reason(error);
  }
  return {};
}

TFileKind KindOfFile(const std::string& name, std::uint64_t* size) {
  struct stat info {};
  if (::stat(name.c_str(), &info) != 0) return TFileKind::Missing;
  *size = static_cast<std::uint64_t>(info.st_size);
  if (S_ISDIR(info.st_mode)) return TFileKind::Folder;
  return S_ISREG(info.st_mode) ? TFileKind::Regular : TFileKind::Other;
}

std::string ReadWhole(const std::string& name, std::size_t maxBytes, std::string& bytes) {
  // O_NONBLOCK: should the name have become a FIFO since it was checked, open returns at once.
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return Reason(errno);
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return "not a regular file";
  }
  bytes.clear();
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const int error = errno;
      ::close(fd);
      return Reason(error);
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      ::close(fd);
      return "the file is too large";
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return {};
}

std::string AbsolutePath(const std::string& name) {
  if (!name.empty() && name.front() == '/') return name;
  std::vector<char> buffer(4096);
  while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return name;
    buffer.resize(buffer.size() * 2);
  }
  std::string folder = buffer.data();
  return folder == "/" ? "/" + name : folder + "/" + name;
}

std::vector<std::string> LeftoversOf(const std::string& target) {
  // ".NAME.XXXXXX" and ".NAME.XXXXXX.old" beside NAME (mkstemp's six characters).
  const auto slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : target.substr(0, slash);
  const std::string prefix = "." + (slash == std::string::npos ? target : target.substr(slash + 1)) + ".";
  std::vector<std::string> found;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return found;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (!name.starts_with(prefix)) continue;
    const std::string rest = name.substr(prefix.size());
    if (rest.size() == 6 || (rest.size() == 10 && rest.ends_with(".old"))) {
      found.push_back((slash == std::string::npos ? std::string() : target.substr(0, slash + 1)) + name);
    }
  }
  ::closedir(dir);
  return found;
}

std::intptr_t LockSaves(const std::string& fileName) {
  // flock on the folder itself: no lock file to leave behind, and released by the
  // system when the program ends, even by kill -9.
  const int folder = ::open(FolderOf(fileName).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0) return 0;
  while (::flock(folder, LOCK_EX) != 0) {
    if (errno != EINTR) {
      ::close(folder);
      return 0;
    }
  }
  return folder + 1;
}

void UnlockSaves(std::intptr_t handle) {
  if (handle > 0) ::close(static_cast<int>(handle - 1));  // closing releases the lock
}

bool BackslashSeparates() { return false; }

}  // namespace heliopos::platform
