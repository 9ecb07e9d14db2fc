#include "measure/core/image/FileAccess.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "measure/core/image/ImageDimensions.h"
#include "measure/core/image/ImageLoadError.h"

namespace heliopos::measure {

namespace {

struct TDescriptor {
  int fd = -1;
  ~TDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

std::string SystemReason(int error) {
  if (error == ENOENT) return "no such file";
  return std::strerror(error);
}

}  // namespace

std::vector<std::uint8_t> ReadRegularFile(const std::string& path, std::uint64_t maxBytes) {
  TDescriptor file;
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
  file.fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (file.fd < 0) throw EImageLoadError(path, SystemReason(errno));
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) throw EImageLoadError(path, SystemReason(errno));
  if (!S_ISREG(status.st_mode)) throw EImageLoadError(path, "not a regular file");
  const auto size = static_cast<std::uint64_t>(status.st_size);
  if (size > maxBytes) throw EImageLoadError(path, "the file is larger than " + MegabytesText(maxBytes));
  std::vector<std::uint8_t> bytes;
  try {
    bytes.resize(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    throw EImageLoadError(path, "not enough memory to read " + MegabytesText(size));
  }
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t got = ::read(file.fd, bytes.data() + done, bytes.size() - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw EImageLoadError(path, SystemReason(errno));
    }
    if (got == 0) break;  // the file shrank while it was read
    done += static_cast<std::size_t>(got);
  }
  bytes.resize(done);
  return bytes;
}

std::uint64_t PhysicalMemoryBytes() {
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize);
}

}  // namespace heliopos::measure
