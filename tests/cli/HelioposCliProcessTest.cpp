// The built heliopos-cli run as a process: arguments, standard input, the locale from the
// environment, what goes to standard output and standard error, and the exit status.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <pty.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "computation/ArithmeticMode.h"
#include "computation/ComputeCommand.h"
#include "computation/Errors.h"
#include "computation/NumberText.h"

extern char** environ;

namespace {

struct TProcessResult {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when the process did not exit normally
  int signal = 0;   // the signal that ended it, or 0
};

// Where the process's standard streams go when they are not the test's pipes, and the
// limit on its address space.
struct TRedirection {
  std::string stdinPath;   // standard input read from this file instead of the input
  std::string stdoutPath;  // standard output written to this file instead of result.out
  rlim_t addressSpace = 0; // RLIMIT_AS in bytes, 0 for none
  std::size_t stopReadingAfter = 0;  // close standard output after this many bytes
};

// Runs heliopos-cli with the arguments and LC_ALL set as given (the rest of the
// environment inherited), feeding it the input on standard input.
TProcessResult RunCli(const std::vector<std::string>& args, const std::string& lcAll,
                      std::string_view input = {}, const TRedirection& redirection = {}) {
  // A program that exits without reading its input must not kill the test with SIGPIPE.
  // (The child inherits the ignored signal: heliopos-cli must restore it itself.)
  signal(SIGPIPE, SIG_IGN);

  int inPipe[2];
  int outPipe[2];
  int errPipe[2];
  if (pipe2(inPipe, O_CLOEXEC) != 0 || pipe2(outPipe, O_CLOEXEC) != 0 ||
      pipe2(errPipe, O_CLOEXEC) != 0) {
    ADD_FAILURE() << "pipe2: " << std::strerror(errno);
    return {};
  }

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

  // Only async-signal-safe calls between fork and exec.
  const pid_t pid = fork();
  if (pid == 0) {
    int inFd = inPipe[0];
    int outFd = outPipe[1];
    if (!redirection.stdinPath.empty()) inFd = open(redirection.stdinPath.c_str(), O_RDONLY);
    if (!redirection.stdoutPath.empty()) outFd = open(redirection.stdoutPath.c_str(), O_WRONLY);
    if (inFd < 0 || outFd < 0 || dup2(inFd, 0) < 0 || dup2(outFd, 1) < 0 ||
        dup2(errPipe[1], 2) < 0) {
      _exit(125);
    }
    if (redirection.addressSpace != 0) {
      const rlimit limit{redirection.addressSpace, redirection.addressSpace};
      if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(125);
    }
    execve(program.c_str(), argv.data(), envp.data());
    _exit(127);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  if (pid < 0) {
    ADD_FAILURE() << "fork: " << std::strerror(errno);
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
    if (outFd >= 0 && redirection.stopReadingAfter != 0 &&
        result.out.size() >= redirection.stopReadingAfter) {
      // The reader goes away, as head does after its lines.
      close(outFd);
      outFd = -1;
    }
    drain(errFd, fds[2].revents, result.err);
  }

  int waitStatus = 0;
  while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  result.signal = WIFSIGNALED(waitStatus) ? WTERMSIG(waitStatus) : 0;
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

const std::string kSpot = "100\t200\t5\t0\t0\t0\n";

const std::string kUsage =
    "usage: heliopos-cli R L0 b0 P Vz Q\n"
    "       heliopos-cli < SPOTS\n"
    "       heliopos-cli ephemeris TIME | now | --from TIME --to TIME [--step STEP]\n"
    "       heliopos-cli spots [--exact] [--] [FILE]\n"
    "       heliopos-cli groups [--exact] [--srs FILE] [--] [FILE...]\n"
    "       heliopos-cli count [--exact] [--k K] [--] [FILE...]\n"
    "       heliopos-cli srs [--part I|IA|II] [--] FILE...\n"
    "       heliopos-cli report --format aavso|baa|ceslopol|csv [--profile FILE] [--observer CODE]\n"
    "       [--name NAME] [--station N] [--k K] [--set KEY=VALUE]... [--month YYYY-MM]\n"
    "       [--exact] [--srs FILE]... [--plot FILE.svg] [--] FILE...\n"
    "       heliopos-cli butterfly [--exact] -o FILE.svg [--] FILE...\n"
    "       heliopos-cli track [--exact] [--srs FILE]... [--summary] [--] FILE...\n"
    "       heliopos-cli rotation [--exact] [--srs FILE]... [--terms 2|3] [--plot FILE.svg]\n"
    "       [--] FILE...\n"
    "       heliopos-cli synoptic [--exact] [--srs FILE]... [--rotation CR] -o FILE.svg\n"
    "       [--] FILE...\n"
    "heliopos-cli --help describes each\n";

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
    {"DoubleDashBeforeTheFields", {"--", "120", "250,3", "-3,2", "-18.5", "60,4", "45,7"}, "C",
     "", "9.82\t222.92\n", "", 0},
    {"DoubleDashAloneReadsStandardInput", {"--"}, "C", kSpot, "5.00\t200.00\n", "", 0},
    {"AfterDoubleDashHelpIsNoOption", {"--", "--help"}, "C", "", "", kUsage, 2},
    {"AfterDoubleDashSpotsIsNoCommand", {"--", "spots"}, "C", "", "", kUsage, 2},
    {"NoTerminalHintWhenInputIsAPipe", {"spots"}, "C", "R;Vz;Q;P;b0;L0\n",
     "name;time;b;l;CMD;P;B0;L0;error\n", "", 0},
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
  EXPECT_EQ(RunCli({"-h"}, "C").out, result.out);

  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.err, "");
  // What the program is, then a "Usage:" line over the forms, as a console program's help.
  EXPECT_EQ(result.out.rfind("heliopos-cli: heliographic latitude and longitude of sunspots "
                             "from a drawing\n\nUsage:\n  heliopos-cli R L0 b0 P Vz Q\n",
                             0),
            0u)
      << result.out;
  // Every command's synopsis, as its usage line writes it, the report's second line
  // indented under the help's.
  for (const char* form : {"\n  heliopos-cli R L0 b0 P Vz Q\n      One spot.", "\n  heliopos-cli < SPOTS\n",
                           "\n  heliopos-cli ephemeris TIME | now | --from TIME --to TIME [--step STEP]\n",
                           "\n  heliopos-cli spots [--exact] [--] [FILE]\n",
                           "\n  heliopos-cli groups [--exact] [--srs FILE] [--] [FILE...]\n",
                           "\n  heliopos-cli count [--exact] [--k K] [--] [FILE...]\n",
                           "\n  heliopos-cli srs [--part I|IA|II] [--] FILE...\n",
                           "\n  heliopos-cli report --format aavso|baa|ceslopol|csv [--profile FILE] [--observer CODE]\n"
                           "      [--name NAME] [--station N] [--k K] [--set KEY=VALUE]... [--month YYYY-MM]\n"
                           "      [--exact] [--srs FILE]... [--plot FILE.svg] [--] FILE...\n"
                           "      A month's report",
                           "\n  heliopos-cli butterfly [--exact] -o FILE.svg [--] FILE...\n",
                           "\n  heliopos-cli track [--exact] [--srs FILE]... [--summary] [--] FILE...\n",
                           "\n  heliopos-cli rotation [--exact] [--srs FILE]... [--terms 2|3] [--plot FILE.svg]\n"
                           "      [--] FILE...\n      Fits the sidereal rotation",
                           "\n  heliopos-cli synoptic [--exact] [--srs FILE]... [--rotation CR] -o FILE.svg\n"
                           "      [--] FILE...\n      Draws the synoptic chart",
                           "Exit status:\n",
                           "$ heliopos-cli 120 250,3 -3,2 -18.5 60,4 45,7\n  9.82\t222.92\n"}) {
    SCOPED_TRACE(form);
    EXPECT_NE(result.out.find(form), std::string::npos);
  }
}

}  // namespace

