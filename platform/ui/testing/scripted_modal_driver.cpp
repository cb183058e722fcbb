/*
 * Installs itself as the application's modal driver while it lives and answers forms from a
 * first-in, first-out queue of steps.
 */
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ui::testing {

ScriptedModalDriver::ScriptedModalDriver() : previous_(Application::GetModalDriver()) {
  Application::SetModalDriver(this);
}

// Nested drivers must end in reverse order, or a dead one is put back.
ScriptedModalDriver::~ScriptedModalDriver() { Application::SetModalDriver(previous_); }

void ScriptedModalDriver::ModalShown(Form& form) {
  ++shown_;
  if (steps_.empty()) {
    ++unscripted_;
    form.SetModalResult(mrCancel);
    return;
  }
  // Taken off the queue before it runs, since a step that opens another modal form re-enters here
  // and must find the next step.
  Step step = std::move(steps_.front());
  steps_.pop_front();
  step(form);
}

}  // namespace qz::ui::testing
