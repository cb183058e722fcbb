// LockFile: an exclusive lock on a lock file beside a file that several processes write (the
// registry store, token files), so that each reads, changes and replaces it in turn. The lock is
// the file's flock, taken by Lock or LockUntil and held for as long as the object lives.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

#include "platform/qz_export.h"
#include "platform/rtl/unique_fd.h"

namespace qz::rtl {

class QZ_EXPORT LockFile {
 public:
  // Opens `path`, creating it with mode 0600 (and giving it to `uid` and `gid` when they are not
  // the process's), without following a link or blocking on a FIFO. Throws FileOpenError naming
  // `path`: the system's reason, "Not a regular file (a FIFO)" (or a symbolic link, a folder, a
  // socket, a device), or "Owned by another user (<name>)" when what is there is not `uid`'s.
  LockFile(const std::string& path, uid_t uid, gid_t gid);
  // For the effective user.
  explicit LockFile(const std::string& path);
  // The lock file `name` in the folder open at `dir_fd`, reached through that descriptor alone
  // (a folder above it swapped for a link meanwhile changes nothing), which must stay open while
  // the lock lives; `shown` names it in errors.
  LockFile(int dir_fd, const std::string& name, const std::string& shown, uid_t uid, gid_t gid);

  LockFile(const LockFile&) = delete;
  LockFile& operator=(const LockFile&) = delete;
  LockFile(LockFile&&) noexcept = default;
  LockFile& operator=(LockFile&&) noexcept = default;
  ~LockFile() = default;  // closing the descriptor releases the lock

  // Waits for the exclusive lock; throws FileOpenError naming the lock file when it fails. A lock
  // file removed from its name while this waited (a cleaner of old files) is no lock: the lock is
  // then taken on what the name holds now.
  void Lock();
  // The same, waiting until `deadline` at most: false when another holder still has the lock
  // then. A stopped or hung holder keeps it for as long as it lives, so every wait that a
  // caller's time limit bounds goes through here.
  bool LockUntil(std::chrono::steady_clock::time_point deadline);

  // The open lock file (its device and inode tell two paths to one lock apart).
  int Fd() const noexcept { return fd_.Get(); }

 private:
  // Opens the lock file again at its name.
  void Reopen();
  // Whether the name still holds the file locked through fd_.
  bool StillNamed() const;

  std::string path_;
  int dir_fd_;        // the folder the name is in (the caller's), or the working folder for a path
  std::string name_;  // in dir_fd_, or the path
  uid_t uid_;
  gid_t gid_;
  UniqueFd fd_;
};

}  // namespace qz::rtl
