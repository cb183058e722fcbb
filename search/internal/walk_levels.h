// The folders of a depth-first walk, from the first one down to the one being searched, each
// with the subfolders still to walk below it. A level keeps its folder open for the folders
// below it; past a budget the walk closes the shallowest ones and opens them again by name from
// the level above when it comes back, so a tree's depth is bound by neither PATH_MAX nor the
// open-file limit.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

#include "platform/rtl/unique_fd.h"

namespace qz::search_internal {

struct WalkLevel {
  rtl::UniqueFd dir;   // open unless the walk closed it for a deeper level
  std::string name;    // as opened from the level above; the first level's as given
  std::string folder;  // its path, ending in "/"
  std::vector<std::string> subfolders;
  size_t next = 0;  // the first subfolder not walked yet
  // Which folder it was, noted when the walk closed it, so that it is not taken for another
  // folder put under its name meanwhile.
  dev_t device = 0;
  ino_t inode = 0;
};

// How many folders a walk keeps open: half of what the open-file limit leaves to the process.
size_t FoldersAWalkKeepsOpen();

class WalkLevels {
 public:
  // `max_open` (at least 2) bounds the levels kept open; the first level is never closed.
  explicit WalkLevels(size_t max_open);

  bool Empty() const { return levels_.empty(); }
  WalkLevel& Deepest() { return levels_.back(); }
  // Adds a level below the deepest one, closing the shallowest open ones (but the first) that
  // the budget has no room for.
  void Push(WalkLevel level);
  void Pop();
  // The deepest level's open folder, opened again from the nearest open level above it when
  // the walk closed it; -1 when it cannot be, or when another folder has taken its name.
  int DeepestDir();

 private:
  void Trim();

  std::vector<WalkLevel> levels_;
  size_t max_open_;
  size_t open_ = 0;
  size_t first_open_ = 1;  // the levels between the first and this one are closed
};

}  // namespace qz::search_internal
