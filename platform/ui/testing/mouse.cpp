#include "platform/ui/testing/mouse.h"

#include <qtestspontaneevent.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include "platform/ui/internal/control_handle.h"

namespace qz::ui::testing {
namespace {

Qt::MouseButton QtButtonOf(MouseButton button) {
  switch (button) {
    case MouseButton::mbRight:
      return Qt::RightButton;
    case MouseButton::mbMiddle:
      return Qt::MiddleButton;
    case MouseButton::mbLeft:
      break;
  }
  return Qt::LeftButton;
}

// The deepest widget at `at` of the control, and the point in its coordinates.
QWidget* WidgetAt(Control& control, Point at, QPoint& local) {
  control.HandleNeeded();
  QWidget* widget = ui_internal::HandleOf(control).widget;
  const QPoint point(at.x, at.y);
  QWidget* child = widget->childAt(point);
  QWidget* target = child != nullptr ? child : widget;
  local = target->mapFrom(widget, point);
  return target;
}

}  // namespace

void ClickAt(Control& control, Point at, MouseButton button) {
  QPoint local;
  QWidget* target = WidgetAt(control, at, local);
  QTest::mouseClick(target, QtButtonOf(button), Qt::NoModifier, local);
}

void DoubleClickAt(Control& control, Point at) {
  QPoint local;
  QWidget* target = WidgetAt(control, at, local);
  // As the window system delivers it: a click, then the second press as a double click.
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, local);
  QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, local);
}

void MoveMouseTo(Control& control, Point at) {
  QPoint local;
  QWidget* target = WidgetAt(control, at, local);
  // Sent as the window system sends it (QTest would only move the cursor).
  QMouseEvent move(QEvent::MouseMove, local, target->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(target, &move);
}

bool TurnWheelAt(Control& control, Point at, int wheel_delta) {
  QPoint local;
  QWidget* target = WidgetAt(control, at, local);
  QWheelEvent wheel(local, target->mapToGlobal(local), QPoint(), QPoint(0, wheel_delta),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  // Marked as the window system's, as QTest marks its clicks: Qt passes only such a turn on to
  // the parent widgets when the widget ignores it.
  QSpontaneKeyEvent::setSpontaneous(&wheel);
  QApplication::instance()->notify(target, &wheel);
  return wheel.isAccepted();
}

}  // namespace qz::ui::testing
