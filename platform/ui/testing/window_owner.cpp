#include "platform/ui/testing/window_owner.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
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

class ShownModality::Watch : public QObject {
 public:
  explicit Watch(QWidget* widget) : widget_(widget) {
    if (widget_) widget_->installEventFilter(this);
  }
  ~Watch() override {
    if (widget_) widget_->removeEventFilter(this);
  }
  int shown = 0;
  int modeless = 0;

 protected:
  // Seen before the widget itself sees that it has a new window.
  bool eventFilter(QObject* watched, QEvent* event) override {
    QWindow* window = widget_ ? widget_->windowHandle() : nullptr;
    if (watched == widget_ && event->type() == QEvent::WinIdChange && window != nullptr) {
      QObject::connect(window, &QWindow::visibleChanged, this, [this, window](bool visible) {
        if (!visible) return;
        ++shown;
        if (window->modality() != Qt::ApplicationModal) ++modeless;
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> widget_;
};

ShownModality::ShownModality(Form& form)
    : watch_(std::make_unique<Watch>(ui_internal::HandleOf(form).widget)) {}
ShownModality::~ShownModality() = default;
int ShownModality::Shown() const { return watch_->shown; }
int ShownModality::ShownModeless() const { return watch_->modeless; }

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
