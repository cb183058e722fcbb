// The time the event loops' timers run on: the system's steady clock, or while a
// ManualSteadyClock exists, that clock's own time, which moves only when its holder advances it.
// Tests of timed behaviour (a listener's time limits) run with it without waiting.
#pragma once

#include <chrono>

#include "platform/qz_export.h"

namespace qz::rtl {

// The steady clock's time, or the manual clock's while one exists.
QZ_EXPORT std::chrono::steady_clock::time_point SteadyNow();

class QZ_EXPORT ManualSteadyClock {
 public:
  // Takes over SteadyNow, starting at the steady clock's present time; the clock it replaces
  // comes back when this one is freed. Made and freed while no other thread reads the clock.
  ManualSteadyClock();
  ~ManualSteadyClock();
  ManualSteadyClock(const ManualSteadyClock&) = delete;
  ManualSteadyClock& operator=(const ManualSteadyClock&) = delete;

  // Any thread may move the time on while other threads read it.
  void Advance(std::chrono::milliseconds step);

 private:
  bool replaced_active_;
  std::chrono::steady_clock::duration replaced_time_;
};

}  // namespace qz::rtl
