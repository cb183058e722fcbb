#include "platform/rtl/internal/walk_levels.h"

#include <dirent.h>
#include <sys/resource.h>

#include <algorithm>

namespace qz::rtl::internal {
namespace {

// The most folders a walk keeps open, however high the limit: a deeper tree costs an open per
// level above once every so many levels when the walk comes back up.
constexpr std::size_t kMaxOpenFolders = 1024;

// The descriptors the process has open; 0 when /proc does not tell.
std::size_t OpenDescriptors() {
  DIR* dir = ::opendir("/proc/self/fd");
  if (dir == nullptr) return 0;
  std::size_t count = 0;
  while (const dirent* d = ::readdir(dir)) {
    if (d->d_name[0] != '.') ++count;
  }
  ::closedir(dir);
  return count > 0 ? count - 1 : 0;  // the listing's own is not counted
}

}  // namespace

std::size_t FoldersAWalkKeepsOpen() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
    return kMaxOpenFolders;
  }
  const std::size_t open = OpenDescriptors();
  const std::size_t left =
      limit.rlim_cur > open ? static_cast<std::size_t>(limit.rlim_cur) - open : 0;
  return std::clamp<std::size_t>(left / 2, 2, kMaxOpenFolders);
}

}  // namespace qz::rtl::internal
