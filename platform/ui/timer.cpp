#include "platform/ui/timer.h"

#include <QTimer>

#include "platform/ui/application.h"
#include "platform/ui/internal/guarded.h"

namespace qz::ui {

struct Timer::Impl {
  QTimer timer;
};

QZ_UI_DEFINE_COMPONENT_CLASS(Timer, Component)

Timer::Timer(Component* owner) : Component(owner) {
  Application::Initialize();
  impl_ = std::make_unique<Impl>();
  QObject::connect(&impl_->timer, &QTimer::timeout, [this] {
    ui_internal::Guarded([this] {
      if (on_timer_) {
        NotifyEvent handler = on_timer_;
        handler(this);
      }
    });
  });
}

Timer::~Timer() {
  Destroying();
  impl_->timer.stop();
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
  if (enabled_ && interval_ > 0 && on_timer_ && !IsDesigning()) {
    impl_->timer.start(static_cast<int>(interval_));
  }
}

}  // namespace qz::ui
