// TokenFileLock: the lock beside a token file ("<file>.lock", an rtl::LockFile) under which a
// component reads, refreshes and saves the token the file holds, so that processes sharing the
// file take turns. Within a process the lock is the thread's that took it until that thread lets
// it go; the thread may take it again (a refresh under the lock saves on OnTokenChanged), and
// other threads wait. Two paths to one lock file are one lock.
#pragma once

#include <sys/types.h>

#include <string>

namespace qz::core_internal {

class TokenFileLock {
 public:
  // Waits for the lock of `token_file`. Throws rtl::FileOpenError naming the lock file when it
  // cannot be opened, created or locked.
  explicit TokenFileLock(const std::string& token_file);
  TokenFileLock(const TokenFileLock&) = delete;
  TokenFileLock& operator=(const TokenFileLock&) = delete;
  ~TokenFileLock();

 private:
  dev_t device_;
  ino_t inode_;
};

}  // namespace qz::core_internal
