// The guard around every call from Qt into the layer (slots, event handlers, queued tasks): an
// exception goes to Application::HandleException and never unwinds through Qt's frames.
#pragma once

#include <exception>

#include "platform/ui/application.h"

namespace qz::ui::ui_internal {

// Runs `action`; false when it threw (the exception has been handled).
template <class Action>
bool Guarded(Action&& action) {
  try {
    action();
    return true;
  } catch (...) {
    Application::HandleException(std::current_exception());
    return false;
  }
}

}  // namespace qz::ui::ui_internal
