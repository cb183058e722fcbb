// The platform's thread synchronisation: a worker thread hands a call to the main thread and
// waits until it has run there. The main thread is the one that holds the MainLoop: its
// rtl::EventLoop runs the waiting calls, or the loop that the MainLoop's wake hook wakes (the UI
// layer's) runs them with RunPending.
#pragma once

#include <functional>

#include "platform/qz_export.h"
#include "platform/rtl/event_loop.h"
#include "platform/rtl/exceptions.h"

namespace qz::rtl {

// A call that no main loop runs: "Synchronize: no main loop is running" (none when the call was
// made, or the main loop ended before running it); or a second main loop: "Synchronize: a main
// loop runs already".
class QZ_EXPORT SynchronizeError : public Exception {
 public:
  using Exception::Exception;
  ~SynchronizeError() override;
};

// Runs `task` on the main thread and returns once it has run; an exception of `task` is
// rethrown here. On the main thread itself `task` runs at once. Throws SynchronizeError when no
// main loop runs. The main thread must keep its loop turning: a main thread that waits for the
// caller (joins it) while the call waits never runs it.
QZ_EXPORT void Synchronize(const std::function<void()>& task);

// Makes the calling thread the main thread while the object lives; one at a time. Without a wake
// hook the thread's rtl::EventLoop runs the calls; with one, the loop that the hook wakes does.
class QZ_EXPORT MainLoop {
 public:
  // `wake`, when set, is called on the posting thread after each call is queued; the loop it
  // wakes runs RunPending on this thread. Throws SynchronizeError when another main loop exists.
  explicit MainLoop(std::function<void()> wake = {});
  // Calls that are still waiting fail with SynchronizeError.
  ~MainLoop();
  MainLoop(const MainLoop&) = delete;
  MainLoop& operator=(const MainLoop&) = delete;

  // Runs the calls that wait, when called on the main thread; returns how many ran.
  static int RunPending();

 private:
  int wake_fd_ = -1;  // without a wake hook: readable while calls wait, watched by the rtl loop
  EventLoop::WatchId watch_ = 0;
};

}  // namespace qz::rtl
