#include "platform/ui/testing/window_owner.h"

#include <QWidget>
#include <QWindow>

#include "platform/ui/internal/control_handle.h"

namespace qz::ui::testing {
namespace {

QWindow* WindowOf(Form& form) {
  QWidget* widget = ui_internal::HandleOf(form).widget;
  return widget != nullptr ? widget->windowHandle() : nullptr;
}

}  // namespace

bool WindowOwnedBy(Form& form, Form& owner) {
  QWindow* window = WindowOf(form);
  // X tells the window manager a window's owner only for dialogs.
  return window != nullptr && window->type() == Qt::Dialog &&
         window->transientParent() != nullptr && window->transientParent() == WindowOf(owner);
}

bool WindowBlocksApplication(Form& form) {
  QWindow* window = WindowOf(form);
  return window != nullptr && window->isVisible() && window->modality() == Qt::ApplicationModal;
}

void AskToClose(Form& form) {
  // The platform window passes the request on as the window system's own close event.
  if (QWindow* window = WindowOf(form)) window->close();
}

}  // namespace qz::ui::testing
