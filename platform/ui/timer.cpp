#include "platform/ui/timer.h"

#include <QTimer>
#include <algorithm>
#include <climits>
#include <set>

#include "platform/ui/application.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/layer_end.h"
#include "platform/ui/manual_clock.h"

namespace qz::ui {
namespace {

// The longest wait a Qt timer takes; a longer interval is waited for in parts of this.
constexpr unsigned kQtLongestWait = INT_MAX;
unsigned g_longest_wait = kQtLongestWait;

// Never freed: a timer may go after every static of the process, and still leaves this list.
std::set<Timer*>& LiveTimers() {
  static std::set<Timer*>& timers = *new std::set<Timer*>;
  return timers;
}

}  // namespace

struct Timer::Impl {
  QTimer timer;
  // What is left of the interval after the part being waited for.
  unsigned rest = 0;
};

namespace ui_internal {
void StopAllTimers() {
  for (Timer* timer : LiveTimers()) timer->impl_->timer.stop();
}

void SetLongestTimerWait(unsigned milliseconds) {
  g_longest_wait = milliseconds == 0 ? kQtLongestWait : milliseconds;
}
}  // namespace ui_internal

QZ_UI_DEFINE_COMPONENT_CLASS(Timer, Component)

Timer::Timer(Component* owner) : Component(owner) {
  Application::Initialize();
  impl_ = std::make_unique<Impl>();
  QObject::connect(&impl_->timer, &QTimer::timeout, [this] { Due(); });
  LiveTimers().insert(this);
}

Timer::~Timer() {
  Destroying();
  LiveTimers().erase(this);
  if (ManualClock* clock = ManualClock::Active()) clock->Unschedule(this);
  impl_->timer.stop();
}

void Timer::Due() {
  if (WaitRest()) return;
  if (interval_ > g_longest_wait) {
    Update();  // the next interval, from its first part
  } else if (ManualClock* clock = ManualClock::Active()) {
    clock->Schedule(this, interval_);  // a Qt timer repeats by itself
  }
  Fire();  // may stop, restart or free any timer, this one included
}

void Timer::Fire() {
  ui_internal::Guarded([this] {
    if (on_timer_) {
      NotifyEvent handler = on_timer_;
      handler(this);
    }
  });
}

bool Timer::WaitRest() {
  if (impl_->rest == 0) return false;
  const unsigned part = std::min(impl_->rest, g_longest_wait);
  impl_->rest -= part;
  if (ManualClock* clock = ManualClock::Active()) {
    clock->Schedule(this, part);
  } else {
    impl_->timer.start(static_cast<int>(part));
  }
  return true;
}

bool Timer::Scheduled() const {
  if (ManualClock* clock = ManualClock::Active()) {
    return std::any_of(clock->due_.begin(), clock->due_.end(),
                       [this](const auto& due) { return due.first == this; });
  }
  return impl_->timer.timerId() > 0;
}

void Timer::RestartAll() {
  for (Timer* timer : LiveTimers()) timer->Update();
}

void Timer::SetInterval(unsigned milliseconds) {
  if (milliseconds == interval_) return;
  interval_ = milliseconds;
  Update();
}

void Timer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void Timer::SetOnTimer(NotifyEvent handler) {
  on_timer_ = std::move(handler);
  Update();
}

void Timer::Update() {
  impl_->timer.stop();
  impl_->rest = 0;
  ManualClock* clock = ManualClock::Active();
  if (clock != nullptr) clock->Unschedule(this);
  if (enabled_ && interval_ > 0 && on_timer_ && !IsDesigning() && !ui_internal::LayerEnded()) {
    impl_->rest = interval_;
    WaitRest();
  }
}

}  // namespace qz::ui
