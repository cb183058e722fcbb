// The calling thread's queue of handle and timer events: what the message queue of a window
// thread is to the platform. A modal wait (a sign-in window) pumps it; a socket listener registers
// its handles here, so requests are served on the thread that waits, one callback at a time.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "platform/qz_export.h"

namespace qz::rtl {

class QZ_EXPORT EventLoop {
 public:
  using Callback = std::function<void()>;
  using WatchId = std::uint64_t;

  // The loop of the calling thread (one per thread, created on first use).
  static EventLoop& Current();

  EventLoop() = default;
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // Calls `on_readable` whenever `fd` has data (or a pending connection, or end of file) until
  // the watch is cancelled. The descriptor stays owned by the caller.
  WatchId WatchReadable(int fd, Callback on_readable);
  // Calls `on_due` once, at the first ProcessEvents after `delay` has passed (on SteadyNow's
  // clock, which a test may hold).
  WatchId StartTimer(std::chrono::milliseconds delay, Callback on_due);
  // Cancels a watch or timer; unknown ids (already fired timers) are ignored. Safe inside
  // callbacks.
  void Cancel(WatchId id);

  // Waits at most `max_wait` for a ready handle or a due timer, then runs the callbacks of
  // everything ready. Returns the number of callbacks run. Exceptions of a callback propagate to
  // the caller of ProcessEvents after that callback.
  int ProcessEvents(std::chrono::milliseconds max_wait);

  // True when nothing is watched and no timer is pending.
  bool Empty() const { return entries_.empty(); }

  // Called on this loop's thread after each new watch or timer, so that another event loop on
  // the thread (the user interface's) can start serving this one. Empty to remove.
  void SetOnWatchAdded(Callback on_added) { on_added_ = std::move(on_added); }

 private:
  using Clock = std::chrono::steady_clock;
  struct Entry {
    int fd = -1;  // -1 for a timer
    Clock::time_point due{};
    Callback callback;
  };

  WatchId Add(Entry entry);

  std::map<WatchId, Entry> entries_;
  WatchId next_id_ = 0;
  Callback on_added_;
};

}  // namespace qz::rtl
