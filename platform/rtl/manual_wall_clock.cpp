/*
 * Holds the pinned time and its flag in process-wide atomics. A clock made while another is active
 * remembers that one's time, so nested clocks must be freed in reverse order.
 */
#include "platform/rtl/manual_wall_clock.h"

#include <atomic>

namespace qz::rtl {
namespace {

std::atomic<bool> manual_active{false};
std::atomic<double> manual_time{0.0};

}  // namespace

ManualWallClock::ManualWallClock(double local_now) : replaced_(ActiveTime()) {
  Set(local_now);
  manual_active.store(true, std::memory_order_release);
}

ManualWallClock::~ManualWallClock() {
  if (replaced_) {
    // The flag stays set, since the outer clock is still in charge.
    Set(*replaced_);
  } else {
    manual_active.store(false, std::memory_order_release);
  }
}

void ManualWallClock::Set(double local_now) {
  manual_time.store(local_now, std::memory_order_relaxed);
}

std::optional<double> ManualWallClock::ActiveTime() {
  if (!manual_active.load(std::memory_order_acquire)) return std::nullopt;
  return manual_time.load(std::memory_order_relaxed);
}

}  // namespace qz::rtl
