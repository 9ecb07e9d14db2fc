#include "measure/template/FileReplacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace heliopos {

namespace {

[[noreturn]] void Fail(const std::string& path, int error) {
  throw EFileNotWritten("cannot write '" + path + "': " + std::strerror(error));
}

// Writes every byte, retrying short writes and interruptions. Returns 0 or the errno.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

// A file descriptor closed on every path out.
class TDescriptor {
public:
  explicit TDescriptor(int fd) : fd_(fd) {}
  ~TDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and returns 0 or the errno: a delayed write error can show only here.
  int Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0 ? 0 : errno;
  }

private:
  int fd_;
};

void WriteInPlace(const std::string& path, std::string_view bytes) {
  TDescriptor fd(::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
  if (fd.Get() < 0) Fail(path, errno);
  if (const int error = WriteAll(fd.Get(), bytes)) Fail(path, error);
  if (const int error = fd.Close()) Fail(path, error);
}

}  // namespace

void ReplaceFileContents(const std::string& path, std::string_view bytes) {
  std::string target = path;
  struct stat status {};
  if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (resolved) target = resolved.get();
  }
  const bool exists = ::stat(target.c_str(), &status) == 0;
  if (exists && !S_ISREG(status.st_mode)) {
    WriteInPlace(path, bytes);
    return;
  }
  mode_t mode = 0;
  if (exists) {
    mode = status.st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }

  // The new file beside the old one, so that the rename stays on one file system.
  const std::size_t slash = target.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string temporary = folder + "." + name + ".XXXXXX";
  TDescriptor fd(::mkstemp(temporary.data()));
  if (fd.Get() < 0) Fail(path, errno);
  int error = WriteAll(fd.Get(), bytes);
  if (!error && ::fchmod(fd.Get(), mode) != 0) error = errno;
  if (!error && ::fsync(fd.Get()) != 0) error = errno;
  const int closeError = fd.Close();
  if (!error) error = closeError;
  if (!error && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error) {
    ::unlink(temporary.c_str());
    Fail(path, error);
  }
}

}  // namespace heliopos
