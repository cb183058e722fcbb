// The native side of a control: its Qt widget, and the template that forwards a Qt widget's
// events to the control's handlers (catching everything, as no exception may cross Qt).
#pragma once

#include <QAbstractScrollArea>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <type_traits>
#include <utility>

#include "platform/ui/control.h"
#include "platform/ui/internal/scroll_bar_style.h"
#include "platform/ui/paint_subscriptions.h"

namespace qz::ui::ui_internal {

struct ControlHandle {
  QPointer<QWidget> widget;
  bool own_drawn = false;
  bool click_pending = false;  // left press on an own-drawn control, waiting for the release
  bool mouse_inside = false;
  PaintSubscriptions painting;
};

Control* ControlOfWidget(QWidget* widget);
void SetControlOfWidget(QWidget* widget, Control* control);
// The virtual key of a key event (0 for none), and the Qt key a keyboard sends for a virtual key
// (Qt::Key_unknown for none).
std::uint16_t VirtualKey(const QKeyEvent* event);
QZ_EXPORT Qt::Key QtKey(std::uint16_t key);
ShiftState ShiftOf(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons = Qt::NoButton);
// True when the key event being handled reached `widget` by propagation from a child.
bool IsPropagated(const QWidget* widget);

// Event forwarding shared by all bridged widgets; each returns true when the event is done.
void PaintOwnDrawn(Control& control, QWidget& widget);
// Runs the erase-background or the paint subscribers of a native widget's control over it.
void PaintSubscribers(Control& control, QWidget& widget, bool erase);
bool ForwardMousePress(Control& control, ControlHandle& handle, QMouseEvent* event);
bool ForwardMouseRelease(Control& control, ControlHandle& handle, QMouseEvent* event);
bool ForwardMouseDoubleClick(Control& control, ControlHandle& handle, QMouseEvent* event);
void ForwardMouseMove(Control& control, QMouseEvent* event);
void ForwardEnter(Control& control, ControlHandle& handle);
void ForwardLeave(Control& control, ControlHandle& handle);
bool ForwardKeyPress(Control& control, QKeyEvent* event);
bool ForwardKeyRelease(Control& control, QKeyEvent* event);
void ForwardFocus(Control& control, bool focused);

ControlHandle& HandleOf(Control& control);

// The link from a bridged widget back to its control; cleared before the control goes.
struct BridgeLink {
  Control* control_ = nullptr;
};

// Stops a widget from forwarding events to its control.
void DetachWidget(QWidget* widget);
// Detaches every widget from its control, at the end of the layer.
void DetachAllWidgets();

template <class Base>
class Bridged : public Base, public BridgeLink {
 public:
  template <class... Args>
  explicit Bridged(Control* control, Args&&... args) : Base(std::forward<Args>(args)...) {
    control_ = control;
    SetControlOfWidget(this, control);
    if constexpr (std::is_base_of_v<QAbstractScrollArea, Base>) ApplyScrollBarStyle(*this);
  }
  Control* control() const { return control_; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    constexpr bool kDrawsOnItself = !std::is_base_of_v<QAbstractScrollArea, Base>;
    if (control_ && HandleOf(*control_).own_drawn) {
      PaintOwnDrawn(*control_, *this);
      return;
    }
    if (kDrawsOnItself && control_) PaintSubscribers(*control_, *this, true);
    Base::paintEvent(event);
    if (kDrawsOnItself && control_) PaintSubscribers(*control_, *this, false);
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (control_ && ForwardMousePress(*control_, HandleOf(*control_), event)) return;
    Base::mousePressEvent(event);
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    QPointer<QWidget> self(this);
    bool own = control_ && HandleOf(*control_).own_drawn;
    if (!own) Base::mouseReleaseEvent(event);
    if (self && control_) ForwardMouseRelease(*control_, HandleOf(*control_), event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (control_ && ForwardMouseDoubleClick(*control_, HandleOf(*control_), event)) return;
    Base::mouseDoubleClickEvent(event);
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    if (control_) ForwardMouseMove(*control_, event);
    Base::mouseMoveEvent(event);
  }
  void enterEvent(QEnterEvent* event) override {
    if (control_) ForwardEnter(*control_, HandleOf(*control_));
    Base::enterEvent(event);
  }
  void leaveEvent(QEvent* event) override {
    if (control_) ForwardLeave(*control_, HandleOf(*control_));
    Base::leaveEvent(event);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (IsPropagated(this) || !control_) {
      event->ignore();
      return;
    }
    if (ForwardKeyPress(*control_, event)) return;
    if (HandleOf(*control_).own_drawn)
      event->ignore();
    else
      Base::keyPressEvent(event);
  }
  void keyReleaseEvent(QKeyEvent* event) override {
    if (IsPropagated(this) || !control_) {
      event->ignore();
      return;
    }
    if (ForwardKeyRelease(*control_, event)) return;
    if (HandleOf(*control_).own_drawn)
      event->ignore();
    else
      Base::keyReleaseEvent(event);
  }
  // A control that wants tabs gets Tab and Shift+Tab as keys instead of a focus move.
  bool focusNextPrevChild(bool next) override {
    if (control_ && (control_->Style() & csWantTabs)) return false;
    return Base::focusNextPrevChild(next);
  }
  void focusInEvent(QFocusEvent* event) override {
    Base::focusInEvent(event);
    if (control_) ForwardFocus(*control_, true);
  }
  void focusOutEvent(QFocusEvent* event) override {
    Base::focusOutEvent(event);
    if (control_) ForwardFocus(*control_, false);
  }
};

}  // namespace qz::ui::ui_internal
