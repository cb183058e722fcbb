#include "platform/rtl/replacing_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/private_file.h"
#include "tests/support/temp_dir.h"

namespace qz::rtl {
namespace {

mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// Committing a new file never changes the process umask, so files other threads
// create meanwhile keep the umask's mode; the new file gets 0666 less the umask.
// Memory-backed where it can be: the commits' syncs cost nothing there, so many
// commits run while the other threads create files.
TEST(ReplacingFileTest, CommitLeavesTheUmaskToOtherThreads) {
  testing::TempDir dir(testing::MemoryBackedBase());
  const mode_t old_mask = ::umask(022);
  std::atomic<bool> stop{false};
  std::atomic<int> created{0};
  std::atomic<mode_t> other_mode{0644};
  std::vector<std::thread> creators;
  for (int t = 0; t < 4; ++t) {
    creators.emplace_back([&, t] {
      const std::string path = (dir.path() / ("other" + std::to_string(t))).string();
      while (!stop || created < 1000) {
        const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd < 0) break;
        struct stat info {};
        ::fstat(fd, &info);
        ::close(fd);
        ::unlink(path.c_str());
        ++created;
        if ((info.st_mode & 07777) != 0644) {
          other_mode = info.st_mode & 07777;
          break;
        }
      }
    });
  }
  struct Join {
    std::atomic<bool>& stop;
    std::vector<std::thread>& threads;
    ~Join() {
      stop = true;
      for (auto& thread : threads) thread.join();
    }
  };
  {
    Join join{stop, creators};
    const std::string path = (dir.path() / "download").string();
    for (int i = 0; i < 1000 && other_mode == 0644; ++i) {
      ReplacingFile file(path);
      file.Write("x", 1);
      file.Commit();
      ASSERT_EQ(ModeOf(path), 0644u) << path;
      ::unlink(path.c_str());
    }
  }
  ::umask(old_mask);
  EXPECT_GE(created, 1000);
  EXPECT_EQ(other_mode, 0644u) << "a file another thread created while a commit ran";
}

TEST(ReplacingFileTest, ReplacedFileKeepsItsMode) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "kept").string();
  const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ::fchmod(fd, 0640);
  ::close(fd);
  ReplacingFile file(path);
  file.Write("new", 3);
  file.Commit();
  EXPECT_EQ(ModeOf(path), 0640u);
}

// A writer dropped without Commit (a failed download) leaves the target byte for byte as it was
// and no temporary file beside it; sizes beyond 4 GiB are counted (the file is sparse).
TEST(ReplacingFileTest, DroppedWriterLeavesTheTargetAndNoTemporaryFile) {
  testing::TempDir dir;
  const std::string path = (dir.path() / "target").string();
  {
    ReplacingFile first(path);
    first.Write("old", 3);
    first.Commit();
  }
  {
    ReplacingFile file(path);
    file.Write("partial", 7);
    constexpr std::int64_t kBeyond32Bits = std::int64_t{5} << 30;
    EXPECT_EQ(file.Seek(kBeyond32Bits, SeekOrigin::kBegin), kBeyond32Bits);
    file.Write("x", 1);
    EXPECT_EQ(file.Size(), kBeyond32Bits + 1);
  }
  EXPECT_EQ(ReadWholeFile(path), Bytes({'o', 'l', 'd'}));
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    ++entries;
  }
  EXPECT_EQ(entries, 1);
}

}  // namespace
}  // namespace qz::rtl
