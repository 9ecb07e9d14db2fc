// The built heliopos-cli run as a process: arguments, standard input, the locale from the
// environment, what goes to standard output and standard error, and the exit status.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

extern char** environ;

namespace {

struct TProcessResult {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when the process did not exit normally
};

// Runs heliopos-cli with the arguments and LC_ALL set as given (the rest of the
// environment inherited), feeding it the input on standard input.
TProcessResult RunCli(const std::vector<std::string>& args, const std::string& lcAll,
                      std::string_view input = {}) {
  // A program that exits without reading its input must not kill the test with SIGPIPE.
  signal(SIGPIPE, SIG_IGN);

  int inPipe[2];
  int outPipe[2];
  int errPipe[2];
  if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 ||
      pipe2(errPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return {};
  }

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, inPipe[0], 0);
  posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
  posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);

  std::string program = HELIOPOS_CLI_PATH;
  std::vector<std::string> argStrings = args;
  std::vector<char*> argv{program.data()};
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  std::vector<std::string> envStrings;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::string_view(*entry).starts_with("LC_ALL=")) continue;
    envStrings.emplace_back(*entry);
  }
  envStrings.push_back("LC_ALL=" + lcAll);
  std::vector<char*> envp;
  for (std::string& entry : envStrings) envp.push_back(entry.data());
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (spawned != 0) {
    ADD_FAILURE() << "posix_spawn " << program << ": " << std::strerror(spawned);
    close(inPipe[1]);
    close(outPipe[0]);
    close(errPipe[0]);
    return {};
  }

  // Feed the input and drain both outputs together, so that neither side can block on a
  // full pipe.
  fcntl(inPipe[1], F_SETFL, O_NONBLOCK);
  TProcessResult result;
  int inFd = inPipe[1];
  if (input.empty()) {
    close(inFd);
    inFd = -1;
  }
  int outFd = outPipe[0];
  int errFd = errPipe[0];
  while (inFd >= 0 || outFd >= 0 || errFd >= 0) {
    pollfd fds[3] = {{inFd, POLLOUT, 0}, {outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    if (poll(fds, 3, -1) < 0) {
      if (errno == EINTR) continue;
      ADD_FAILURE() << "poll: " << std::strerror(errno);
      break;
    }
    if (inFd >= 0 && fds[0].revents != 0) {
      const ssize_t written = write(inFd, input.data(), input.size());
      if (written > 0) input.remove_prefix(static_cast<std::size_t>(written));
      if (written < 0 && errno != EAGAIN) input = {};
      if (input.empty()) {
        close(inFd);
        inFd = -1;
      }
    }
    const auto drain = [](int& fd, short revents, std::string& into) {
      if (fd < 0 || revents == 0) return;
      char buffer[4096];
      const ssize_t got = read(fd, buffer, sizeof buffer);
      if (got > 0) {
        into.append(buffer, static_cast<std::size_t>(got));
      } else if (got == 0 || errno != EINTR) {
        close(fd);
        fd = -1;
      }
    };
    drain(outFd, fds[1].revents, result.out);
    drain(errFd, fds[2].revents, result.err);
  }

  int waitStatus = 0;
  while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  return result;
}

struct TRunCase {
  const char* name;
  std::vector<std::string> args;
  std::string lcAll;
  std::string input;
  std::string expectedOut;
  std::string expectedErr;
  int expectedStatus;
};

// A failing row is named in the report rather than dumped as bytes.
void PrintTo(const TRunCase& row, std::ostream* os) { *os << row.name; }

const std::string kUsage =
    "usage: heliopos-cli R L0 b0 P Vz Q | heliopos-cli < SPOTS | heliopos-cli ephemeris TIME"
    " | heliopos-cli spots [--exact] [FILE]  (heliopos-cli --help for more)\n";

const TRunCase kRunCases[] = {
    {"WorkedExampleInCLocale",
     {"120", "250,3", "-3,2", "-18.5", "60,4", "45,7"}, "C", "", "9.82\t222.92\n", "", 0},
    {"WorkedExampleInCzechLocaleWritesCommas",
     {"120", "250,3", "-3,2", "-18.5", "60,4", "45,7"}, "cs_CZ.UTF-8", "", "9,82\t222,92\n", "", 0},
    {"NegativeFirstArgumentIsAValueNotAnOption",
     {"-100", "200", "5", "0", "0", "0"}, "C", "", "5.00\t200.00\n", "", 0},
    {"EmptyArgumentsAreEmptyFields",
     {"", "", "", "", "", ""}, "C", "", "", "Invalid floating point operation.\n", 1},
    {"SpotBeyondTheLimbFailsOnStandardError",
     {"100", "0", "0", "0", "101", "0"}, "C", "", "", "Invalid floating point operation.\n", 1},
    {"TrailingSpaceIsNotAValidNumber",
     {"12.5 ", "0", "0", "0", "0", "0"}, "C", "", "", "'12.5 ' is not a valid number.\n", 1},
    {"BatchWithABadLineFails",
     {}, "C", "120\t250,3\t-3,2\t-18.5\t60,4\t45,7\n100\t0\t0\t0\t101\t0\n100\t200\t5\t0\t0\t0\n",
     "9.82\t222.92\nerror: Invalid floating point operation.\n5.00\t200.00\n", "", 1},
    {"BatchOfGoodLinesInCzechLocaleSucceeds",
     {}, "cs_CZ.UTF-8", "120\t250,3\t-3,2\t-18.5\t60,4\t45,7\r\n100\t200\t5\t0\t0\t0\r\n",
     "9,82\t222,92\n5,00\t200,00\n", "", 0},
    {"Version", {"--version"}, "C", "", "heliopos-cli " HELIOPOS_VERSION "\n", "", 0},
    {"FiveArgumentsGiveTheUsage", {"120", "250,3", "-3,2", "-18.5", "60,4"}, "C", "", "", kUsage, 2},
    {"SevenArgumentsGiveTheUsage", {"1", "2", "3", "4", "5", "6", "7"}, "C", "", "", kUsage, 2},
    {"VersionIsAnOptionOnlyAlone", {"--version", "1"}, "C", "", "", kUsage, 2},
    {"UnknownOptionGivesTheUsage", {"--exact"}, "C", "", "", kUsage, 2},
};

class HelioposCliRunTest : public ::testing::TestWithParam<TRunCase> {};

TEST_P(HelioposCliRunTest, WritesAndExitsAsExpected) {
  const TRunCase& c = GetParam();

  const TProcessResult result = RunCli(c.args, c.lcAll, c.input);

  EXPECT_EQ(result.out, c.expectedOut);
  EXPECT_EQ(result.err, c.expectedErr);
  EXPECT_EQ(result.status, c.expectedStatus);
}

INSTANTIATE_TEST_SUITE_P(HelioposCli, HelioposCliRunTest, ::testing::ValuesIn(kRunCases),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(HelioposCliHelpTest, ShowsEveryFormWithAnExample) {
  const TProcessResult result = RunCli({"--help"}, "C");

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  for (const char* form : {"heliopos-cli [--] R L0 b0 P Vz Q\n", "heliopos-cli\n",
                           "heliopos-cli ephemeris TIME\n",
                           "heliopos-cli spots [--exact] [--] [FILE]\n", "Exit status:\n",
                           "$ heliopos-cli 120 250,3 -3,2 -18.5 60,4 45,7\n  9.82\t222.92\n"}) {
    SCOPED_TRACE(form);
    EXPECT_NE(result.out.find(form), std::string::npos);
  }
}

}  // namespace
