#include "platform/rtl/private_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "platform/rtl/binary_stream.h"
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

// Issue 15: a file is read up to `max_bytes`, and refused beyond.
TEST(PrivateFileTest, ReadsWholeFilesUpToALimit) {
  qz::testing::TempDir dir;
  const std::string path = (dir.path() / "data").string();
  WritePrivateFile(path, Bytes(10000, 7));
  EXPECT_EQ(ReadWholeFile(path, 10000).size(), 10000u);
  EXPECT_THROW(ReadWholeFile(path, 9999), ReadError);
}

}  // namespace
}  // namespace qz::rtl
