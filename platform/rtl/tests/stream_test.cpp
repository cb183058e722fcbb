#include "platform/rtl/stream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/rtl/binary_stream.h"
#include "platform/rtl/file_stream.h"
#include "platform/rtl/private_file.h"
#include "platform/rtl/temporary_stream.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::rtl {
namespace {

using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(MemoryStreamTest, ReadsWritesAndSeeks) {
  MemoryStream stream;
  EXPECT_EQ(stream.Write("hello", 5), 5u);
  EXPECT_EQ(stream.Seek(-3, SeekOrigin::kEnd), 2);
  EXPECT_EQ(stream.Write("LLOW", 4), 4u);
  EXPECT_EQ(stream.Size(), 6);
  stream.Seek(0, SeekOrigin::kBegin);
  char buffer[16] = {};
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 6u);
  EXPECT_STREQ(buffer, "heLLOW");
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 0u);
  EXPECT_EQ(stream.Seek(-100, SeekOrigin::kCurrent), 0);
  EXPECT_EQ(stream.TakeData().size(), 6u);
  EXPECT_EQ(stream.Size(), 0);
}

// Writes append past the end; a write after a seek beyond the end leaves zeros between,
// and one inside the bytes keeps the size.
TEST(MemoryStreamTest, WritesInsideAndPastTheEnd) {
  MemoryStream stream;
  stream.Seek(2, SeekOrigin::kBegin);
  EXPECT_EQ(stream.Write("ab", 2), 2u);
  stream.Seek(1, SeekOrigin::kBegin);
  EXPECT_EQ(stream.Write("X", 1), 1u);
  EXPECT_EQ(stream.Position(), 2);
  EXPECT_EQ(stream.Data(), (Bytes{0, 'X', 'a', 'b'}));
}

// A string's count fits in kMaxStringCountBytes groups and in what the stream holds.
TEST(BinaryReaderTest, StringCountsUpToTheirLimits) {
  const auto read = [](Bytes bytes) {
    MemoryStream stream(std::move(bytes));
    return BinaryReader(stream).ReadString();
  };
  EXPECT_EQ(read({3, 'a', 'b', 'c'}), "abc");  // the count is just what remains
  EXPECT_THROW(read({4, 'a', 'b', 'c'}), ReadError);
  // 3 written in kMaxStringCountBytes groups, and in one more.
  Bytes longest{0x83, 0x80, 0x80, 0x80, 0x00, 'a', 'b', 'c'};
  ASSERT_EQ(longest.size(), kMaxStringCountBytes + 3u);
  EXPECT_EQ(read(longest), "abc");
  EXPECT_THROW(read({0x83, 0x80, 0x80, 0x80, 0x80, 0x00, 'a', 'b', 'c'}), ReadError);
  // A count of kMaxStringBytes + 1.
  EXPECT_THROW(read({0x80, 0x80, 0x80, 0x80, 0x08}), ReadError);
}

TEST(FileStreamTest, ReadsSeeksAndRefusesWritingAndMissingFiles) {
  char path[] = "/tmp/qz_file_stream_XXXXXX";
  int fd = ::mkstemp(path);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "abcdef", 6), 6);
  ::close(fd);
  {
    FileStream stream(path);
    EXPECT_EQ(stream.Size(), 6);
    EXPECT_EQ(stream.Seek(2, SeekOrigin::kBegin), 2);
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, sizeof buffer), 4u);
    EXPECT_STREQ(buffer, "cdef");
    EXPECT_EQ(stream.Write("x", 1), 0u);
  }
  std::remove(path);
  EXPECT_THROW(FileStream("/nonexistent/qz/file"), FileOpenError);
}

// A file that cannot be read said "Stream read error"; the error names it and the reason.
TEST(FileStreamTest, ReadErrorsNameTheFileAndTheReason) {
  qz::testing::TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string folder = dir.path().string();
  EXPECT_THAT([&] { FileStream(fifo).Seek(1, SeekOrigin::kBegin); },
              ThrowsMessage<ReadError>(StrEq("Cannot read file \"" + fifo + "\". Illegal seek")));
  char byte;
  EXPECT_THAT(
      [&] { FileStream(folder).Read(&byte, 1); },
      ThrowsMessage<ReadError>(StrEq("Cannot read file \"" + folder + "\". Is a directory")));
}

// The copy of a pipe's bytes lies in the temporary folder without a name, owner-only.
TEST(TemporaryStreamTest, KeepsItsBytesWithoutANameInTheFolder) {
  qz::testing::TempDir dir;
  const qz::testing::ScopedEnvironment tmpdir("TMPDIR", dir.path().string());
  TemporaryStream stream;
  EXPECT_EQ(stream.Write("abcdef", 6), 6u);
  EXPECT_EQ(stream.Size(), 6);
  EXPECT_EQ(stream.Seek(1, SeekOrigin::kBegin), 1);
  char buffer[8] = {};
  EXPECT_EQ(stream.Read(buffer, sizeof buffer), 5u);
  EXPECT_STREQ(buffer, "bcdef");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
  struct stat info {};
  ASSERT_EQ(::fstat(stream.Handle(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
}  // namespace qz::rtl
