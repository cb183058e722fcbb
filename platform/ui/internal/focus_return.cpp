#include "platform/ui/internal/focus_return.h"

#include <QApplication>
#include <QTimer>

namespace qz::ui::ui_internal {
namespace {

void Activate(QWidget& window, QWidget* focus) {
  window.activateWindow();
  if (focus != nullptr && focus->isVisible() && focus->isEnabled())
    focus->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace

FocusReturn::FocusReturn()
    : window_(QApplication::activeWindow()), focus_(QApplication::focusWidget()) {
  if (focus_ != nullptr && focus_->window() != window_) focus_ = nullptr;
}

void FocusReturn::Restore(const QWidget* closing) const {
  QWidget* window = window_.data();
  if (window == nullptr || window == closing || !window->isVisible()) return;
  Activate(*window, focus_.data());
  // Once more after the window manager has dealt with the closed window: it may hand the focus
  // to another of the program's windows after the request above. Not once another form went modal
  // meanwhile.
  QTimer::singleShot(
      0, window,
      [window, focus = focus_, modal = QPointer<QWidget>(QApplication::activeModalWidget())] {
        if (window->isVisible() && QApplication::activeModalWidget() == modal.data())
          Activate(*window, focus.data());
      });
}

}  // namespace qz::ui::ui_internal
