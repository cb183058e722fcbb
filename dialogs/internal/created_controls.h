// Making and freeing the task dialog's child controls: a control of a class reference, made with
// an owner or without one (its parent, the window, frees it then), and freeing a control held by
// reference once, whoever owns it.
#pragma once

#include "dialogs/internal/control_lookup.h"
#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/control.h"

namespace qz::dialogs_internal {

// A new control of `control_class` (a ui::Control descendant) owned by `owner` (may be null) and
// placed on `parent`.
QZ_EXPORT ui::Control* NewControl(const ui::ClassInfo& control_class, ui::Component* owner,
                                  ui::WinControl& parent);

template <class T>
T* NewControl(ui::Component* owner, ui::WinControl& parent) {
  return static_cast<T*>(NewControl(T::StaticClass(), owner, parent));
}

// Frees the control (when it still exists) and forgets it.
template <class T>
void FreeControl(ui::ComponentRef<T>& control) {
  if (T* live = control.get()) delete live;
  control = {};
}

// Frees every control of the list that still exists and empties it.
QZ_EXPORT void FreeControls(ControlList& controls);

}  // namespace qz::dialogs_internal
