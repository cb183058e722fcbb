#include "platform/rtl/lock_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "platform/rtl/private_file.h"

namespace qz::rtl {
namespace {

// "Not a regular file (a FIFO)": what stands at a lock file's name instead, said by its kind.
std::string NotRegular(mode_t mode) {
  const char* kind = S_ISLNK(mode)                    ? "a symbolic link"
                     : S_ISFIFO(mode)                 ? "a FIFO"
                     : S_ISDIR(mode)                  ? "a folder"
                     : S_ISSOCK(mode)                 ? "a socket"
                     : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                      : "of an unknown kind";
  return std::string("Not a regular file (") + kind + ")";
}

// "Owned by another user (nobody)", or by number when the account has no name here.
std::string OwnedByAnother(uid_t owner) {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  const bool named =
      ::getpwuid_r(owner, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr;
  return "Owned by another user (" +
         (named ? std::string(entry.pw_name) : "uid " + std::to_string(owner)) + ")";
}

// Why `name` in `dir_fd` (`path`) could not be opened (`error`): the kind or owner of what is
// there when that tells more than the system's text (a link refused, another user's file that may
// not be opened).
[[noreturn]] void ThrowOpenFailure(int dir_fd, const std::string& name, const std::string& path,
                                   int error, uid_t uid) {
  struct stat info {};
  if ((error == ELOOP || error == EACCES) &&
      ::fstatat(dir_fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    if (S_ISLNK(info.st_mode)) throw FileOpenError(path, NotRegular(info.st_mode));
    if (info.st_uid != uid) throw FileOpenError(path, OwnedByAnother(info.st_uid));
  }
  throw FileOpenError(path, error);
}

// The lock file `name` in `dir_fd`, named `path` in errors, created for its owner as a private
// file is (mode 0600 set on the file, not through the umask): a regular file of `uid`'s, never
// reached through a link, nor a FIFO or device put in its place. Read access is all a lock needs.
UniqueFd OpenLock(int dir_fd, const std::string& name, const std::string& path, uid_t uid,
                  gid_t gid) {
  constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  for (;;) {
    UniqueFd lock(::openat(dir_fd, name.c_str(), kFlags | O_CREAT | O_EXCL, 0600));
    if (lock.Get() >= 0) {
      if (::fchmod(lock.Get(), S_IRUSR | S_IWUSR) != 0) throw FileOpenError(path, errno);
      if (uid != ::geteuid() && ::fchown(lock.Get(), uid, gid) != 0) {
        throw FileOpenError(path, errno);
      }
      return lock;
    }
    if (errno != EEXIST) throw FileOpenError(path, errno);
    lock = UniqueFd(::openat(dir_fd, name.c_str(), kFlags));
    if (lock.Get() < 0 && errno == ENOENT) continue;  // removed meanwhile
    if (lock.Get() < 0) ThrowOpenFailure(dir_fd, name, path, errno, uid);
    struct stat info {};
    if (::fstat(lock.Get(), &info) != 0) throw FileOpenError(path, errno);
    if (!S_ISREG(info.st_mode)) throw FileOpenError(path, NotRegular(info.st_mode));
    if (info.st_uid != uid) throw FileOpenError(path, OwnedByAnother(info.st_uid));
    return lock;
  }
}

}  // namespace

LockFile::LockFile(const std::string& path, uid_t uid, gid_t gid)
    : LockFile(AT_FDCWD, path, path, uid, gid) {}

LockFile::LockFile(int dir_fd, const std::string& name, const std::string& shown, uid_t uid,
                   gid_t gid)
    : path_(shown),
      dir_fd_(dir_fd),
      name_(name),
      uid_(uid),
      gid_(gid),
      fd_(OpenLock(dir_fd, name, shown, uid, gid)) {}

LockFile::LockFile(const std::string& path) : LockFile(path, ::geteuid(), ::getegid()) {}

void LockFile::Reopen() { fd_ = OpenLock(dir_fd_, name_, path_, uid_, gid_); }

bool LockFile::StillNamed() const {
  struct stat held {
  }, named{};
  if (::fstat(fd_.Get(), &held) != 0) throw FileOpenError(path_, errno);
  if (::fstatat(dir_fd_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return false;
    throw FileOpenError(path_, errno);
  }
  return held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

void LockFile::Lock() {
  for (;;) {
    while (::flock(fd_.Get(), LOCK_EX) != 0) {
      if (errno != EINTR) throw FileOpenError(path_, errno);
    }
    if (StillNamed()) return;
    Reopen();
  }
}

bool LockFile::LockUntil(std::chrono::steady_clock::time_point deadline) {
  using Clock = std::chrono::steady_clock;
  if (deadline == Clock::time_point::max()) {
    Lock();
    return true;
  }
  // flock has no time limit of its own: the lock is tried again, a little less often the longer
  // it stays taken (a refresh holds it for one request).
  auto pause = std::chrono::microseconds(500);
  for (;;) {
    if (::flock(fd_.Get(), LOCK_EX | LOCK_NB) == 0) {
      if (StillNamed()) return true;
      Reopen();
      continue;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) throw FileOpenError(path_, errno);
    const Clock::time_point now = Clock::now();
    if (now >= deadline) return false;
    std::this_thread::sleep_for(std::min<Clock::duration>(pause, deadline - now));
    pause = std::min(pause * 2, std::chrono::microseconds(10000));
  }
}

}  // namespace qz::rtl
