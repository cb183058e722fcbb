#include "apps/shared/internal/fresh_folder.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "apps/shared/internal/folder_names.h"
#include "apps/shared/internal/tree_delete.h"
#include "platform/rtl/internal/walk_levels.h"

namespace qz::setup_internal {
namespace {

using rtl::UniqueFd;
using rtl::internal::WalkLevel;
using rtl::internal::WalkLevels;

[[noreturn]] void Fail(EFreshFolder::Kind kind, const std::string& path, int error) {
  throw EFreshFolder(kind, path, error);
}

// Renames the folder `name` of `from_fd` to `to_name` in `to_fd` unless something has that name:
// 0, or the errno value. Where the file system knows no RENAME_NOREPLACE, only an empty folder
// can be replaced.
int RenameFolderNoReplace(int from_fd, const char* name, int to_fd, const char* to_name) {
  if (::renameat2(from_fd, name, to_fd, to_name, RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL) return errno;
  return ::renameat(from_fd, name, to_fd, to_name) == 0 ? 0 : errno;
}

// The folder `name` of `dir_fd` (at `path`) that a folder is to go into, opened without following
// a link; a link or anything but a folder there is refused.
UniqueFd OpenExisting(int dir_fd, const std::string& name, const std::string& path) {
  UniqueFd fd = OpenFolderAt(dir_fd, name);
  if (fd.Get() >= 0) return fd;
  const int error = errno;
  struct stat there {};
  if (::fstatat(dir_fd, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(there.st_mode)) {
    Fail(EFreshFolder::Kind::kLink, path, ELOOP);
  }
  Fail(EFreshFolder::Kind::kFolder, path, error);
}

void RemoveTree(int parent, rtl::internal::TemporaryFolder& folder, const std::string& path) {
  DeleteFiltered(folder.fd.Get(), path, true, {});
  ::unlinkat(parent, folder.name.c_str(), AT_REMOVEDIR);
  folder.fd.Reset();
}

// The path of the temporary folder `name` beside the folder at `path`.
std::string Beside(const std::string& path, const std::string& name) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

}  // namespace

EFreshFolder::EFreshFolder(Kind kind, std::string path, int error)
    : std::runtime_error(path + ": " + std::strerror(error)),
      kind(kind),
      path(std::move(path)),
      error(error) {}

void RemoveLeftoverFolders(int parent, const std::string& name, const std::string& path) {
  for (rtl::internal::TemporaryFolder& left : rtl::internal::ClaimLeftoverFoldersAt(parent, name)) {
    RemoveTree(parent, left, Beside(path, left.name));
  }
}

FreshFolder::FreshFolder(Parent parent, std::string name, std::string path)
    : parent_(std::move(parent)), name_(std::move(name)), path_(std::move(path)) {
  RemoveLeftoverFolders(parent_->Get(), name_, path_);
  made_ = rtl::internal::CreateTemporaryFolderAt(parent_->Get(), name_);
  if (made_.fd.Get() < 0) Fail(EFreshFolder::Kind::kFolder, path_, errno);
}

FreshFolder::~FreshFolder() {
  if (made_.fd.Get() >= 0) RemoveTree(parent_->Get(), made_, Beside(path_, made_.name));
}

void FreshFolder::RenameIn(mode_t mode) {
  const int parent = parent_->Get();
  // The mark outlasts the final mode: a writer killed before the rename leaves a leftover that
  // shows it.
  if (::fchmod(made_.fd.Get(), mode) != 0) Fail(EFreshFolder::Kind::kFolder, path_, errno);
  const int error = RenameFolderNoReplace(parent, made_.name.c_str(), parent, name_.c_str());
  if (error == EEXIST || error == ENOTEMPTY) return MoveInto(OpenExisting(parent, name_, path_));
  if (error != 0) Fail(EFreshFolder::Kind::kFolder, path_, error);
  rtl::internal::RemoveMark(made_);
  made_.fd.Reset();
}

void FreshFolder::MoveInto(UniqueFd existing) {
  // The two trees are walked side by side, as the tree copy walks its source and destination.
  WalkLevels<WalkLevel> from(rtl::internal::FoldersAWalkKeepsOpen() / 2);
  WalkLevels<WalkLevel> to(rtl::internal::FoldersAWalkKeepsOpen() / 2);
  WalkLevel top_from, top_to;
  top_from.dir = UniqueFd(::fcntl(made_.fd.Get(), F_DUPFD_CLOEXEC, 0));
  top_from.name = Beside(path_, made_.name);
  if (top_from.dir.Get() < 0 || !ListNames(top_from.dir.Get(), top_from.names)) {
    Fail(EFreshFolder::Kind::kFolder, path_, errno);
  }
  std::erase(top_from.names, made_.mark);  // removed last, with the temporary
  top_to.dir = std::move(existing);
  top_to.name = path_;
  from.Push(std::move(top_from));
  to.Push(std::move(top_to));
  while (!from.Empty()) {
    WalkLevel& level = from.Deepest();
    if (level.next == level.names.size()) {
      // Emptied: a folder below the temporary goes; the temporary itself below.
      const std::string name = std::move(level.name);
      from.Pop();
      to.Pop();
      if (!from.Empty()) {
        const int parent = from.DeepestDir();
        if (parent >= 0) ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
      }
      continue;
    }
    const int from_fd = from.DeepestDir(), to_fd = to.DeepestDir();
    if (from_fd < 0 || to_fd < 0) Fail(EFreshFolder::Kind::kFolder, to.Path(), ENOENT);
    const std::string name = level.names[level.next++];
    const std::string path = JoinPath(to.Path(), name);
    struct stat info {};
    if (::fstatat(from_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      Fail(EFreshFolder::Kind::kFile, path, errno);
    }
    if (!S_ISDIR(info.st_mode)) {
      // Whole and on disk: it replaces what stands at its name, as its writer's own temporary
      // would; the leftovers of that name go first.
      rtl::internal::RemoveLeftoversAt(to_fd, {name});
      if (::renameat(from_fd, name.c_str(), to_fd, name.c_str()) != 0) {
        Fail(EFreshFolder::Kind::kFile, path, errno);
      }
      continue;
    }
    const int error = RenameFolderNoReplace(from_fd, name.c_str(), to_fd, name.c_str());
    if (error == 0) continue;
    if (error != EEXIST && error != ENOTEMPTY) Fail(EFreshFolder::Kind::kFolder, path, error);
    WalkLevel next_from, next_to;
    next_to.dir = OpenExisting(to_fd, name, path);
    next_to.name = name;
    next_from.dir = OpenFolderAt(from_fd, name);
    next_from.name = name;
    if (next_from.dir.Get() < 0 || !ListNames(next_from.dir.Get(), next_from.names)) {
      Fail(EFreshFolder::Kind::kFolder, path, errno);
    }
    from.Push(std::move(next_from));
    to.Push(std::move(next_to));
  }
  rtl::internal::RemoveMark(made_);
  ::unlinkat(parent_->Get(), made_.name.c_str(), AT_REMOVEDIR);
  made_.fd.Reset();
}

}  // namespace qz::setup_internal
