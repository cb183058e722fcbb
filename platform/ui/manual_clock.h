// Time as the user interface sees it: TickCount, Sleep and every Timer. Normally that is the
// system's steady clock and Qt's timers; while a ManualClock exists, it is the clock's own time,
// which moves only when Advance or Sleep is called, so timed behaviour runs without waiting.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "platform/qz_export.h"

namespace qz::ui {

class Timer;

// Suspends the calling thread for `ms` milliseconds; under a ManualClock it moves that clock on
// instead, firing no timers (a sleeping thread handles no events).
QZ_EXPORT void Sleep(unsigned ms);

class QZ_EXPORT ManualClock {
 public:
  // Takes over TickCount, Sleep and all timers (those already running restart on this clock);
  // the clock it replaces comes back when this one is freed.
  explicit ManualClock(std::uint32_t start_ms = 0);
  ~ManualClock();
  ManualClock(const ManualClock&) = delete;
  ManualClock& operator=(const ManualClock&) = delete;

  std::uint32_t Now() const { return static_cast<std::uint32_t>(now_); }
  // Moves time on by `ms`, firing every timer that falls due on the way, in order of due time
  // (a timer due again within the span fires again).
  void Advance(std::uint32_t ms);

  // The clock in charge, or null.
  static ManualClock* Active();

 private:
  friend class Timer;
  friend void Sleep(unsigned ms);
  void Schedule(Timer* timer, unsigned interval);
  void Unschedule(Timer* timer);

  std::uint64_t now_;
  std::uint64_t sequence_ = 0;
  // Due time and start order of each running timer.
  std::map<Timer*, std::pair<std::uint64_t, std::uint64_t>> due_;
  ManualClock* previous_;
};

}  // namespace qz::ui
