#include "platform/rtl/lock_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/rtl/private_file.h"

namespace qz::rtl {
namespace {

// The lock file, created for its owner: a regular file of `uid`'s, never reached through a link,
// nor a FIFO or device put in its place.
UniqueFd OpenLock(const std::string& path, uid_t uid, gid_t gid) {
  constexpr int kFlags = O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
  for (;;) {
    UniqueFd lock(::open(path.c_str(), kFlags | O_CREAT | O_EXCL, 0600));
    if (lock.Get() >= 0) {
      if (uid != ::geteuid() && ::fchown(lock.Get(), uid, gid) != 0) {
        throw FileOpenError(path, errno);
      }
      return lock;
    }
    if (errno != EEXIST) throw FileOpenError(path, errno);
    lock = UniqueFd(::open(path.c_str(), kFlags));
    if (lock.Get() < 0 && errno == ENOENT) continue;  // removed meanwhile
    struct stat info {};
    if (lock.Get() < 0 || ::fstat(lock.Get(), &info) != 0) throw FileOpenError(path, errno);
    if (!S_ISREG(info.st_mode)) throw FileOpenError(path, "Not a regular file");
    if (info.st_uid != uid) throw FileOpenError(path, "Owned by another user");
    return lock;
  }
}

}  // namespace

LockFile::LockFile(const std::string& path, uid_t uid, gid_t gid)
    : path_(path), fd_(OpenLock(path, uid, gid)) {}

LockFile::LockFile(const std::string& path) : LockFile(path, ::geteuid(), ::getegid()) {}

void LockFile::Lock() {
  while (::flock(fd_.Get(), LOCK_EX) != 0) {
    if (errno != EINTR) throw FileOpenError(path_, errno);
  }
}

}  // namespace qz::rtl
