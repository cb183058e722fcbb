#include "platform/rtl/component.h"

#include <algorithm>

namespace qz::rtl {

Component::Component(Component* owner) : owner_(owner) {
  if (owner_) owner_->components_.push_back(this);
}

Component::~Component() {
  // Each owned component removes itself from the list while it is destroyed.
  while (!components_.empty()) delete components_.back();
  if (owner_) {
    auto& siblings = owner_->components_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
}

void Component::Loaded() { loading_ = false; }

}  // namespace qz::rtl
