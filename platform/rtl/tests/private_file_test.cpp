#include "platform/rtl/private_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/replacing_file.h"
#include "tests/support/temp_dir.h"

namespace qz::rtl {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(PrivateFileTest, ReplacesFileWithOwnerOnlyCopy) {
  qz::testing::TempDir dir;
  const std::string path = (dir.path() / "token").string();
  std::ofstream(path) << "old";
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

  WritePrivateFile(path, {1, 2, 3});
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(ReadWholeFile(path), (Bytes{1, 2, 3}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PrivateFileTest, MissingFileAndFolderRaiseFileOpenError) {
  qz::testing::TempDir dir;
  const std::string missing = (dir.path() / "none").string();
  EXPECT_THAT([&] { ReadWholeFile(missing); },
              ThrowsMessage<FileOpenError>(
                  StrEq("Cannot open file \"" + missing + "\". No such file or directory")));
  EXPECT_THROW(WritePrivateFile((dir.path() / "no" / "token").string(), {1}), FileOpenError);
}

// A file is read up to `max_bytes`, and refused beyond.
TEST(PrivateFileTest, ReadsWholeFilesUpToALimit) {
  qz::testing::TempDir dir;
  const std::string path = (dir.path() / "data").string();
  WritePrivateFile(path, Bytes(10000, 7));
  EXPECT_EQ(ReadWholeFile(path, 10000).size(), 10000u);
  EXPECT_THROW(ReadWholeFile(path, 9999), ReadError);
}

// A named file that is no regular file is refused at once: a FIFO without a writer is not waited
// on, a device such as /dev/zero (here through a link) not read until memory runs out.
TEST(PrivateFileTest, WholeFilesAreReadOnlyFromRegularFiles) {
  qz::testing::TempDir dir;
  const std::filesystem::path fifo = dir.path() / "fifo", zero = dir.path() / "zero";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", zero);
  for (const std::filesystem::path& path : {fifo, zero}) {
    EXPECT_THAT([&] { ReadWholeFile(path.string()); },
                ThrowsMessage<FileOpenError>(
                    StrEq("Cannot open file \"" + path.string() + "\". Not a regular file")));
  }
}

// A file of secrets is read only when it is a regular file of the user's that nobody
// else may write; nothing blocks and no link is followed.
TEST(PrivateFileTest, RefusesFilesOthersCouldHavePlanted) {
  qz::testing::TempDir dir;
  const std::string good = (dir.path() / "good").string();
  WritePrivateFile(good, {1});
  ASSERT_EQ(ReadPrivateFile(good), (Bytes{1}));

  const auto plain = [&](const char* name, mode_t mode) {
    const std::string path = (dir.path() / name).string();
    WritePrivateFile(path, {1});
    EXPECT_EQ(::chmod(path.c_str(), mode), 0);
    return path;
  };
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = (dir.path() / "link").string();
  ASSERT_EQ(::symlink(good.c_str(), link.c_str()), 0);
  struct Row {
    std::string path;
    std::string reason;
  };
  const Row rows[] = {
      {fifo, "Not a regular file"},
      {dir.path().string(), "Not a regular file"},
      {link, "Too many levels of symbolic links"},
      {plain("group", 0620), "Writable by other users"},
      {plain("other", 0602), "Writable by other users"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    EXPECT_THAT([&] { ReadPrivateFile(row.path); },
                ThrowsMessage<FileOpenError>(
                    StrEq("Cannot open file \"" + row.path + "\". " + row.reason)));
  }
}

// Files this process writes hold at most `bytes` while the limit lives: a write beyond fails
// (EFBIG) as it fails on a full disk (ENOSPC).
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) : ignored_signal_(std::signal(SIGXFSZ, SIG_IGN)) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    const rlimit limit{bytes, saved_.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, ignored_signal_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*ignored_signal_)(int);
};

// A download onto a full disk said "Stream write error", a token save that failed while writing
// "Cannot open file": both name the file and the system's reason, and the old file stays.
TEST(PrivateFileTest, WritersNameTheFileAndTheReasonWhenTheDiskRefuses) {
  qz::testing::TempDir dir;
  const std::string path = (dir.path() / "target").string();
  WritePrivateFile(path, {1, 2});
  const Bytes big(8192, 7);
  const std::string refusal = "Cannot write file \"" + path + "\". File too large";
  {
    FileSizeLimit limit(4096);
    EXPECT_THAT([&] { WritePrivateFile(path, big); },
                ThrowsMessage<FileWriteError>(StrEq(refusal)));
    EXPECT_THAT(
        [&] {
          ReplacingFile file(path);
          file.Write(big.data(), big.size());
        },
        ThrowsMessage<FileWriteError>(StrEq(refusal)));
  }
  EXPECT_EQ(ReadWholeFile(path), (Bytes{1, 2}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST(PrivateFileTest, RefusesAFileOfAnotherUser) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file away needs root";
  qz::testing::TempDir dir;
  const std::string path = (dir.path() / "foreign").string();
  WritePrivateFile(path, {1});
  ASSERT_EQ(::chown(path.c_str(), 65534, 65534), 0);
  EXPECT_THAT([&] { ReadPrivateFile(path); },
              ThrowsMessage<FileOpenError>(
                  StrEq("Cannot open file \"" + path + "\". Owned by another user")));
}

}  // namespace
}  // namespace qz::rtl
