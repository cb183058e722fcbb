#include "apps/shared/internal/file_move.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/rtl/internal/temporary_files.h"
#include "platform/rtl/internal/write_all.h"
#include "platform/rtl/unique_fd.h"

namespace qz::setup_internal {
namespace {

using rtl::UniqueFd;

constexpr std::size_t kChunk = 64 * 1024;

int CopyBytes(int in, int out) {
  std::vector<char> buffer(kChunk);
  for (;;) {
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (const int error = rtl::internal::WriteAll(out, buffer.data(), static_cast<std::size_t>(n));
        error != 0) {
      return error;
    }
  }
}

// Makes the copy's new name last before the source goes. A folder that cannot be synced
// (some file systems refuse) does not fail the move.
void SyncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  const UniqueFd fd(
      ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() >= 0) ::fsync(fd.Get());
}

// Writes the whole file `in` (of `info`) to a new temporary beside `to`, flushed to disk, and
// keeps it open (locked, so that no sweep takes it) in `out`; 0 with its name in `temp`, or the
// error (nothing left behind). The temporaries that killed moves or writers of `to` left go first.
int CopyToTemporary(int in, const struct stat& info, const std::string& to, UniqueFd& out,
                    std::string& temp) {
  out = UniqueFd(rtl::internal::CreateTemporaryOf(to, temp));
  if (out.Get() < 0) return errno;
  rtl::internal::RemoveLeftoversOf(to);
  int error = CopyBytes(in, out.Get());
  if (error == 0) {
    // Kept where the file system can keep them, as a move keeps them: the owner and group where
    // the process may give them (root's move of a user's file leaves it the user's, as mv does),
    // else the group alone where it may.
    if (::fchown(out.Get(), info.st_uid, info.st_gid) != 0) {
      static_cast<void>(::fchown(out.Get(), static_cast<uid_t>(-1), info.st_gid));
    }
    const timespec times[2] = {info.st_atim, info.st_mtim};
    static_cast<void>(::futimens(out.Get(), times));
    if (::fsync(out.Get()) != 0) error = errno;
  }
  if (error != 0) {
    ::unlink(temp.c_str());
    out.Reset();
  }
  return error;
}

}  // namespace

int RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  // EINVAL: the file system knows no RENAME_NOREPLACE (or the move is into itself, which the
  // fallback finds again); ENOSYS: neither does the kernel.
  if (errno != EINVAL && errno != ENOSYS) return errno;
  return RenameByClaim(from, to);
}

int RenameByClaim(const std::string& from, const std::string& to) {
  struct stat info {};
  if (::lstat(from.c_str(), &info) != 0) return errno;
  const bool folder = S_ISDIR(info.st_mode);
  if (folder) {
    if (::mkdir(to.c_str(), 0700) != 0) return errno;
  } else {
    const UniqueFd claim(
        ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (claim.Get() < 0) return errno;
  }
  if (::rename(from.c_str(), to.c_str()) == 0) return 0;
  const int error = errno;
  if (folder) {
    ::rmdir(to.c_str());
  } else {
    ::unlink(to.c_str());
  }
  return error;
}

int MoveFileAcross(const std::string& from, const std::string& to) {
  // Links, folders and devices move only by a rename; the file is not even opened.
  struct stat info {};
  if (::lstat(from.c_str(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return EXDEV;
  const UniqueFd in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (in.Get() < 0) return errno == ELOOP ? EXDEV : errno;
  if (::fstat(in.Get(), &info) != 0) return errno;
  if (!S_ISREG(info.st_mode)) return EXDEV;  // replaced meanwhile
  struct stat existing {};
  if (::lstat(to.c_str(), &existing) == 0) return EEXIST;  // before a long copy; checked again
  std::string temp;
  UniqueFd out;
  if (const int error = CopyToTemporary(in.Get(), info, to, out, temp); error != 0) return error;
  // Its mode comes last, less set-id bits (DESIGN, fault fixes).
  const mode_t mode = info.st_mode & 07777 & ~mode_t{S_ISUID | S_ISGID};
  if (const int error =
          rtl::internal::RenameWithMode(out.Get(), mode, [&] { return RenameNoReplace(temp, to); });
      error != 0) {
    ::unlink(temp.c_str());
    return error;
  }
  out.Reset();  // synced before it took its name: a close has nothing left to report
  SyncFolderOf(to);
  if (::unlink(from.c_str()) != 0) {
    const int error = errno;
    ::unlink(to.c_str());
    return error;
  }
  return 0;
}

}  // namespace qz::setup_internal
