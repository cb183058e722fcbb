// The pause of a file search: a gate that a search waits at while it is closed. Closing or opening
// it twice is harmless, it may be opened from any thread, and a cancel wakes every waiter.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

namespace qz::search_internal {

class PauseGate {
 public:
  // Closes (true) or opens (false) the gate; a repeat of the current state does nothing.
  void SetPaused(bool paused);
  bool Paused() const;
  // Returns at once when the gate is open; otherwise waits until it opens or `cancelled` holds.
  // `cancelled` is checked again after every Wake.
  void Wait(const std::function<bool()>& cancelled);
  // Makes waiters check `cancelled` again.
  void Wake();

 private:
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool paused_ = false;
};

}  // namespace qz::search_internal
