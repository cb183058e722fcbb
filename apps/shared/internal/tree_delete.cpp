#include "apps/shared/internal/tree_delete.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {
namespace {

using rtl::UniqueFd;

std::string JoinPath(const std::string& folder, const std::string& name) {
  return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The names in the folder open at `dir_fd`, without "." and ".."; false with errno when it cannot
// be read. The descriptor stays open.
bool ListNames(int dir_fd, std::vector<std::string>& names) {
  const int copy = ::fcntl(dir_fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return false;
  DIR* dir = ::fdopendir(copy);
  if (dir == nullptr) {
    const int error = errno;
    ::close(copy);
    errno = error;
    return false;
  }
  const std::unique_ptr<DIR, int (*)(DIR*)> closer(dir, ::closedir);
  for (errno = 0; const dirent* entry = ::readdir(dir); errno = 0) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return errno == 0;
}

// `name` below the open folder `parent_fd` as a folder, never through a link: -1 with errno
// ENOTDIR or ELOOP for anything else. A folder `to_delete` that may not be read gets the owner's
// permissions first, as it would once open.
UniqueFd OpenFolder(int parent_fd, const std::string& name, bool to_delete) {
  constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  UniqueFd fd(::openat(parent_fd, name.c_str(), kFlags));
  if (fd.Get() >= 0 || errno != EACCES || !to_delete) return fd;
  if (::fchmodat(parent_fd, name.c_str(), S_IRWXU, AT_SYMLINK_NOFOLLOW) != 0) {
    errno = EACCES;
    return fd;
  }
  return UniqueFd(::openat(parent_fd, name.c_str(), kFlags));
}

class TreeDelete {
 public:
  TreeDelete(bool recursive, const TFileUtils::TFilter& filter)
      : recursive_(recursive), filter_(filter) {}

  void Filtered(int dir_fd, const std::string& path, int depth) {
    ForEachEntry(dir_fd, path, [&](const std::string& name, const std::string& entry, bool is_dir) {
      bool process = true, descend = false;
      if (filter_) filter_(entry, is_dir, depth, process, descend);
      if (process) {
        Remove(dir_fd, name, entry, is_dir);
      } else if (is_dir && recursive_ && descend) {
        const UniqueFd folder = OpenFolder(dir_fd, name, false);
        if (folder.Get() >= 0) {
          Filtered(folder.Get(), entry, depth + 1);
        } else if (errno != ENOENT && errno != ENOTDIR && errno != ELOOP) {
          Left(entry, errno);  // no folder any more holds nothing of the tree
        }
      }
    });
  }

  const DeleteLeftovers& Leftovers() const { return leftovers_; }

 private:
  void Remove(int parent_fd, const std::string& name, const std::string& path, bool is_dir) {
    if (is_dir) return RemoveTree(parent_fd, name, path);
    if (::unlinkat(parent_fd, name.c_str(), 0) != 0 && errno != ENOENT) Left(path, errno);
  }

  // The folder loses its attributes through its own descriptor, so its entries can go.
  void RemoveTree(int parent_fd, const std::string& name, const std::string& path) {
    const std::size_t left_before = leftovers_.count;
    {
      const UniqueFd folder = OpenFolder(parent_fd, name, true);
      if (folder.Get() < 0) {
        if (errno == ENOTDIR || errno == ELOOP) return Remove(parent_fd, name, path, false);
        if (errno != ENOENT) Left(path, errno);
        return;
      }
      static_cast<void>(::fchmod(folder.Get(), S_IRWXU));
      const bool listed = ForEachEntry(
          folder.Get(), path, [&](const std::string& inner, const std::string& entry, bool is_dir) {
            Remove(folder.Get(), inner, entry, is_dir);
          });
      if (!listed) return;
    }
    // A folder not empty for what is left in it is counted by what is left.
    if (::unlinkat(parent_fd, name.c_str(), AT_REMOVEDIR) != 0 && errno != ENOENT &&
        !(errno == ENOTEMPTY && leftovers_.count > left_before)) {
      Left(path, errno);
    }
  }

  // Calls `visit` with the name, path and kind (a folder or not) of each entry of the folder open
  // at `dir_fd` (named `path`); an entry that cannot be looked at is left, one gone meanwhile
  // skipped. False, and the folder left, when it cannot be read.
  template <typename Visit>
  bool ForEachEntry(int dir_fd, const std::string& path, const Visit& visit) {
    std::vector<std::string> names;
    if (!ListNames(dir_fd, names)) {
      Left(path, errno);
      return false;
    }
    for (const std::string& name : names) {
      const std::string entry = JoinPath(path, name);
      struct stat info {};
      if (::fstatat(dir_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) Left(entry, errno);
        continue;
      }
      visit(name, entry, S_ISDIR(info.st_mode));
    }
    return true;
  }

  void Left(const std::string& path, int error) {
    if (leftovers_.count++ == 0) {
      leftovers_.first_path = path;
      leftovers_.first_error = error;
    }
  }

  bool recursive_;
  const TFileUtils::TFilter& filter_;
  DeleteLeftovers leftovers_;
};

}  // namespace

DeleteLeftovers DeleteFiltered(int dir_fd, const std::string& path, bool recursive,
                               const TFileUtils::TFilter& filter) {
  TreeDelete deletion(recursive, filter);
  deletion.Filtered(dir_fd, path, 0);
  return deletion.Leftovers();
}

}  // namespace qz::setup_internal
