// first_frame: how long a Qt Widgets program takes from exec to its first frame, and how
// much memory it holds by then.
//
//   first_frame PROGRAM [ARGUMENT...]
//
// Starts PROGRAM with first_frame_hook preloaded (LD_PRELOAD), which writes one byte to a
// pipe once the program's first frame has been handed to the platform (the first
// QBackingStore::flush). At that byte the program is stopped with SIGTERM, which ends a
// Qt program at once (it installs no handler) and lets a wrapper such as
// `valgrind --tool=callgrind` write its profile; then one line is printed:
//
//   wall_ms<TAB>cpu_ms<TAB>peak_rss_kB
//
// wall_ms runs from just before the fork to the arrival of that byte; cpu_ms is the
// program's user and system time until it ended; peak_rss_kB its maximum resident set
// size. Neither program under comparison is changed for the measurement, and the cost of
// the harness (a fork, a pipe, a small preloaded library) is the same for every program.
// The program's standard output and error go to /dev/null. The exit status is 1, with a
// message, when the program ends without painting.

#include <sys/resource.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double Ms(const timeval& t) {
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "first_frame: %s: %s\n", what, std::strerror(errno));
  std::exit(1);
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    std::fputs("usage: first_frame PROGRAM [ARGUMENT...]\n", stderr);
    return 2;
  }
  // The read end is closed in the program on exec; the write end stays open there, and
  // its number goes to the hook in FIRST_FRAME_FD.
  int frameSignal[2];
  if (pipe(frameSignal) != 0) Fail("pipe");
  if (fcntl(frameSignal[0], F_SETFD, FD_CLOEXEC) != 0) Fail("fcntl");

  const double start = NowMs();
  const pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(null, STDERR_FILENO) < 0) _exit(127);
    const std::string fd = std::to_string(frameSignal[1]);
    std::string preload = FIRST_FRAME_HOOK;
    if (const char* other = std::getenv("LD_PRELOAD"); other != nullptr && *other != '\0') {
      preload += ':';
      preload += other;
    }
    setenv("FIRST_FRAME_FD", fd.c_str(), 1);
    setenv("LD_PRELOAD", preload.c_str(), 1);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  close(frameSignal[1]);

  // One byte at the first frame; end of file when the program ends without one.
  double frame = -1;
  char byte = 0;
  ssize_t got;
  while ((got = read(frameSignal[0], &byte, 1)) < 0 && errno == EINTR) {
  }
  if (got == 1) frame = NowMs();
  kill(child, SIGTERM);
  int status = 0;
  rusage usage{};
  while (wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) Fail("wait4");
  }
  if (frame < 0) {
    std::fprintf(stderr, "first_frame: %s ended without painting a frame\n", argv[1]);
    return 1;
  }
  std::printf("%.2f\t%.2f\t%ld\n", frame - start, Ms(usage.ru_utime) + Ms(usage.ru_stime),
              usage.ru_maxrss);
  return 0;
}
