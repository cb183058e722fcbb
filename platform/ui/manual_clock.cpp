#include "platform/ui/manual_clock.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/ui/timer.h"

namespace qz::ui {
namespace {

ManualClock* g_active = nullptr;

}  // namespace

ManualClock::ManualClock(std::uint32_t start_ms) : now_(start_ms), previous_(g_active) {
  g_active = this;
  Timer::RestartAll();
}

ManualClock::~ManualClock() {
  g_active = previous_;
  Timer::RestartAll();
}

ManualClock* ManualClock::Active() { return g_active; }

void ManualClock::Schedule(Timer* timer, unsigned interval) {
  due_[timer] = {now_ + interval, sequence_++};
}

void ManualClock::Unschedule(Timer* timer) { due_.erase(timer); }

void ManualClock::Advance(std::uint32_t ms) {
  const std::uint64_t target = now_ + ms;
  for (;;) {
    auto next = due_.end();
    for (auto it = due_.begin(); it != due_.end(); ++it) {
      if (it->second.first > target) continue;
      if (next == due_.end() || it->second < next->second) next = it;
    }
    if (next == due_.end()) break;
    Timer* timer = next->first;
    // A timer overdue after a Sleep fires once, now, as a late timer message does.
    now_ = std::max(now_, next->second.first);
    Unschedule(timer);
    timer->Due();  // waits its next part, or fires: may stop, restart or free any timer
  }
  // A timer that slept meanwhile may have moved the clock past the target already.
  now_ = std::max(now_, target);
}

void Sleep(unsigned ms) {
  if (ManualClock* clock = ManualClock::Active()) {
    clock->now_ += ms;
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace qz::ui
