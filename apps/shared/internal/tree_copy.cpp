#include "apps/shared/internal/tree_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "apps/shared/internal/entry_mode.h"
#include "apps/shared/internal/errors.h"
#include "apps/shared/internal/file_copy.h"
#include "apps/shared/internal/folder_names.h"
#include "apps/shared/internal/fresh_folder.h"
#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/internal/walk_levels.h"
#include "platform/rtl/internal/write_all.h"
#include "platform/rtl/replacing_file.h"
#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {
namespace {

using rtl::UniqueFd;
using rtl::internal::WalkLevel;
using rtl::internal::WalkLevels;

// A source folder the copy is in, and its depth below the folder it copies, for the filter.
struct SourceLevel : WalkLevel {
  int depth = 0;
};

// A destination folder the copy is in, and the mode it gives the folder once its content is in,
// where it made the folder (as cp -r: a folder that was there keeps its mode). A folder the
// destination lacked is made under a temporary name beside its own (fresh_folder.h) and holds
// everything below it, until it is renamed in; its level's name is the temporary's.
struct TargetLevel : WalkLevel {
  std::optional<mode_t> mode;
  bool fresh = false;                 // in a folder the copy is making, or that one
  std::unique_ptr<FreshFolder> made;  // the folder the copy is making, at its top
};

// A folder the copy made, filled, waiting for one sync before it takes its name.
struct FilledFolder {
  std::unique_ptr<FreshFolder> folder;
  mode_t mode;
};

// The mode a copied folder gets: the source's, less the umask when another user owns the source,
// as CopyFile gives a file the source's.
mode_t FolderModeOf(const struct stat& source) {
  const mode_t mode = source.st_mode & 0777;
  return source.st_uid == ::geteuid() ? mode : mode & ~rtl::internal::ProcessUmask();
}

// Makes the entry `name` of the open folder `dir_fd` by `make` (0 or an errno value); a file, link
// or FIFO already there is replaced, as CopyFile replaces a file, a folder never.
int MakeReplacing(int dir_fd, const std::string& name, const std::function<int()>& make) {
  int error = make();
  struct stat there {};
  if (error == EEXIST && ::fstatat(dir_fd, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 &&
      !S_ISDIR(there.st_mode) && ::unlinkat(dir_fd, name.c_str(), 0) == 0) {
    error = make();
  }
  return error;
}

class TreeCopy {
 public:
  TreeCopy(bool copy_hidden, const TFileUtils::TFilter& filter)
      : copy_hidden_(copy_hidden),
        filter_(filter),
        sources_(rtl::internal::FoldersAWalkKeepsOpen() / 2),
        targets_(rtl::internal::FoldersAWalkKeepsOpen() / 2),
        most_filled_(std::clamp<std::size_t>(rtl::internal::FoldersAWalkKeepsOpen() / 4, 1, 64)),
        umask_(rtl::internal::ProcessUmask()),
        buffer_(kChunk) {}

  // Copies, and renames in the folders it made once they are on disk; when the copy fails, what
  // it copied before goes in all the same.
  void Run(const std::string& from_dir, const std::string& to_dir) {
    from_dir_ = from_dir;
    to_dir_ = to_dir;
    try {
      Walk();
    } catch (...) {
      while (!targets_.Empty()) {
        if (TargetLevel& level = targets_.Deepest(); level.made) {
          filled_.push_back({std::move(level.made), level.mode.value_or(0700)});
        }
        sources_.Pop();
        targets_.Pop();
      }
      try {
        RenameFilledIn();
      } catch (const EOSError&) {
      }
      throw;
    }
    RenameFilledIn();
  }

  std::vector<std::string>& Skipped() { return skipped_; }

 private:
  static constexpr std::size_t kChunk = 64 * 1024;
  static constexpr std::size_t kFewFiles = 8;

  void Walk() {
    const std::string& from_dir = from_dir_;
    const std::string& to_dir = to_dir_;
    SourceLevel top;
    top.dir = UniqueFd(::open(from_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    top.name = from_dir;
    if (top.dir.Get() < 0) {
      if (errno != ENOENT && errno != ENOTDIR) Skip(from_dir, std::strerror(errno));
      return;
    }
    if (!ListNames(top.dir.Get(), top.names)) return Skip(from_dir, std::strerror(errno));
    TargetLevel target;
    target.dir = OpenTopTarget(to_dir);
    target.name = to_dir;
    NoteMade(target.dir.Get());
    Push(std::move(top), std::move(target));
    while (!sources_.Empty()) {
      SourceLevel& level = sources_.Deepest();
      if (level.next == level.names.size()) {
        Pop();
        continue;
      }
      const int from = sources_.DeepestDir(), to = targets_.DeepestDir();
      if (from < 0 || to < 0) {  // a folder gone or replaced since the walk closed it
        Skip(sources_.Path(), std::strerror(ENOENT));
        level.next = level.names.size();
        continue;
      }
      const std::string name = level.names[level.next++];
      if (name == ".svn" || (!copy_hidden_ && name.front() == '.')) continue;
      Visit(from, to, name, JoinPath(sources_.Path(), name), JoinPath(TargetPath(), name),
            level.depth);
    }
  }

  // The deepest destination folder's path as messages name it: a folder being made by its own
  // name, not its temporary's.
  std::string TargetPath() const {
    std::string below = sources_.Path().substr(from_dir_.size());
    if (below.starts_with('/')) below.erase(0, 1);
    return below.empty() ? to_dir_ : JoinPath(to_dir_, below);
  }
  // The destination the caller named, made when it is missing; a link on its way is followed.
  static UniqueFd OpenTopTarget(const std::string& to_dir) {
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    UniqueFd fd(::open(to_dir.c_str(), kFlags));
    if (fd.Get() < 0 && errno == ENOENT) {
      TFileUtils::CreateDir(to_dir);
      fd = UniqueFd(::open(to_dir.c_str(), kFlags));
    }
    if (fd.Get() < 0) RaiseOSError(PathPrefix("CreateDir", to_dir), errno);
    return fd;
  }

  // An entry of the deepest level (`name` in the open folders `from_fd` and `to_fd`): looked at for
  // the filter, then copied as what it is when it is opened.
  void Visit(int from_fd, int to_fd, const std::string& name, const std::string& from_path,
             const std::string& to_path, int depth) {
    struct stat info {};
    if (::fstatat(from_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno == ENOENT) return;  // gone meanwhile
      RaiseOSError(FromToPrefix("CopyFile", from_path, to_path), errno);
    }
    const bool is_dir = S_ISDIR(info.st_mode);
    bool process = true, descend = false;
    if (filter_) filter_(from_path, is_dir, depth, process, descend);
    if (!process) return;
    // What was looked at may have been swapped since: a folder or file is opened without following
    // a link, and what was opened decides.
    UniqueFd opened;
    if (is_dir || S_ISREG(info.st_mode)) {
      opened = UniqueFd(::openat(from_fd, name.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      if (opened.Get() < 0) {
        if (errno == ENOENT) return;
        if (errno == ELOOP) {
          info.st_mode = S_IFLNK;
        } else if (errno == ENXIO) {
          info.st_mode = S_IFSOCK;
        } else if (is_dir) {  // named once the rest is copied, as cp -r names it
          const int error = errno;
          MakeFolder(to_fd, name, to_path);
          return Skip(from_path, std::strerror(error));
        } else {
          RaiseOSError(FromToPrefix("CopyFile", from_path, to_path), errno);
        }
      } else if (::fstat(opened.Get(), &info) != 0) {
        RaiseOSError(FromToPrefix("CopyFile", from_path, to_path), errno);
      }
    }
    if (S_ISLNK(info.st_mode)) {
      CopyLink(from_fd, to_fd, name, from_path, to_path);
    } else if (S_ISDIR(info.st_mode)) {
      Enter(std::move(opened), info, to_fd, name, from_path, to_path, depth + 1);
    } else if (S_ISREG(info.st_mode)) {
      CopyFile(opened.Get(), info, to_fd, name, from_path, to_path);
    } else if (S_ISFIFO(info.st_mode)) {
      CopyFifo(info, to_fd, name, from_path, to_path);
    } else {
      // A copy of a device would give its new owner the device.
      Skip(from_path, S_ISSOCK(info.st_mode) ? "a socket" : "a device");
    }
  }

  // Goes into the source folder open at `opened` and the destination folder of the same name,
  // made where it is missing. A folder above it on the walk is a loop, and not entered.
  void Enter(UniqueFd opened, const struct stat& info, int to_fd, const std::string& name,
             const std::string& from_path, const std::string& to_path, int depth) {
    if (on_walk_.contains({info.st_dev, info.st_ino})) {
      return Skip(from_path, "a loop: a folder above it on the way holds it");
    }
    // The destination seen inside the source (a bind mount of it there): copying it would copy
    // the copy, until the file system is full; so would a folder of it the copy is in.
    if (copied_into_.contains({info.st_dev, info.st_ino}) ||
        targets_on_walk_.contains({info.st_dev, info.st_ino})) {
      return Skip(from_path, "Cannot copy a folder into itself");
    }
    SourceLevel level;
    level.dir = std::move(opened);
    level.name = name;
    level.depth = depth;
    TargetLevel target;
    const mode_t mode = FolderModeOf(info);
    target.name = name;
    if (targets_.Deepest().fresh) {
      // Open to its owner while it is filled, and never to more than it will be.
      target.dir = MakeFolder(to_fd, name, to_path, mode | S_IRWXU);
      target.fresh = true;
      target.mode = mode;
    } else {
      target.dir = OpenFolderAt(to_fd, name);
      if (target.dir.Get() < 0 && errno == ENOENT) {
        try {
          target.made = std::make_unique<FreshFolder>(
              std::make_shared<const UniqueFd>(Dup(to_fd, to_path)), name, to_path);
        } catch (const EFreshFolder& failed) {
          RaiseOSError(PathPrefix("CreateDir", failed.path), failed.error);
        }
        target.dir = Dup(target.made->Fd(), to_path);
        target.name = target.made->TemporaryName();
        target.fresh = true;
        target.mode = mode;
      } else if (target.dir.Get() < 0) {
        RaiseOSError(PathPrefix("CreateDir", to_path), errno == ELOOP ? ENOTDIR : errno);
      } else {
        // A folder that was there: what killed copies left beside it while it was missing goes.
        RemoveLeftoverFolders(to_fd, name, to_path);
        rtl::internal::RemoveStaleMark(target.dir.Get());
      }
    }
    if (target.mode) NoteMade(target.dir.Get());
    if (!ListNames(level.dir.Get(), level.names)) {
      if (target.made) filled_.push_back({std::move(target.made), mode});  // named, and empty
      return Skip(from_path, std::strerror(errno));
    }
    Push(std::move(level), std::move(target));
  }

  static UniqueFd Dup(int fd, const std::string& path) {
    UniqueFd copy(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
    if (copy.Get() < 0) RaiseOSError(PathPrefix("CreateDir", path), errno);
    return copy;
  }

  // The folder `name` of the destination folder `to_fd`, made where it is missing and opened
  // without following a link: a link or file in its place is refused, never written through.
  static UniqueFd MakeFolder(int to_fd, const std::string& name, const std::string& to_path,
                             mode_t mode = 0777, bool* made = nullptr) {
    const bool created = ::mkdirat(to_fd, name.c_str(), mode) == 0;
    if (!created && errno != EEXIST) RaiseOSError(PathPrefix("CreateDir", to_path), errno);
    if (made != nullptr) *made = created;
    UniqueFd fd = OpenFolderAt(to_fd, name);
    if (fd.Get() < 0) {
      RaiseOSError(PathPrefix("CreateDir", to_path), errno == ELOOP ? ENOTDIR : errno);
    }
    return fd;
  }

  // The levels note which folders they hold (WalkLevels::Push); both are on the walk.
  void Push(SourceLevel source, TargetLevel target) {
    sources_.Push(std::move(source));
    targets_.Push(std::move(target));
    const SourceLevel& pushed = sources_.Deepest();
    on_walk_.insert({pushed.device, pushed.inode});
    const TargetLevel& into = targets_.Deepest();
    targets_on_walk_.insert({into.device, into.inode});
  }

  void Pop() {
    TargetLevel& target = targets_.Deepest();
    if (target.made) {
      // Filled: it takes its mode and name with the others, after one sync.
      filled_.push_back({std::move(target.made), *target.mode});
      if (filled_.size() >= most_filled_) RenameFilledIn();
    } else if (const std::optional<mode_t> mode = target.mode) {
      const int fd = targets_.DeepestDir();
      if (fd >= 0 && ::fchmod(fd, *mode) != 0) {
        RaiseOSError(PathPrefix("CreateDir", TargetPath()), errno);
      }
    }
    const SourceLevel& done = sources_.Deepest();
    on_walk_.erase({done.device, done.inode});
    targets_on_walk_.erase({target.device, target.inode});
    sources_.Pop();
    targets_.Pop();
  }

  // The regular file open at `in_fd` over the entry `name` of the destination folder; in a folder
  // the copy is making, made there under its name.
  void CopyFile(int in_fd, const struct stat& source, int to_fd, const std::string& name,
                const std::string& from_path, const std::string& to_path) {
    const std::string prefix = FromToPrefix("CopyFile", from_path, to_path);
    if (targets_.Deepest().fresh && CopyFresh(in_fd, source, to_fd, name, prefix)) return;
    struct stat existing {};
    if (::fstatat(to_fd, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0 &&
        existing.st_dev == source.st_dev && existing.st_ino == source.st_ino) {
      RaiseOSError(prefix, EEXIST);  // the file itself
    }
    WithWriterErrors(prefix, [&] {
      rtl::ReplacingFile out(to_fd, name, to_path);
      CopyOpenFile(in_fd, source, out, prefix);
    });
  }

  // Writes the file `name` of a folder the copy is making, with the mode that CopyFile gives a
  // copy; it is synced with its folder before the folder takes its name, and one that fails to
  // copy leaves nothing. False when the name is taken (the source holds it twice).
  bool CopyFresh(int in_fd, const struct stat& source, int to_fd, const std::string& name,
                 const std::string& prefix) {
    const mode_t mode =
        (source.st_uid == ::geteuid() ? source.st_mode : source.st_mode & ~umask_) & 0777;
    UniqueFd out(::openat(to_fd, name.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, mode));
    if (out.Get() < 0 && errno == EEXIST) return false;
    if (out.Get() < 0) RaiseOSError(prefix, errno);
    const auto fail = [&](int error) {
      ::unlinkat(to_fd, name.c_str(), 0);
      RaiseOSError(prefix, error);
    };
    for (;;) {
      const ssize_t n = ::read(in_fd, buffer_.data(), buffer_.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) fail(errno);
      if (n == 0) break;
      if (const int error =
              rtl::internal::WriteAll(out.Get(), buffer_.data(), static_cast<std::size_t>(n));
          error != 0) {
        fail(error);
      }
    }
    // The umask took bits of the mode it was made with.
    if ((mode & umask_) != 0 && ::fchmod(out.Get(), mode) != 0) fail(errno);
    if (!many_written_ && written_.size() < kFewFiles) {
      written_.push_back(std::move(out));  // a few are synced each by itself
    } else {
      many_written_ = true;
      written_.clear();
      if (::close(out.Release()) != 0) fail(errno);
    }
    return true;
  }

  // Syncs what the folders the copy made hold, a few files each by itself, many by one sync of
  // their file systems, and renames the folders in.
  void RenameFilledIn() {
    if (many_written_) {
      std::vector<dev_t> synced;
      for (const FilledFolder& filled : filled_) {
        struct stat info {};
        if (::fstat(filled.folder->Fd(), &info) != 0 ||
            (std::find(synced.begin(), synced.end(), info.st_dev) == synced.end() &&
             ::syncfs(filled.folder->Fd()) != 0)) {
          RaiseOSError(PathPrefix("CreateDir", filled.folder->Path()), errno);
        }
        synced.push_back(info.st_dev);
      }
    } else {
      for (const UniqueFd& file : written_) {
        if (::fdatasync(file.Get()) != 0 && !filled_.empty()) {
          RaiseOSError(PathPrefix("CreateDir", filled_.front().folder->Path()), errno);
        }
      }
    }
    written_.clear();
    many_written_ = false;
    std::optional<EFreshFolder> first_failure;  // the others still go in
    for (FilledFolder& filled : filled_) {
      try {
        filled.folder->RenameIn(filled.mode);
      } catch (const EFreshFolder& failed) {
        if (!first_failure) first_failure = failed;
      }
    }
    filled_.clear();
    if (first_failure) {
      RaiseOSError(
          PathPrefix("CreateDir", first_failure->path),
          first_failure->kind == EFreshFolder::Kind::kLink ? ENOTDIR : first_failure->error);
    }
  }

  // The link itself, as cp -r copies it: following it would copy a tree from elsewhere, or the
  // copy into itself, and a link that names nothing is copied too.
  static void CopyLink(int from_fd, int to_fd, const std::string& name,
                       const std::string& from_path, const std::string& to_path) {
    char text[PATH_MAX];
    const ssize_t length = ::readlinkat(from_fd, name.c_str(), text, sizeof text - 1);
    const int error = length < 0 ? errno : MakeReplacing(to_fd, name, [&] {
      text[length] = '\0';
      return ::symlinkat(text, to_fd, name.c_str()) == 0 ? 0 : errno;
    });
    if (error != 0) RaiseOSError(FromToPrefix("CopyFile", from_path, to_path), error);
  }

  // A FIFO is made anew, as cp -r makes it (reading it would wait for a writer), and given the
  // source's mode, umask or not, through a descriptor of what was made: an entry put in its place
  // meanwhile keeps its mode.
  static void CopyFifo(const struct stat& source, int to_fd, const std::string& name,
                       const std::string& from_path, const std::string& to_path) {
    const mode_t mode = source.st_mode & 0777;
    int error = MakeReplacing(
        to_fd, name, [&] { return ::mkfifoat(to_fd, name.c_str(), mode) == 0 ? 0 : errno; });
    if (error == 0) {
      const UniqueFd made(::openat(to_fd, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
      struct stat info {};
      if (made.Get() < 0 || ::fstat(made.Get(), &info) != 0) {
        error = errno;
      } else {
        error = S_ISFIFO(info.st_mode) ? ChangeModeOf(made.Get(), mode) : ELOOP;
      }
    }
    if (error != 0) RaiseOSError(FromToPrefix("CopyFile", from_path, to_path), error);
  }

  // Notes the folder open at `fd` as the destination or one the copy made.
  void NoteMade(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) copied_into_.insert({info.st_dev, info.st_ino});
  }

  void Skip(const std::string& path, const std::string& reason) {
    skipped_.push_back(path + " (" + reason + ")");
  }

  bool copy_hidden_;
  const TFileUtils::TFilter& filter_;
  WalkLevels<SourceLevel> sources_;
  WalkLevels<TargetLevel> targets_;
  std::set<std::pair<dev_t, ino_t>> on_walk_;  // the source folders from the first to the deepest
  std::set<std::pair<dev_t, ino_t>> copied_into_;      // the destination and the folders made in it
  std::set<std::pair<dev_t, ino_t>> targets_on_walk_;  // the destination folders the copy is in
  std::string from_dir_, to_dir_;
  std::vector<FilledFolder> filled_;
  std::size_t most_filled_;
  std::vector<UniqueFd> written_;  // the files written since the last sync, while they are few
  bool many_written_ = false;
  mode_t umask_;
  std::vector<char> buffer_;
  std::vector<std::string> skipped_;
};

}  // namespace

std::vector<std::string> CopyFiltered(const std::string& from_dir, const std::string& to_dir,
                                      bool copy_hidden, const TFileUtils::TFilter& filter) {
  TreeCopy copy(copy_hidden, filter);
  copy.Run(from_dir, to_dir);
  return std::move(copy.Skipped());
}

}  // namespace qz::setup_internal
