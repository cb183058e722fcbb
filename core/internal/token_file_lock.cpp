#include "core/internal/token_file_lock.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "core/datatypes/errors.h"
#include "platform/rtl/lock_file.h"
#include "platform/rtl/private_file.h"

namespace qz::core_internal {
namespace {

using Clock = std::chrono::steady_clock;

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

// A token file's lock file, open but not yet taken.
struct Opened {
  std::string token_file;
  rtl::LockFile file;
  dev_t device;
  ino_t inode;
};

Opened Open(const std::string& token_file) {
  const std::string path = token_file + ".lock";
  std::optional<rtl::LockFile> file;
  try {
    file.emplace(path);
  } catch (const rtl::FileOpenError& error) {
    // Nothing at the lock's name: the folder refused to make it (read-only, missing), as it
    // would refuse the token file's save, which is what the caller asked for.
    struct stat info {};
    if (error.Error() != 0 && ::lstat(path.c_str(), &info) != 0 && errno == ENOENT) {
      throw rtl::FileOpenError(token_file, error.Error());
    }
    throw;
  }
  struct stat info {};
  if (::fstat(file->Fd(), &info) != 0) throw rtl::FileOpenError(path, errno);
  return {token_file, std::move(*file), info.st_dev, info.st_ino};
}

[[noreturn]] void ThrowTimedOut(const std::string& token_file, std::chrono::milliseconds limit) {
  throw EQZRestError("Timed out after " + std::to_string(limit.count()) +
                     " ms waiting for the lock of the token file \"" + token_file + "\"");
}

// Takes `opened` for this thread by `deadline`: the other threads of the process wait for the
// entry, other processes for the flock. False when it was not free in time. A lock file removed
// from its name while this waited is taken where the name holds now (rtl::LockFile), and the
// entry and `opened` then name that file, which the thread's next take of it opens.
bool Take(Opened& opened, Clock::time_point deadline) {
  HeldLocks& locks = Locks();
  std::unique_lock guard(locks.mutex);
  for (;;) {
    const auto entry = locks.Find(opened.device, opened.inode);
    if (entry == locks.held.end()) break;
    if (entry->owner == std::this_thread::get_id()) {
      ++entry->depth;  // `opened` closes without touching the lock held through the first one
      return true;
    }
    if (deadline == Clock::time_point::max()) {
      locks.released.wait(guard);
    } else if (locks.released.wait_until(guard, deadline) == std::cv_status::timeout &&
               locks.Find(opened.device, opened.inode) != locks.held.end()) {
      return false;
    }
  }
  locks.held.push_back({opened.device, opened.inode, std::this_thread::get_id(), 1, std::nullopt});
  guard.unlock();
  bool taken = false;
  try {
    taken = opened.file.LockUntil(deadline);
  } catch (...) {
    guard.lock();
    locks.held.erase(locks.Find(opened.device, opened.inode));
    locks.released.notify_all();
    throw;
  }
  struct stat held {};
  const bool known = taken && ::fstat(opened.file.Fd(), &held) == 0;
  guard.lock();
  const auto entry = locks.Find(opened.device, opened.inode);
  if (taken) {
    if (known) {
      entry->device = opened.device = held.st_dev;
      entry->inode = opened.inode = held.st_ino;
    }
    entry->lock.emplace(std::move(opened.file));
  } else {
    locks.held.erase(entry);
    locks.released.notify_all();
  }
  return taken;
}

}  // namespace

TokenFileLock::TokenFileLock(std::vector<std::string> token_files,
                             std::chrono::milliseconds limit) {
  const Clock::time_point deadline =
      limit.count() <= 0 ? Clock::time_point::max() : Clock::now() + limit;
  std::vector<Opened> opened;
  for (const std::string& file : token_files) opened.push_back(Open(file));
  // One order for every process and thread, whatever the paths: no two wait for each other.
  std::sort(opened.begin(), opened.end(), [](const Opened& a, const Opened& b) {
    return Identity{a.device, a.inode} < Identity{b.device, b.inode};
  });
  try {
    std::optional<Identity> previous;  // as opened, before Take
    for (Opened& lock : opened) {
      const Identity identity{lock.device, lock.inode};
      if (std::exchange(previous, identity) == identity) continue;  // a second path to it
      if (!Take(lock, deadline)) ThrowTimedOut(lock.token_file, limit);
      taken_.push_back({lock.device, lock.inode});
    }
  } catch (...) {
    Release();
    throw;
  }
}

TokenFileLock::TokenFileLock(const std::string& token_file, std::chrono::milliseconds limit)
    : TokenFileLock(std::vector<std::string>{token_file}, limit) {}

TokenFileLock::~TokenFileLock() { Release(); }

void TokenFileLock::Release() noexcept {
  HeldLocks& locks = Locks();
  const std::lock_guard guard(locks.mutex);
  for (auto identity = taken_.rbegin(); identity != taken_.rend(); ++identity) {
    const auto entry = locks.Find(identity->device, identity->inode);
    if (--entry->depth > 0) continue;
    locks.held.erase(entry);  // closes the lock file, which lets the lock go
  }
  taken_.clear();
  locks.released.notify_all();
}

}  // namespace qz::core_internal