namespace {

// ---------------------------------------------------------------------------------------
// Input and output that fail, and readers that go away

TEST(HelioposCliInputOutputTest, UnreadableInputIsStatusThreeWithTheReason) {
  TRedirection fromDirectory;
  fromDirectory.stdinPath = "/tmp";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, std::vector<std::string>{"spots"},
        std::vector<std::string>{"spots", "-"}}) {
    SCOPED_TRACE(args.empty() ? "(no arguments)" : args.back());
    const TProcessResult result = RunCli(args, "C", {}, fromDirectory);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "heliopos-cli: cannot read standard input: Is a directory\n");
    EXPECT_EQ(result.status, 3);
  }
  const TProcessResult named = RunCli({"spots", "/tmp"}, "C");
  EXPECT_EQ(named.err, "heliopos-cli: cannot read '/tmp': Is a directory\n");
  EXPECT_EQ(named.status, 3);
}

TEST(HelioposCliInputOutputTest, AFullDiskIsStatusThreeWithTheReason) {
  TRedirection toFullDisk;
  toFullDisk.stdoutPath = "/dev/full";
  struct TCase {
    const char* what;
    std::vector<std::string> args;
    std::string input;
  };
  const TCase cases[] = {
      {"one spot", {"100", "200", "5", "0", "0", "0"}, ""},
      {"a stream of spots", {}, kSpot + kSpot},
      {"a spot table", {"spots"}, "R;Vz;Q;P;b0;L0\n100;0;0;0;5;200\n"},
      {"the help", {"--help"}, ""},
      {"the ephemeris", {"ephemeris", "2013-04-01"}, ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.what);
    const TProcessResult result = RunCli(c.args, "C", c.input, toFullDisk);
    EXPECT_EQ(result.err, "heliopos-cli: cannot write to standard output: No space left on device\n");
    EXPECT_EQ(result.status, 3);
  }
}

