// TokenFileLock: the locks beside token files ("<file>.lock", rtl::LockFile) under which a
// component reads, refreshes and saves the token a file holds, so that processes sharing the
// file take turns. Within a process a lock is the thread's that took it until that thread lets
// it go; the thread may take it again, and other threads wait. Two paths to one lock file are
// one lock, several are taken in the order of the lock files' identity (device, inode), which
// every process sees alike whatever paths name them, and no wait outlasts the caller's limit.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace qz::core_internal {

class TokenFileLock {
 public:
  // Takes the locks of `token_files`, waiting `limit` at most in all (zero: no limit). Throws
  // rtl::FileOpenError naming the token file when its folder takes no lock file (nor could the
  // file be saved there), rtl::FileOpenError naming the lock file with its kind or owner when
  // what stands there is no lock of ours (a link, a FIFO, another user's file), and EQZRestError
  // "Timed out after <limit> ms waiting for the lock of the token file "<file>"" when another
  // process or thread holds it past the limit. Nothing is held after a throw.
  TokenFileLock(std::vector<std::string> token_files, std::chrono::milliseconds limit);
  TokenFileLock(const std::string& token_file, std::chrono::milliseconds limit);
  TokenFileLock(const TokenFileLock&) = delete;
  TokenFileLock& operator=(const TokenFileLock&) = delete;
  ~TokenFileLock();

 private:
  struct Identity {
    dev_t device;
    ino_t inode;
    auto operator<=>(const Identity&) const = default;
  };
  void Release() noexcept;

  std::vector<Identity> taken_;  // in the order they were taken
};

}  // namespace qz::core_internal
