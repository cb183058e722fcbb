/*
 * Keeps a process-wide flag and time that SteadyNow consults before the system's clock. Each
 * manual clock saves both when made and puts them back when freed, so nested clocks must be freed
 * in reverse order.
 */
#include "platform/rtl/manual_steady_clock.h"

#include <atomic>

namespace qz::rtl {
namespace {

using Clock = std::chrono::steady_clock;

std::atomic<bool> manual_active{false};
std::atomic<Clock::rep> manual_time{0};  // since the clock's epoch

}  // namespace

Clock::time_point SteadyNow() {
  if (!manual_active.load(std::memory_order_acquire)) return Clock::now();
  return Clock::time_point(Clock::duration(manual_time.load(std::memory_order_relaxed)));
}

ManualSteadyClock::ManualSteadyClock()
    : replaced_active_(manual_active.load(std::memory_order_acquire)),
      replaced_time_(manual_time.load(std::memory_order_relaxed)) {
  // Stored before the flag: the release store below pairs with SteadyNow's acquire load, so a
  // reader that sees the flag also sees this starting time.
  manual_time.store(SteadyNow().time_since_epoch().count(), std::memory_order_relaxed);
  manual_active.store(true, std::memory_order_release);
}

ManualSteadyClock::~ManualSteadyClock() {
  manual_time.store(replaced_time_.count(), std::memory_order_relaxed);
  manual_active.store(replaced_active_, std::memory_order_release);
}

void ManualSteadyClock::Advance(std::chrono::milliseconds step) {
  // An atomic add, so steps from several threads at once all count.
  manual_time.fetch_add(std::chrono::duration_cast<Clock::duration>(step).count(),
                        std::memory_order_relaxed);
}

}  // namespace qz::rtl
