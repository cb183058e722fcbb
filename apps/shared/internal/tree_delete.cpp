#include "apps/shared/internal/tree_delete.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "apps/shared/internal/folder_names.h"
#include "platform/rtl/internal/walk_levels.h"
#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {
namespace {

using rtl::UniqueFd;

// `name` below the open folder `parent_fd` as a folder, never through a link: -1 with errno
// ENOTDIR or ELOOP for anything else. A folder `to_delete` that may not be read gets the owner's
// permissions first, as it would once open.
UniqueFd OpenFolder(int parent_fd, const std::string& name, bool to_delete) {
  UniqueFd fd = OpenFolderAt(parent_fd, name);
  if (fd.Get() >= 0 || errno != EACCES || !to_delete) return fd;
  if (::fchmodat(parent_fd, name.c_str(), S_IRWXU, AT_SYMLINK_NOFOLLOW) != 0) {
    errno = EACCES;
    return fd;
  }
  return OpenFolderAt(parent_fd, name);
}

// A folder the deletion is in, as the walk keeps it, and whether it goes with all it holds or
// only with what the filter picks in it.
struct Level : rtl::internal::WalkLevel {
  bool whole = false;
  int depth = 0;                // below the folder the deletion empties, for the filter
  std::size_t left_before = 0;  // what the deletion had left when the walk came into it
};

class TreeDelete {
 public:
  TreeDelete(bool recursive, const TFileUtils::TFilter& filter)
      : recursive_(recursive), filter_(filter), levels_(rtl::internal::FoldersAWalkKeepsOpen()) {}

  void Run(int dir_fd, const std::string& path) {
    Level top;
    top.dir = UniqueFd(::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0));
    top.name = path;
    if (top.dir.Get() < 0 || !ListNames(top.dir.Get(), top.names)) return Left(path, errno);
    levels_.Push(std::move(top));
    while (!levels_.Empty()) {
      Level& level = levels_.Deepest();
      if (level.next == level.names.size()) {
        Leave();
        continue;
      }
      const int dir = levels_.DeepestDir();
      if (dir < 0) {
        OutOfReach();
        continue;
      }
      const std::string name = level.names[level.next++];
      Visit(dir, name, level.whole, level.depth);
    }
  }

  const DeleteLeftovers& Leftovers() const { return leftovers_; }

 private:
  // The path of the entry `name` of the deepest level, made only when one is asked for.
  std::string PathOf(const std::string& name) const { return JoinPath(levels_.Path(), name); }

  // An entry of the deepest level, open at `dir_fd` (`whole` and at `depth` as the level); one
  // that cannot be looked at is left, one gone meanwhile skipped.
  void Visit(int dir_fd, const std::string& name, bool whole, int depth) {
    struct stat info {};
    if (::fstatat(dir_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT) Left(PathOf(name), errno);
      return;
    }
    const bool is_dir = S_ISDIR(info.st_mode);
    bool process = true, descend = false;
    if (!whole && filter_) filter_(PathOf(name), is_dir, depth, process, descend);
    if (process) {
      if (is_dir) return Enter(dir_fd, name, true, depth + 1);
      if (::unlinkat(dir_fd, name.c_str(), 0) != 0 && errno != ENOENT) Left(PathOf(name), errno);
    } else if (is_dir && recursive_ && descend) {
      Enter(dir_fd, name, false, depth + 1);
    }
  }

  // Goes into the folder `name` of the deepest level; a whole folder loses its attributes
  // through its own descriptor, so its entries can go. An entry that is no folder any more when
  // it is opened as one is removed as the entry it has become, or, when only the filter's picks
  // go, holds nothing of the tree.
  void Enter(int dir_fd, const std::string& name, bool whole, int depth) {
    Level level;
    level.dir = OpenFolder(dir_fd, name, whole);
    if (level.dir.Get() < 0) {
      if (whole && (errno == ENOTDIR || errno == ELOOP)) {
        if (::unlinkat(dir_fd, name.c_str(), 0) != 0 && errno != ENOENT) Left(PathOf(name), errno);
      } else if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {
        Left(PathOf(name), errno);
      }
      return;
    }
    if (whole) static_cast<void>(::fchmod(level.dir.Get(), S_IRWXU));
    if (!ListNames(level.dir.Get(), level.names)) return Left(PathOf(name), errno);
    level.name = name;
    level.whole = whole;
    level.depth = depth;
    level.left_before = leftovers_.count;
    levels_.Push(std::move(level));
  }

  // The deepest level is walked: a whole folder goes from the level above. A folder not empty for
  // what is left in it is counted by what is left.
  void Leave() {
    Level& done = levels_.Deepest();
    const bool whole = done.whole;
    const std::string name = std::move(done.name);
    const std::size_t left_before = done.left_before;
    levels_.Pop();
    if (levels_.Empty() || !whole) return;
    const int parent = levels_.DeepestDir();
    if (parent < 0) return OutOfReach();
    if (::unlinkat(parent, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT &&
        !(errno == ENOTEMPTY && leftovers_.count > left_before)) {
      Left(PathOf(name), errno);
    }
  }

  // The deepest level's folder is gone or replaced since the walk closed it: what is left in it
  // is out of reach.
  void OutOfReach() {
    Left(levels_.Path(), ENOENT);
    levels_.Deepest().next = levels_.Deepest().names.size();
  }

  void Left(const std::string& path, int error) {
    if (leftovers_.count++ == 0) {
      leftovers_.first_path = path;
      leftovers_.first_error = error;
    }
  }

  bool recursive_;
  const TFileUtils::TFilter& filter_;
  rtl::internal::WalkLevels<Level> levels_;
  DeleteLeftovers leftovers_;
};

}  // namespace

DeleteLeftovers DeleteFiltered(int dir_fd, const std::string& path, bool recursive,
                               const TFileUtils::TFilter& filter) {
  TreeDelete deletion(recursive, filter);
  deletion.Run(dir_fd, path);
  return deletion.Leftovers();
}

}  // namespace qz::setup_internal
