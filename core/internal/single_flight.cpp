#include "core/internal/single_flight.h"

namespace qz::core_internal {

void SingleFlight::Run(const std::function<void()>& work) {
  std::unique_lock lock(mutex_);
  if (running_ && runner_ == std::this_thread::get_id()) {
    lock.unlock();
    work();
    return;
  }
  if (running_) {
    const std::uint64_t awaited = runs_ended_;
    ended_.wait(lock, [&] { return runs_ended_ != awaited; });
    if (last_error_) std::rethrow_exception(last_error_);
    return;
  }
  running_ = true;
  runner_ = std::this_thread::get_id();
  lock.unlock();
  std::exception_ptr error;
  try {
    work();
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  running_ = false;
  ++runs_ended_;
  last_error_ = error;
  lock.unlock();
  ended_.notify_all();
  if (error) std::rethrow_exception(error);
}

}  // namespace qz::core_internal