// heliopos-cli spots big.tsv | head: the program ends as soon as it writes to the pipe
// nobody reads, by SIGPIPE, with nothing on standard error; the test had the signal
// ignored, as some shells and runners do.
TEST(HelioposCliInputOutputTest, AClosedPipeEndsTheRunQuietly) {
  const std::string path = ::testing::TempDir() + "heliopos_big_table.tsv";
  {
    std::ofstream table(path, std::ios::binary);
    table << "name\tR\tVz\tQ\tP\tb0\tL0\n";
    for (int i = 0; i < 200000; ++i) table << "A\t120\t60,4\t45,7\t-18.5\t-3,2\t250,3\n";
  }
  TRedirection head;
  head.stopReadingAfter = 1000;
  const TProcessResult spots = RunCli({"spots", path}, "C", {}, head);
  std::remove(path.c_str());
  EXPECT_EQ(spots.signal, SIGPIPE);
  EXPECT_EQ(spots.err, "");

  std::string manySpots;
  for (int i = 0; i < 100000; ++i) manySpots += kSpot;
  const TProcessResult batch = RunCli({}, "C", manySpots, head);
  EXPECT_EQ(batch.signal, SIGPIPE);
  EXPECT_EQ(batch.err, "");
}

// A line of 48 MiB, as a file without line ends gives, under an address-space limit of
// 24 MiB that the program fits in easily: a reader that kept the whole line would fail to
// allocate it (heliopos-cli < /dev/zero, made finite).
TEST(HelioposCliInputOutputTest, ALongStreamIsAnsweredLineByLineInItsOrder) {
  // Enough lines that the reduction is shared among the cores: every answer must be the
  // one the window's command gives for its line, in the input's order, the bad lines'
  // errors in their places.
  heliopos::SetArithmeticMode();
  std::string input, expected;
  for (int i = 0; i < 40000; ++i) {
    std::vector<std::string> fields = {"120", std::to_string(i % 360) + ",5", std::to_string(i % 15 - 7),
                                       std::to_string(i % 50 - 25), std::to_string((i * 37) % 1300 / 10.0),
                                       std::to_string((i * 7) % 3600 / 10.0)};
    if (i % 997 == 0) fields[4] = "x";
    for (std::size_t k = 0; k < fields.size(); ++k) input += (k ? "\t" : "") + fields[k];
    input += "\n";
    try {
      const heliopos::TResultTexts r = heliopos::ComputeFromFields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]);
      expected += r.textB + "\t" + r.textL + "\n";
    } catch (const heliopos::Exception& error) {
      expected += "error: " + heliopos::WithFullStop(error.Message()) + "\n";
    }
  }
  const TProcessResult batch = RunCli({}, "C", input);
  EXPECT_TRUE(batch.out == expected) << "the answers differ from the window's";
  EXPECT_EQ(batch.status, 1);
}

