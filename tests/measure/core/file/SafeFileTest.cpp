// The safe writer: a failed write never loses the old file, a pair of files is both new
// or both old, and reading refuses what is not a regular file.

#include <gtest/gtest.h>

#if !defined(_WIN32)
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "measure/core/file/SafeFile.h"

namespace heliopos::measure {
namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class SafeFileTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder = fs::temp_directory_path() / ("heliopos-safe-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override {
#if !defined(_WIN32)
    if (mounted) ::umount(folder.c_str());
#endif
    fs::remove_all(folder);
  }
  // Only the named files: no temporary left behind.
  std::size_t FilesInFolder() const {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++n;
    return n;
  }
  fs::path folder;
  bool mounted = false;
};

TEST_F(SafeFileTest, AWriteReplacesTheFileWhole) {
  const fs::path name = folder / "m.tsv";
  Write(name, "old");
  WriteFileSafely(name.string(), "new contents\n");
  EXPECT_EQ(Read(name), "new contents\n");
  EXPECT_EQ(FilesInFolder(), 1u);
  // A folder that does not exist: refused, with the name quoted.
  try {
    WriteFileSafely((folder / "none" / "m.tsv").string(), "x");
    FAIL() << "no error";
  } catch (const ESessionFileError& error) {
    EXPECT_NE(error.Message().find("cannot write '"), std::string::npos) << error.Message();
    EXPECT_GT(error.Message().size(), std::string("cannot write '").size() + 20) << error.Message();
  }
}

#if !defined(_WIN32)
// A file system full by construction: a small tmpfs, mounted here when the test runs as root.
TEST_F(SafeFileTest, OnAFullDiskBothFilesOfAPairKeepTheirOldContents) {
  if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
  if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=200k") != 0) GTEST_SKIP() << "tmpfs cannot be mounted here";
  mounted = true;
  const fs::path table = folder / "m40.tsv";
  const fs::path sidecar = folder / "m40.measure.json";
  const std::string oldTable(2735, 't');
  const std::string oldSidecar(5132, 's');
  Write(table, oldTable);
  Write(sidecar, oldSidecar);

  struct TCase {
    const char* what;
    std::size_t leave;  // bytes left free on the disk
  } cases[] = {{"nothing left", 0}, {"room for the table only", 4096 + 3000}, {"room for half the sidecar", 4096 * 3}};
  for (const TCase& c : cases) {
    // Fill the disk up to the bytes left.
    const fs::path filler = folder / "filler";
    fs::remove(filler);
    const std::size_t capacity = fs::space(folder).available;
    Write(filler, std::string(capacity > c.leave ? capacity - c.leave : 0, 'f'));

    EXPECT_THROW(WriteFilesTogether({{table.string(), std::string(3000, 'T')}, {sidecar.string(), std::string(9000, 'S')}}),
                 ESessionFileError)
        << c.what;
    EXPECT_EQ(Read(table), oldTable) << c.what;
    EXPECT_EQ(Read(sidecar), oldSidecar) << c.what;
    EXPECT_EQ(FilesInFolder(), 3u) << c.what;  // the pair and the filler, no temporary
  }
  // With room again, both are the new ones.
  fs::remove(folder / "filler");
  WriteFilesTogether({{table.string(), "new table"}, {sidecar.string(), "new sidecar"}});
  EXPECT_EQ(Read(table), "new table");
  EXPECT_EQ(Read(sidecar), "new sidecar");
  EXPECT_EQ(FilesInFolder(), 2u);
}

#endif

TEST_F(SafeFileTest, WhenTheSecondFileCannotBeReplacedTheFirstGetsItsOldContentsBack) {
  const fs::path table = folder / "m.tsv";
  const fs::path sidecar = folder / "m.measure.json";
  Write(table, "old table");
  // A folder where the sidecar should be: its rename fails after the table's succeeded.
  fs::create_directories(sidecar / "inside");
  EXPECT_THROW(WriteFilesTogether({{table.string(), "new table"}, {sidecar.string(), "new sidecar"}}),
               ESessionFileError);
  EXPECT_EQ(Read(table), "old table");
  EXPECT_EQ(FilesInFolder(), 2u);
}

TEST_F(SafeFileTest, ReadingRefusesWhatIsNotARegularFileWithoutBlocking) {
#if !defined(_WIN32)
  const fs::path fifo = folder / "pipe.measure.json";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(IsRegularFile(fifo.string()));
  EXPECT_THROW(ReadFileWhole(fifo.string(), 1000), ESessionFileError);
#endif
  EXPECT_THROW(ReadFileWhole(folder.string(), 1000), ESessionFileError);
  const fs::path big = folder / "big";
  Write(big, std::string(2000, 'x'));
  EXPECT_THROW(ReadFileWhole(big.string(), 1000), ESessionFileError);
  EXPECT_EQ(ReadFileWhole(big.string(), 2000).size(), 2000u);
}

TEST(QuotedFileNameTest, ALineEndInANameNeverSplitsTheMessage) {
  struct {
    const char* what;
    const char* name;
    const char* quoted;
  } cases[] = {{"plain", "a/b.tsv", "'a/b.tsv'"},
               {"line end", "a\nb", "'a\\nb'"},
               {"tab and quote", "a\t'b", "'a\\t\\'b'"},
               {"other control", "a\x01z", "'a\\x01z'"},
               {"utf-8 kept", "m\xc4\x9b\xc5\x99" "en\xc3\xad", "'m\xc4\x9b\xc5\x99" "en\xc3\xad'"}};
  for (const auto& c : cases) EXPECT_EQ(QuotedFileName(c.name), c.quoted) << c.what;
}

}  // namespace
}  // namespace heliopos::measure
