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

// A level keeps its name, not its path, which the walk makes when asked; and it knows a folder
// below the levels that is one of theirs (as a bind mount shows it), a level it closed to keep
// within the budget included.
TEST(WalkLevelsTest, NamesTheDeepestPathAndKnowsTheFoldersOnTheWay) {
  qz::testing::TempDir dir;
  fs::create_directories(dir.path() / "a/b/c");
  fs::create_directory(dir.path() / "x");
  WalkLevels levels(2);
  levels.Push(Opened(AT_FDCWD, dir.path().string() + "/"));
  levels.Push(Opened(levels.Deepest().dir.Get(), "a"));
  levels.Push(Opened(levels.Deepest().dir.Get(), "b"));  // closes a
  EXPECT_EQ(levels.Path(), dir.path().string() + "/a/b");
  const std::pair<const char*, bool> kFolders[] = {
      {"", true}, {"a", true}, {"a/b", true}, {"a/b/c", false}, {"x", false}};
  for (const auto& [path, on_the_way] : kFolders) {
    SCOPED_TRACE(path);
    const UniqueFd fd(::open((dir.path() / path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    EXPECT_EQ(levels.OnTheWay(fd.Get()), on_the_way);
  }
}

}  // namespace
}  // namespace qz::rtl::internal