TEST(HelioposCliInputOutputTest, AnEndlessLineStaysInBoundedMemory) {
  TRedirection limited;
  limited.addressSpace = rlim_t{24} << 20;
  const std::string endless(std::size_t{48} << 20, 'x');

  const TProcessResult batch = RunCli({}, "C", endless + "\n" + kSpot, limited);
  EXPECT_EQ(batch.out, "error: the line is longer than 1 MiB.\n5.00\t200.00\n");
  EXPECT_EQ(batch.err, "");
  EXPECT_EQ(batch.status, 1);

  const TProcessResult spots =
      RunCli({"spots"}, "C", "R;Vz;Q;P;b0;L0\n" + endless + "\n100;0;0;0;5;200\n", limited);
  EXPECT_EQ(spots.out,
            "name;time;b;l;CMD;P;B0;L0;error\n"
            ";;;;;;;;line 2 is longer than 1 MiB.\n"
            ";;5.00;200.00;0.00;0.000;5.000;200.000;\n");
  EXPECT_EQ(spots.err, "");
  EXPECT_EQ(spots.status, 1);
}

// ---------------------------------------------------------------------------------------
// At a terminal

// Reads from the terminal's master side until the text has appeared or the child has
// closed it; returns all that was read.
std::string ReadUntil(int master, std::string_view wanted, std::string& seen) {
  char buffer[4096];
  while (seen.find(wanted) == std::string::npos) {
    pollfd fd{master, POLLIN, 0};
    if (poll(&fd, 1, 10000) <= 0) break;  // ten seconds: the answer is not coming
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(got));
  }
  return seen;
}

struct TTerminalRun {
  std::string seen;
  bool answeredBeforeTheEnd = false;
  int status = -1;
};

// Runs heliopos-cli with a terminal as its standard input, output and error, types the
// lines one by one (each answer awaited before the next is typed), then Ctrl+D.
TTerminalRun RunAtTerminal(const std::vector<std::string>& args,
                           const std::vector<std::string>& lines, std::string_view lastAnswer) {
  std::string program = HELIOPOS_CLI_PATH;
  std::vector<std::string> argStrings = args;
  std::vector<char*> argv{program.data()};
  for (std::string& arg : argStrings) argv.push_back(arg.data());
  argv.push_back(nullptr);

  TTerminalRun run;
  int master = -1;
  const pid_t pid = forkpty(&master, nullptr, nullptr, nullptr);
  if (pid == 0) {
    setenv("LC_ALL", "C", 1);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (pid < 0) {
    ADD_FAILURE() << "forkpty: " << std::strerror(errno);
    return run;
  }
  for (const std::string& line : lines) {
    if (write(master, line.data(), line.size()) != static_cast<ssize_t>(line.size())) break;
  }
  ReadUntil(master, lastAnswer, run.seen);
  run.answeredBeforeTheEnd = run.seen.find(lastAnswer) != std::string::npos;
  const char endOfInput = '\x04';  // Ctrl+D at the start of a line
  if (write(master, &endOfInput, 1) == 1) ReadUntil(master, "(never written)", run.seen);
  close(master);
  int waitStatus = 0;
  while (waitpid(pid, &waitStatus, 0) < 0 && errno == EINTR) {
  }
  run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : -1;
  return run;
}

TEST(HelioposCliTerminalTest, SaysWhatItReadsAndAnswersEachLineAtOnce) {
  const TTerminalRun batch = RunAtTerminal({}, {kSpot}, "5.00\t200.00");
  EXPECT_NE(batch.seen.find("heliopos-cli: reading spots, one per line: R L0 b0 P Vz Q "
                            "separated by tabs; Ctrl+D ends\r\n"),
            std::string::npos)
      << batch.seen;
  EXPECT_TRUE(batch.answeredBeforeTheEnd) << batch.seen;
  EXPECT_EQ(batch.status, 0);

  const TTerminalRun spots =
      RunAtTerminal({"spots"}, {"R\tVz\tQ\tP\tb0\tL0\n", "100\t0\t0\t0\t5\t200\n"}, "200.000");
  EXPECT_NE(spots.seen.find("heliopos-cli: reading a spot table: a header line naming the "
                            "columns, then one spot per line; Ctrl+D ends\r\n"),
            std::string::npos)
      << spots.seen;
  EXPECT_TRUE(spots.answeredBeforeTheEnd) << spots.seen;
  EXPECT_EQ(spots.status, 0);

  // A spreadsheet's row of whole numbers does not wait for a row that shows the mark.
  const TTerminalRun sheet =
      RunAtTerminal({"spots"}, {"R;Vz;Q;P;b0;L0\n", "100;0;0;0;5;200\n"}, "200.000;");
  EXPECT_TRUE(sheet.answeredBeforeTheEnd) << sheet.seen;
  EXPECT_EQ(sheet.status, 0);
}

}  // namespace
