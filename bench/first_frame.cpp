// first_frame: how long a Qt Widgets program takes from exec to its first frame, and how
// much memory it holds by then.
//
//   first_frame PROGRAM [ARGUMENT...]
//
// Starts PROGRAM with QT_LOGGING_RULES=qt.widgets.painting.info=true and its standard
// error on a pipe. Qt Widgets then writes one "qt.widgets.painting: Flushing ..." line
// each time a top-level window's backing store is handed to the platform; the first such
// line is the first frame. At that line the program is killed, and one line is printed:
//
//   wall_ms<TAB>cpu_ms<TAB>peak_rss_kB
//
// wall_ms runs from just before the fork to the reading of that line; cpu_ms is the
// program's user and system time until it was killed; peak_rss_kB its maximum resident
// set size. Neither program under comparison is changed for the measurement, and the
// cost of the harness (a fork, a pipe, a few log lines) is the same for both. The exit
// status is 1, with a message, when the program ends or closes its standard error
// without painting.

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
#include <string_view>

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
  int log[2];
  if (pipe2(log, O_CLOEXEC) != 0) Fail("pipe");

  const double start = NowMs();
  const pid_t child = fork();
  if (child < 0) Fail("fork");
  if (child == 0) {
    const int null = open("/dev/null", O_WRONLY);
    if (null < 0 || dup2(null, STDOUT_FILENO) < 0 || dup2(log[1], STDERR_FILENO) < 0) _exit(127);
    setenv("QT_LOGGING_RULES", "qt.widgets.painting.info=true", 1);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  close(log[1]);

  // Lines are read in blocks; a line split over two blocks is joined before it is looked at.
  constexpr std::string_view kFirstFrame = "qt.widgets.painting: Flushing Q";
  std::string pending;
  char block[4096];
  double frame = -1;
  while (frame < 0) {
    const ssize_t got = read(log[0], block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    pending.append(block, static_cast<std::size_t>(got));
    std::size_t begin = 0;
    for (std::size_t end; (end = pending.find('\n', begin)) != std::string::npos; begin = end + 1) {
      if (std::string_view(pending).substr(begin, end - begin).starts_with(kFirstFrame)) {
        frame = NowMs();
        break;
      }
    }
    pending.erase(0, begin);
  }
  kill(child, SIGKILL);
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
