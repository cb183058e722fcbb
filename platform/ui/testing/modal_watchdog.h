// A deadline for a modal form that waits on outside work (a browser thread, a socket): when the
// work has not ended the form in time, the watchdog ends it with mrAbort, so a broken test fails
// instead of hanging.
#pragma once

#include "platform/ui/form.h"
#include "platform/ui/timer.h"

namespace qz::ui::testing {

class ModalWatchdog {
 public:
  static constexpr unsigned kDefaultMs = 20000;
  ModalWatchdog() : timer_(nullptr) { timer_.SetEnabled(false); }
  // Starts the deadline for `form` (restarting any earlier one).
  void Watch(Form& form, unsigned milliseconds = kDefaultMs);
  // True when the deadline passed and the watchdog ended a form.
  bool Fired() const { return fired_; }

 private:
  Timer timer_;
  bool fired_ = false;
};

}  // namespace qz::ui::testing
