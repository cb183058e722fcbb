#include "install/dll/internal/early_sync.h"

#include <unistd.h>

#include <system_error>

namespace qz::setup_internal {
namespace {

// What makes a sync due: as many files, or as many bytes, as a sync takes a while to write.
constexpr std::size_t kFilesPerSync = 4096;
constexpr std::uint64_t kBytesPerSync = std::uint64_t{64} << 20;

}  // namespace

EarlySync::EarlySync(int fd) : fd_(fd) {}

EarlySync::~EarlySync() {
  if (!thread_.joinable()) return;
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void EarlySync::Wrote(std::uint64_t bytes) {
  ++files_;
  bytes_ += bytes;
  if (files_ < kFilesPerSync && bytes_ < kBytesPerSync) return;
  files_ = 0;
  bytes_ = 0;
  if (fd_ < 0) return;
  if (!thread_.joinable()) {
    try {
      thread_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
      fd_ = -1;  // no thread to spare: the writer's own sync does all the work
      return;
    }
  }
  {
    const std::lock_guard lock(mutex_);
    due_ = true;
  }
  wake_.notify_one();
}

void EarlySync::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || due_; });
    if (stop_) return;
    due_ = false;
    lock.unlock();
    // A failure shows in the final sync, which the writer checks.
    static_cast<void>(::syncfs(fd_));
    lock.lock();
  }
}

}  // namespace qz::setup_internal
