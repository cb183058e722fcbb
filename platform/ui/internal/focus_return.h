// Giving the focus back when a modal form closes: the window that was active when the form went
// modal, and the control that had the focus in it, take it again, as the platform does. A window
// manager left alone may activate another window of the program (the main one), where the next
// key would act on something the user did not mean.
#pragma once

#include <QPointer>
#include <QWidget>

namespace qz::ui::ui_internal {

class FocusReturn {
 public:
  // Remembers the active window and its focused widget, if any.
  FocusReturn();
  // Activates the remembered window again and focuses its widget, unless either is gone or
  // hidden, or `closing` (the modal form's own window) was the one remembered; and once more
  // when the events queued now were handled.
  void Restore(const QWidget* closing) const;

 private:
  QPointer<QWidget> window_;
  QPointer<QWidget> focus_;
};

}  // namespace qz::ui::ui_internal
