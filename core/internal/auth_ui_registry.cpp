/*
 * Keeps each sign-in class once, in order of registration, and picks the one of highest priority
 * among those that support the required features.
 */
#include "core/internal/auth_ui_registry.h"

#include <algorithm>

namespace qz::core_internal {

void AuthUIRegistry::Register(TAuthUIClass ui_class) {
  if (std::find(classes_.begin(), classes_.end(), ui_class) == classes_.end()) {
    classes_.push_back(ui_class);
  }
}

TAuthUIClass AuthUIRegistry::Find(TAuthFeatures required) const {
  TAuthUIClass best = nullptr;
  for (TAuthUIClass candidate : classes_) {
    if (!candidate->Supports(required)) continue;
    // Strictly greater, so of equal priorities the class registered first wins.
    if (!best || candidate->Priority() > best->Priority()) best = candidate;
  }
  return best;
}

AuthUIRegistry& AuthUIClasses() {
  static AuthUIRegistry registry;
  return registry;
}

}  // namespace qz::core_internal
