#include "search/internal/pause_gate.h"

namespace qz::search_internal {

void PauseGate::SetPaused(bool paused) {
  {
    std::lock_guard lock(mutex_);
    if (paused_ == paused) return;
    paused_ = paused;
  }
  changed_.notify_all();
}

bool PauseGate::Paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

void PauseGate::Wait(const std::function<bool()>& cancelled) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return !paused_ || cancelled(); });
}

void PauseGate::Wake() {
  { std::lock_guard lock(mutex_); }  // a waiter is either before its check or inside wait()
  changed_.notify_all();
}

}  // namespace qz::search_internal
