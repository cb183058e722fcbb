#include "core/internal/token_file_lock.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/rtl/lock_file.h"
#include "platform/rtl/private_file.h"

namespace qz::core_internal {
namespace {

// A lock file this process holds, or waits for on the thread that owns the entry.
struct Held {
  dev_t device;
  ino_t inode;
  std::thread::id owner;
  int depth;
  std::optional<rtl::LockFile> lock;  // empty while the owner waits for it
};

struct HeldLocks {
  std::mutex mutex;
  std::condition_variable released;
  std::vector<Held> held;

  std::vector<Held>::iterator Find(dev_t device, ino_t inode) {
    return std::find_if(held.begin(), held.end(), [&](const Held& entry) {
      return entry.device == device && entry.inode == inode;
    });
  }
};

HeldLocks& Locks() {
  static HeldLocks locks;
  return locks;
}

}  // namespace

TokenFileLock::TokenFileLock(const std::string& token_file) {
  const std::string path = token_file + ".lock";
  rtl::LockFile file(path);
  struct stat info {};
  if (::fstat(file.Fd(), &info) != 0) throw rtl::FileOpenError(path, errno);
  device_ = info.st_dev;
  inode_ = info.st_ino;
  HeldLocks& locks = Locks();
  std::unique_lock guard(locks.mutex);
  for (;;) {
    const auto entry = locks.Find(device_, inode_);
    if (entry == locks.held.end()) break;
    if (entry->owner == std::this_thread::get_id()) {
      ++entry->depth;  // `file` closes without touching the lock held through the first one
      return;
    }
    locks.released.wait(guard);
  }
  locks.held.push_back({device_, inode_, std::this_thread::get_id(), 1, std::nullopt});
  guard.unlock();
  try {
    file.Lock();  // other processes; this one's other threads wait for the entry
  } catch (...) {
    guard.lock();
    locks.held.erase(locks.Find(device_, inode_));
    locks.released.notify_all();
    throw;
  }
  guard.lock();
  locks.Find(device_, inode_)->lock.emplace(std::move(file));
}

TokenFileLock::~TokenFileLock() {
  HeldLocks& locks = Locks();
  const std::lock_guard guard(locks.mutex);
  const auto entry = locks.Find(device_, inode_);
  if (--entry->depth > 0) return;
  locks.held.erase(entry);  // closes the lock file, which lets the lock go
  locks.released.notify_all();
}

}  // namespace qz::core_internal
