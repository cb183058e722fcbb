// The folders of a depth-first walk, from the first one down to the one being walked, each with
// the names still to walk below it. A level keeps its folder open for the folders below it; past a
// budget the walk closes the shallowest ones and opens them again by name from the level above
// when it comes back, so a tree's depth is bound by neither PATH_MAX nor the open-file limit, and
// with the levels on a stack of their own, not by the thread's stack either. A level keeps its own
// name, not its path (as fts does), so what a walk keeps grows with the depth, not with its
// square; a path is made when one is asked for. The file search and the setup library's tree
// deletion walk this way.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "platform/qz_export.h"
#include "platform/rtl/unique_fd.h"

namespace qz::rtl::internal {

struct WalkLevel {
  UniqueFd dir;  // open unless the walk closed it for a deeper level
  // As opened from the level above; the first level's is the path the walk starts from.
  std::string name;
  std::vector<std::string> names;  // what the walk goes through below it
  std::size_t next = 0;            // the first of `names` not walked yet
  // Which folder it is, noted when it was added: a level the walk closed is not taken for
  // another folder put under its name meanwhile, and a folder below it that is the same one
  // (a bind mount) is known.
  dev_t device = 0;
  ino_t inode = 0;
};

// How many folders a walk keeps open: half of what the open-file limit leaves to the process.
QZ_EXPORT std::size_t FoldersAWalkKeepsOpen();

// `Level` is a WalkLevel with what else a walk keeps of each folder.
template <typename Level = WalkLevel>
class WalkLevels {
 public:
  // `max_open` (at least 2) bounds the levels kept open; the first level is never closed.
  explicit WalkLevels(std::size_t max_open) : max_open_(std::max<std::size_t>(max_open, 2)) {}

  bool Empty() const { return levels_.empty(); }
  Level& Deepest() { return levels_.back(); }
  // Adds a level below the deepest one, closing the shallowest open ones (but the first) that
  // the budget has no room for.
  void Push(Level level) {
    struct stat st {};
    if (level.dir.Get() >= 0 && ::fstat(level.dir.Get(), &st) == 0) {
      level.device = st.st_dev;
      level.inode = st.st_ino;
    }
    levels_.push_back(std::move(level));
    if (levels_.back().dir.Get() >= 0) ++open_;
    Trim();
  }
  void Pop() {
    if (levels_.back().dir.Get() >= 0) --open_;
    levels_.pop_back();
    first_open_ = std::min(first_open_, std::max<std::size_t>(levels_.size(), 1));
  }
  // The deepest level's path: the first level's name, then each name below it after a '/' (none
  // after a name that ends in one).
  std::string Path() const {
    std::size_t size = 0;
    for (const Level& level : levels_) size += level.name.size() + 1;
    std::string path;
    path.reserve(size);
    for (const Level& level : levels_) {
      if (!path.empty() && path.back() != '/') path.push_back('/');
      path += level.name;
    }
    return path;
  }
  // Whether the folder open at `fd` is one of the levels' folders: a bind mount can put a folder
  // below itself, and a walk that went into it would not end. True when `fd` cannot be told.
  bool OnTheWay(int fd) const {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return true;
    return std::any_of(levels_.begin(), levels_.end(), [&](const Level& level) {
      return level.device == st.st_dev && level.inode == st.st_ino;
    });
  }
  // The deepest level's open folder, opened again from the nearest open level above it when
  // the walk closed it; -1 when it cannot be, or when another folder has taken its name.
  int DeepestDir() {
    std::size_t open = levels_.size() - 1;
    while (open > 0 && levels_[open].dir.Get() < 0) --open;
    // Down from the nearest open level by name, without following a link, as the walk went.
    for (std::size_t k = open + 1; k < levels_.size(); ++k) {
      Level& level = levels_[k];
      UniqueFd fd(::openat(levels_[k - 1].dir.Get(), level.name.c_str(),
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

 private:
  // Closes the shallowest open levels, never the first or the deepest, while more are open than
  // the budget allows.
  void Trim() {
    while (open_ > max_open_ && first_open_ + 1 < levels_.size()) {
      Level& level = levels_[first_open_++];
      if (level.dir.Get() < 0) continue;
      level.dir.Reset();
      --open_;
    }
  }

  std::vector<Level> levels_;
  std::size_t max_open_;
  std::size_t open_ = 0;
  std::size_t first_open_ = 1;  // the levels between the first and this one are closed
};

}  // namespace qz::rtl::internal
