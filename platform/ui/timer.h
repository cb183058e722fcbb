// A timer component: fires OnTimer every Interval milliseconds on the event loop while Enabled,
// any interval of the unsigned range included (waited for in parts of the longest wait). Under a
// ManualClock it fires when that clock is advanced past its due time.
#pragma once

#include <memory>

#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/types.h"

namespace qz::ui {

namespace ui_internal {
// Stops every timer at the end of the layer: a timer object may outlive the application object.
void StopAllTimers();
// Sets the longest single wait of every timer (0: Qt's own, INT_MAX ms), which a longer interval
// is waited for in parts of, on a ManualClock as on Qt's timers; a test sets a short one.
QZ_EXPORT void SetLongestTimerWait(unsigned milliseconds);
}  // namespace ui_internal

class QZ_EXPORT Timer : public Component {
  QZ_UI_CLASS(Timer)
  explicit Timer(Component* owner);
  ~Timer() override;

  unsigned Interval() const { return interval_; }
  void SetInterval(unsigned milliseconds);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Setting the handler restarts the timer, as the platform's timer does.
  void SetOnTimer(NotifyEvent handler);
  const NotifyEvent& OnTimer() const { return on_timer_; }
  // Whether a tick is on its way: enabled, with an interval and a handler, on the clock in charge
  // (never at design time or after the layer's end).
  bool Scheduled() const;

 private:
  friend class ManualClock;
  friend void ui_internal::StopAllTimers();
  void Update();
  // A wait on the clock in charge has ended: the next part is waited for, or the timer fires.
  void Due();
  // Waits the next part of a long interval; false when none is left.
  bool WaitRest();
  void Fire();
  // Restarts every running timer on the clock now in charge.
  static void RestartAll();
  struct Impl;
  std::unique_ptr<Impl> impl_;
  unsigned interval_ = 1000;
  bool enabled_ = true;
  NotifyEvent on_timer_;
};

}  // namespace qz::ui
