#include "platform/ui/form_observation.h"

#include <algorithm>
#include <utility>

namespace qz::ui {

FormSubscription::FormSubscription(Form& form, FormChangeEvent on_change)
    : subscriber_(std::make_shared<ui_internal::FormSubscriber>()) {
  subscriber_->form = &form;
  subscriber_->on_change = std::move(on_change);
  auto& list = form.subscribers_;
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& s) { return s.expired(); }),
             list.end());
  list.push_back(subscriber_);
}

FormSubscription::~FormSubscription() { Reset(); }

FormSubscription::FormSubscription(FormSubscription&& other) noexcept
    : subscriber_(std::move(other.subscriber_)) {}

FormSubscription& FormSubscription::operator=(FormSubscription&& other) noexcept {
  if (this != &other) {
    Reset();
    subscriber_ = std::move(other.subscriber_);
  }
  return *this;
}

void FormSubscription::Reset() {
  if (!subscriber_) return;
  if (Form* form = std::exchange(subscriber_->form, nullptr)) {
    auto& list = form->subscribers_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [this](const auto& s) {
                                auto held = s.lock();
                                return !held || held == subscriber_;
                              }),
               list.end());
  }
  // A handler running now holds its own reference: it finishes, and is not called again.
  subscriber_.reset();
}

}  // namespace qz::ui
