// Following a form from outside it: any number of subscribers hear when the form moves, changes
// size, closes or is destroyed. A subscription ends when its holder frees or resets it, or when
// the form is destroyed; after that the form is forgotten, so no holder keeps a dead pointer.
#pragma once

#include <functional>
#include <memory>

#include "platform/qz_export.h"
#include "platform/ui/form.h"

namespace qz::ui {

namespace ui_internal {
// One subscriber's entry: the form (null once the subscription ended) and its handler.
struct FormSubscriber {
  Form* form = nullptr;
  std::function<void(Form& form, FormChange change)> on_change;
};
}  // namespace ui_internal

// Heard after the form has changed: fcMoved and fcResized after a new position or size (both
// when both changed), fcClosed when a close went through (not when it was refused), and
// fcDestroyed once, as the form's destruction begins, as the last thing heard. The handler may
// end this or any other subscription, and may free the form.
using FormChangeEvent = std::function<void(Form& form, FormChange change)>;

class QZ_EXPORT FormSubscription {
 public:
  FormSubscription() = default;
  FormSubscription(Form& form, FormChangeEvent on_change);
  ~FormSubscription();
  FormSubscription(FormSubscription&& other) noexcept;
  FormSubscription& operator=(FormSubscription&& other) noexcept;
  FormSubscription(const FormSubscription&) = delete;
  FormSubscription& operator=(const FormSubscription&) = delete;

  // The form followed; null after Reset or once the form was destroyed.
  Form* Observed() const { return subscriber_ ? subscriber_->form : nullptr; }
  // Ends the subscription: the handler is not called again.
  void Reset();

 private:
  std::shared_ptr<ui_internal::FormSubscriber> subscriber_;
};

}  // namespace qz::ui
