#include "platform/rtl/lock_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/rtl/unique_fd.h"
#include "tests/support/temp_dir.h"

namespace qz::rtl {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Whether the file open at `fd` is the one `path` names.
bool Names(const std::string& path, int fd) {
  struct stat held {
  }, named{};
  return ::fstat(fd, &held) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

// A waiter opened the lock file while another held it. When that file was removed from its name
// meanwhile (a cleaner of old files) and made anew by a third, the waiter took the old file's lock
// once the first let it go, and two held "the" lock at once. A lock is taken only on the file the
// name holds; a lock file that stays is taken as before.
TEST(LockFileTest, ALockIsTakenOnlyOnTheFileItsNameHolds) {
  struct Row {
    const char* name;
    bool removed;    // the lock file is removed while the waiter waits
    bool made_anew;  // and a third process makes and locks a new one there
    bool by_folder;  // the waiter reaches it through its folder's descriptor
  };
  const Row kRows[] = {
      {"the lock file stays", false, false, false},
      {"the lock file stays, reached through its folder", false, false, true},
      {"removed and made anew meanwhile", true, true, false},
      {"removed and made anew, reached through its folder", true, true, true},
      {"removed and not made anew", true, false, false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const qz::testing::TempDir dir;
    const std::string path = (dir.path() / "state.lock").string();
    auto holder = std::make_unique<LockFile>(path);
    holder->Lock();
    const UniqueFd folder(::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_GE(folder.Get(), 0);
    LockFile waiter = row.by_folder
                          ? LockFile(folder.Get(), "state.lock", path, ::geteuid(), ::getegid())
                          : LockFile(path);
    EXPECT_FALSE(waiter.LockUntil(Clock::now()));
    if (row.removed) fs::remove(path);
    std::optional<LockFile> third;
    if (row.made_anew) {
      third.emplace(path);
      ASSERT_TRUE(third->LockUntil(Clock::now()));
    }
    holder.reset();
    EXPECT_EQ(waiter.LockUntil(Clock::now()), !row.made_anew);
    third.reset();
    EXPECT_TRUE(waiter.LockUntil(Clock::now() + std::chrono::seconds(10)));
    EXPECT_TRUE(Names(path, waiter.Fd()));
  }
}

// Lock, which waits without a limit, likewise takes the file the name holds.
TEST(LockFileTest, LockTakesTheFileItsNameHoldsAfterARemoval) {
  const qz::testing::TempDir dir;
  const std::string path = (dir.path() / "state.lock").string();
  LockFile waiter(path);
  fs::remove(path);
  waiter.Lock();
  EXPECT_TRUE(Names(path, waiter.Fd()));
}

}  // namespace
}  // namespace qz::rtl
