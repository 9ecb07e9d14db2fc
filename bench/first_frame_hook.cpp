// Preloaded by first_frame into the program it times: it tells first_frame when the
// program's first frame has been handed to the platform.
//
// Qt Widgets puts every finished frame of a top-level window on the screen through
// QBackingStore::flush, which libQt6Widgets calls in libQt6Gui through the dynamic
// linker. This library defines a function of the same name, so the preloaded definition
// is the one called; it calls Qt's own (found with dlsym RTLD_NEXT) and, after the first
// frame only, writes one byte to the file descriptor named in FIRST_FRAME_FD.
//
// The hook costs the same in every program and prints nothing, unlike Qt's paint log,
// whose line count grows with the number of widgets painted. It includes no Qt header
// and links no Qt library, so it loads into any process (a wrapper such as valgrind
// too) without pulling Qt in: only the function's name has to match Qt's.

#include <dlfcn.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

class QRegion;
class QWindow;
class QPoint;

// Only the one member function's name and signature, as libQt6Gui exports it.
class QBackingStore {
public:
  void flush(const QRegion& region, QWindow* window, const QPoint& offset);
};

namespace {

using Flush = void (*)(QBackingStore*, const QRegion&, QWindow*, const QPoint&);

Flush QtFlush() {
  static const Flush flush = reinterpret_cast<Flush>(
      dlsym(RTLD_NEXT, "_ZN13QBackingStore5flushERK7QRegionP7QWindowRK6QPoint"));
  return flush;
}

void TellFirstFrame() {
  static bool told = false;
  if (told) return;
  told = true;
  const char* value = std::getenv("FIRST_FRAME_FD");
  if (value == nullptr) return;
  int fd = -1;
  const char* end = value + std::strlen(value);
  if (std::from_chars(value, end, fd).ec != std::errc() || fd < 0) return;
  const char frame = 'F';
  [[maybe_unused]] const ssize_t written = write(fd, &frame, 1);
  close(fd);
}

}  // namespace

void QBackingStore::flush(const QRegion& region, QWindow* window, const QPoint& offset) {
  if (const Flush qtFlush = QtFlush()) qtFlush(this, region, window, offset);
  TellFirstFrame();
}
