// SingleFlight: one run of a piece of work at a time, shared by every thread that asks for it
// meanwhile. A thread that arrives while the work runs waits for that run and takes its outcome
// instead of starting another (the token refresh of a service state).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace qz::core_internal {

class SingleFlight {
 public:
  // Runs `work` on this thread unless a run is under way; then waits for that run to end and
  // returns, or rethrows the exception it ended with. Asked again from inside the work (a token
  // notification that sends a request), it runs the inner work at once.
  void Run(const std::function<void()>& work);

 private:
  std::mutex mutex_;
  std::condition_variable ended_;
  bool running_ = false;
  std::thread::id runner_;  // the thread of the run under way
  std::uint64_t runs_ended_ = 0;
  std::exception_ptr last_error_;  // of the run that ended last
};

}  // namespace qz::core_internal
