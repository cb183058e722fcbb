// The focus mark of a control that shows no caret or focus of its own (a scroll box, a read-only
// memo): the platform's dotted rectangle just inside the control, over what it holds, shown while
// the control has the keyboard focus.
#pragma once

class QPainter;
class QRect;
class QWidget;

namespace qz::ui::ui_internal {

// Marks the focus of `widget` from now on; the mark is a child of the widget and goes with it.
// `shown`, when given, decides at each focus whether the mark shows (a memo marks its focus only
// while it is read-only).
void AddFocusFrame(QWidget& widget, bool (*shown)(const QWidget&) = nullptr);

// Paints the platform's dotted focus rectangle `inset` pixels inside `rect`.
void PaintFocusRect(QPainter& painter, const QRect& rect, int inset);

}  // namespace qz::ui::ui_internal
