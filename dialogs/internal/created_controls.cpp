/*
 * Creates a control through its run-time class and hands it to a parent, and frees a whole list of
 * such controls.
 */
#include "dialogs/internal/created_controls.h"

#include <cassert>

namespace qz::dialogs_internal {

ui::Control* NewControl(const ui::ClassInfo& control_class, ui::Component* owner,
                        ui::WinControl& parent) {
  // The static_cast below relies on this check, which NDEBUG builds leave out.
  assert(control_class.InheritsFrom(ui::Control::StaticClass()));
  auto* control = static_cast<ui::Control*>(control_class.Create(owner));
  control->SetParent(&parent);
  return control;
}

void FreeControls(ControlList& controls) {
  for (auto& control : controls) FreeControl(control);
  controls.clear();
}

}  // namespace qz::dialogs_internal
