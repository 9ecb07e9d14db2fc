// Whole files written so that a failure never leaves a partial one: a new file, a
// replaced one, a device written in place, and a disk that fills up half-way (a file size
// limit stands in for it, so no file system has to be mounted).

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "measure/template/FileReplacement.h"

namespace heliopos {
namespace {

namespace fs = std::filesystem;

class TScratch {
public:
  TScratch() {
    std::string pattern = (fs::temp_directory_path() / "heliopos-replace-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~TScratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  fs::path operator/(const std::string& name) const { return path_ / name; }
  const fs::path& Path() const { return path_; }

private:
  fs::path path_;
};

std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const fs::path& p, const std::string& bytes) {
  std::ofstream(p, std::ios::binary) << bytes;
}

std::size_t EntriesIn(const fs::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

std::string MessageOf(const std::string& path, const std::string& bytes) {
  try {
    ReplaceFileContents(path, bytes);
  } catch (const EFileNotWritten& e) {
    return e.Message();
  }
  return "written";
}

TEST(FileReplacementTest, NewAndExistingFilesGetTheWholeContents) {
  TScratch scratch;
  const fs::path file = scratch / "Měření č. 3.tsv";
  const std::string first = "first\n", second(100000, 'x');
  ReplaceFileContents(file.string(), first);
  EXPECT_EQ(ReadAll(file), first);
  chmod(file.c_str(), 0640);
  ReplaceFileContents(file.string(), second);
  EXPECT_EQ(ReadAll(file), second);
  struct stat status {};
  ASSERT_EQ(stat(file.c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";
  EXPECT_EQ(EntriesIn(scratch.Path()), 1u) << "no temporary file is left";
}

TEST(FileReplacementTest, ASymbolicLinkIsFollowed) {
  TScratch scratch;
  WriteAll(scratch / "target.svg", "old");
  fs::create_symlink("target.svg", scratch / "link.svg");
  ReplaceFileContents((scratch / "link.svg").string(), "new");
  EXPECT_TRUE(fs::is_symlink(scratch / "link.svg"));
  EXPECT_EQ(ReadAll(scratch / "target.svg"), "new");
}

struct TFailureCase {
  const char* what;
  std::string path;  // relative to the scratch folder unless absolute
  std::string expectedReason;
};

void PrintTo(const TFailureCase& row, std::ostream* out) { *out << row.what; }

class FileReplacementFailureTest : public testing::TestWithParam<TFailureCase> {};

TEST_P(FileReplacementFailureTest, SaysWhyWithTheSystemsReason) {
  TScratch scratch;
  const fs::path path = GetParam().path.front() == '/' ? fs::path(GetParam().path) : scratch / GetParam().path;
  EXPECT_EQ(MessageOf(path.string(), "contents"), "cannot write '" + path.string() + "': " + GetParam().expectedReason);
  EXPECT_EQ(EntriesIn(scratch.Path()), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, FileReplacementFailureTest,
    testing::Values(TFailureCase{"full_device", "/dev/full", "No space left on device"},
                    TFailureCase{"missing_folder", "no such folder/t.svg", "No such file or directory"}),
    [](const testing::TestParamInfo<TFailureCase>& row) { return std::string(row.param.what); });

// A disk that fills up after a few kilobytes: the write fails half-way, and the old file
// must still be there whole. The limit is set in a child process so that it binds only
// the write under test.
TEST(FileReplacementTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
  TScratch scratch;
  const fs::path file = scratch / "m40.measure.json";
  const std::string old(5132, 'o');
  WriteAll(file, old);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    setrlimit(RLIMIT_FSIZE, &limit);
    const std::string message = MessageOf(file.string(), std::string(20000, 'n'));
    _exit(message == "cannot write '" + file.string() + "': File too large" ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failure was not reported with its reason";
  EXPECT_EQ(ReadAll(file), old);
  EXPECT_EQ(EntriesIn(scratch.Path()), 1u) << "no temporary file is left";
}

}  // namespace
}  // namespace heliopos
