/*
 * Hands calls from worker threads to one main thread through a process-wide queue under a mutex.
 * Synchronize queues a pointer to a record on its own stack, wakes the main thread by eventfd or
 * hook, and sleeps until the record is done. RunPending takes records out, runs them unlocked and
 * marks them done. MainLoop opens the queue and, when destroyed, fails whatever still waits.
 */
#include "platform/rtl/synchronize.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace qz::rtl {
namespace {

constexpr char kNoMainLoop[] = "Synchronize: no main loop is running";

// Lives on the stack of the waiting Synchronize: once `done` is set and the mutex released, the
// pointer may dangle.
struct Call {
  const std::function<void()>* task;
  std::exception_ptr error;
  bool done = false;
};

// Never destroyed: a worker may still post while static objects go away.
struct Queue {
  std::mutex mutex;
  std::condition_variable finished;
  std::deque<Call*> waiting;
  bool running = false;  // a MainLoop exists
  std::thread::id main_thread;
  int wake_fd = -1;
  std::function<void()> wake;
};

Queue& TheQueue() {
  static Queue* queue = new Queue();
  return *queue;
}

// The first read resets the counter and the next fails with EAGAIN, which ends the loop; a
// blocking descriptor would hang here.
void DrainWakeFd(int fd) {
  std::uint64_t count = 0;
  while (::read(fd, &count, sizeof count) > 0) {
  }
}

}  // namespace

SynchronizeError::~SynchronizeError() = default;

void Synchronize(const std::function<void()>& task) {
  Queue& q = TheQueue();
  Call call{&task, {}, false};
  std::function<void()> wake;
  bool on_main_thread = false;
  {
    // One lock covers the check and the queueing, so a MainLoop cannot end in between and leave
    // the call waiting for good.
    std::lock_guard lock(q.mutex);
    if (!q.running) throw SynchronizeError(kNoMainLoop);
    on_main_thread = q.main_thread == std::this_thread::get_id();
    if (!on_main_thread) {
      q.waiting.push_back(&call);
      if (q.wake_fd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(q.wake_fd, &one, sizeof one);
      }
      // Copied under the lock but called after it, so the hook may take the queue's mutex itself.
      wake = q.wake;
    }
  }
  // Queued, this call would wait for the very thread it blocks.
  if (on_main_thread) {
    task();
    return;
  }
  if (wake) wake();
  std::unique_lock lock(q.mutex);
  q.finished.wait(lock, [&] { return call.done; });
  if (call.error) std::rethrow_exception(call.error);
}

MainLoop::MainLoop(std::function<void()> wake) {
  Queue& q = TheQueue();
  std::lock_guard lock(q.mutex);
  if (q.running) throw SynchronizeError("Synchronize: a main loop runs already");
  if (!wake) {
    wake_fd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wake_fd_ < 0) throw std::system_error(errno, std::generic_category(), "eventfd");
    watch_ = EventLoop::Current().WatchReadable(wake_fd_, [fd = wake_fd_] {
      // Drained before running: a call queued after the drain makes the descriptor readable again,
      // so no wake-up is lost.
      DrainWakeFd(fd);
      RunPending();
    });
  }
  q.running = true;
  q.main_thread = std::this_thread::get_id();
  q.wake_fd = wake_fd_;
  q.wake = std::move(wake);
}

MainLoop::~MainLoop() {
  Queue& q = TheQueue();
  {
    std::lock_guard lock(q.mutex);
    for (Call* call : q.waiting) {
      call->error = std::make_exception_ptr(SynchronizeError(kNoMainLoop));
      call->done = true;
    }
    q.waiting.clear();
    q.running = false;
    q.main_thread = {};
    q.wake_fd = -1;
    q.wake = nullptr;
  }
  q.finished.notify_all();
  if (wake_fd_ >= 0) {
    EventLoop::Current().Cancel(watch_);
    ::close(wake_fd_);
  }
}

int MainLoop::RunPending() {
  Queue& q = TheQueue();
  int ran = 0;
  std::unique_lock lock(q.mutex);
  if (!q.running || q.main_thread != std::this_thread::get_id()) return 0;
  while (!q.waiting.empty()) {
    Call* call = q.waiting.front();
    q.waiting.pop_front();
    // Unlocked so that workers can queue more calls meanwhile and the task may call Synchronize
    // itself.
    lock.unlock();
    std::exception_ptr error;
    try {
      (*call->task)();
    } catch (...) {
      error = std::current_exception();
    }
    lock.lock();
    call->error = error;
    call->done = true;
    ++ran;
    q.finished.notify_all();
  }
  return ran;
}

}  // namespace qz::rtl
