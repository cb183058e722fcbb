/*
 * Builds the named root on the first call; later calls return the same one.
 */
#include "platform/ui/application_owner.h"

namespace qz::ui {

Component& ApplicationOwner() {
  static Component* const owner = [] {
    auto* root = new Component(nullptr);
    root->SetName("Application");
    return root;
  }();
  return *owner;
}

}  // namespace qz::ui
