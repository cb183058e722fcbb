#include "search/internal/walk_levels.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <utility>

namespace qz::search_internal {
namespace {

// The most folders a walk keeps open, however high the limit: a deeper tree costs an open per
// level above once every so many levels when the walk comes back up.
constexpr size_t kMaxOpenFolders = 1024;

// The descriptors the process has open; 0 when /proc does not tell.
size_t OpenDescriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return 0;
  size_t count = 0;
  while (const dirent* d = ::readdir(dir)) {
    if (d->d_name[0] != '.') ++count;
  }
  ::closedir(dir);
  return count > 0 ? count - 1 : 0;  // the listing's own is not counted
}

}  // namespace

size_t FoldersAWalkKeepsOpen() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return kMaxOpenFolders;
  }
  const size_t open = OpenDescriptors();
  const size_t left = limit.rlim_cur > open ? static_cast<size_t>(limit.rlim_cur) - open : 0;
  return std::clamp<size_t>(left / 2, 2, kMaxOpenFolders);
}

WalkLevels::WalkLevels(size_t max_open) : max_open_(std::max<size_t>(max_open, 2)) {}

void WalkLevels::Push(WalkLevel level) {
  levels_.push_back(std::move(level));
  if (levels_.back().dir.Get() >= 0) ++open_;
  Trim();
}

void WalkLevels::Pop() {
  if (levels_.back().dir.Get() >= 0) --open_;
  levels_.pop_back();
  first_open_ = std::min(first_open_, std::max<size_t>(levels_.size(), 1));
}

// Closes the shallowest open levels, never the first or the deepest, while more are open than
// the budget allows.
void WalkLevels::Trim() {
  while (open_ > max_open_ && first_open_ + 1 < levels_.size()) {
    WalkLevel& level = levels_[first_open_++];
    if (level.dir.Get() < 0) continue;
    struct stat st {};
    if (::fstat(level.dir.Get(), &st) == 0) {
      level.device = st.st_dev;
      level.inode = st.st_ino;
    }
    level.dir.Reset();
    --open_;
  }
}

int WalkLevels::DeepestDir() {
  size_t open = levels_.size() - 1;
  while (open > 0 && levels_[open].dir.Get() < 0) --open;
  // Down from the nearest open level by name, without following a link, as the walk went.
  for (size_t k = open + 1; k < levels_.size(); ++k) {
    WalkLevel& level = levels_[k];
    rtl::UniqueFd fd(::openat(levels_[k - 1].dir.Get(), level.name.c_str(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (fd.Get() < 0 || ::fstat(fd.Get(), &st) != 0 || st.st_dev != level.device ||
        st.st_ino != level.inode) {
      return -1;
    }
    level.dir = std::move(fd);
    ++open_;
    first_open_ = std::min(first_open_, k);
    Trim();
  }
  return levels_.back().dir.Get();
}

}  // namespace qz::search_internal
