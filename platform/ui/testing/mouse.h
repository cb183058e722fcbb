// Clicking as a user does: presses and releases go to the widget under the pointer (a child over
// the control too) through Qt's event delivery, so that focus moves and the controls' own
// handlers take part as with a real mouse.
#pragma once

#include "platform/ui/control.h"
#include "platform/ui/types.h"

namespace qz::ui::testing {

// The middle of `rect`, where a test points at a cell or a button.
inline Point CenterOf(const Rect& rect) {
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Presses and releases the button at `at` (client coordinates of `control`) on the widget there.
void ClickAt(Control& control, Point at, MouseButton button = MouseButton::mbLeft);
void DoubleClickAt(Control& control, Point at);
// Moves the pointer to `at` over `control`.
void MoveMouseTo(Control& control, Point at);
// Turns the wheel by `wheel_delta` (120 a notch, below 0 towards the user) with the pointer at
// `at` over `control`; the widget there gets it first and passes on what it does not take.
// Whether a widget took it.
bool TurnWheelAt(Control& control, Point at, int wheel_delta);

}  // namespace qz::ui::testing
