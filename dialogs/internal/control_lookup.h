// Finding a created child control of a dialog: by the value in its Tag (custom buttons, command
// links and common buttons carry their value there), or by position with the position checked.
#pragma once

#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/control.h"

namespace qz::dialogs_internal {

using ControlList = std::vector<ui::ComponentRef<ui::Control>>;

// The first live control whose Tag is `tag`, or null. Positions are not values: invisible items
// get no control, so the n-th control need not belong to the n-th item.
QZ_EXPORT ui::Control* ControlWithTag(const ControlList& controls, int tag);
// The live control at `index`, or null when the index is outside 0..size-1.
QZ_EXPORT ui::Control* ControlAt(const ControlList& controls, int index);

}  // namespace qz::dialogs_internal
