/*
 * Both lookups read list entries that turn null once their control is destroyed, so the result can
 * be null even for a position in range.
 */
#include "dialogs/internal/control_lookup.h"

namespace qz::dialogs_internal {

ui::Control* ControlWithTag(const ControlList& controls, int tag) {
  for (const auto& ref : controls) {
    // Destroyed controls are skipped; of duplicate tags the first wins.
    if (ui::Control* control = ref.get(); control != nullptr && control->Tag() == tag) {
      return control;
    }
  }
  return nullptr;
}

ui::Control* ControlAt(const ControlList& controls, int index) {
  if (index < 0 || index >= static_cast<int>(controls.size())) return nullptr;
  return controls[static_cast<std::size_t>(index)].get();
}

}  // namespace qz::dialogs_internal
