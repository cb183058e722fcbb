#include "platform/rtl/internal/walk_levels.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <utility>

#include "tests/support/temp_dir.h"

namespace qz::rtl::internal {
namespace {

namespace fs = std::filesystem;

// The level of the folder `name`, opened from the open folder `parent` as the walk opens it.
WalkLevel Opened(int parent, const std::string& name) {
  WalkLevel level;
  level.name = name;
  level.dir = UniqueFd(::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return level;
}

std::pair<dev_t, ino_t> IdentityOf(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return {st.st_dev, st.st_ino};
}

std::pair<dev_t, ino_t> IdentityOf(int fd) {
  struct stat st {};
  ::fstat(fd, &st);
  return {st.st_dev, st.st_ino};
}

// A level closed to keep within the budget is opened again by name when the walk comes back to
// it, but only as the folder it was: another folder put under its name meanwhile is not walked.
TEST(WalkLevelsTest, AClosedLevelIsOpenedAgainOnlyAsTheFolderItWas) {
  qz::testing::TempDir dir;
  fs::create_directories(dir.path() / "a/b/c");
  WalkLevels levels(2);  // the first level and the deepest one
  levels.Push(Opened(AT_FDCWD, dir.path().string()));
  levels.Push(Opened(levels.Deepest().dir.Get(), "a"));
  levels.Push(Opened(levels.Deepest().dir.Get(), "b"));  // closes a
  levels.Push(Opened(levels.Deepest().dir.Get(), "c"));  // closes b
  levels.Pop();
  const int b = levels.DeepestDir();
  ASSERT_GE(b, 0);
  EXPECT_EQ(IdentityOf(b), IdentityOf(dir.path() / "a/b"));

  levels.Push(Opened(b, "c"));  // closes b again
  fs::rename(dir.path() / "a/b", dir.path() / "a/gone");
  fs::create_directory(dir.path() / "a/b");
  levels.Pop();
  EXPECT_EQ(levels.DeepestDir(), -1);
}

}  // namespace
}  // namespace qz::rtl::internal
