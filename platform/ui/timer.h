// A timer component: fires OnTimer every Interval milliseconds on the event loop while Enabled.
// Under a ManualClock it fires when that clock is advanced past its due time.
#pragma once

#include <memory>

#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/types.h"

namespace qz::ui {

namespace ui_internal {
// Stops every timer at the end of the layer: a timer object may outlive the application object.
void StopAllTimers();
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

 private:
  friend class ManualClock;
  friend void ui_internal::StopAllTimers();
  void Update();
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
