// The widget of an own-drawn container or list that takes wheel turns: a turn goes to the
// control's DoMouseWheel first and reaches the parent widget only when the control took none.
#pragma once

#include <QWheelEvent>
#include <QWidget>

#include "platform/ui/control.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"

namespace qz::ui::ui_internal {

class WheelWidget : public Bridged<QWidget> {
 public:
  using Bridged::Bridged;

 protected:
  void wheelEvent(QWheelEvent* event) override {
    bool handled = false;
    if (Control* target = control()) {
      const QPoint at = event->globalPosition().toPoint();
      Guarded([&] {
        handled = target->DoMouseWheel(ShiftOf(event->modifiers(), event->buttons()),
                                       event->angleDelta().y(), Point{at.x(), at.y()});
      });
    }
    event->setAccepted(handled);
  }
};

}  // namespace qz::ui::ui_internal
