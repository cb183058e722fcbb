// What lists and combo boxes drawn by their owner share: the state of the item being drawn and
// the events that draw and measure it.
#pragma once

#include <functional>

#include "platform/ui/types.h"

namespace qz::ui {

class Control;

using OwnerDrawState = unsigned;
// odComboBoxEdit: the item shown in a combo box's own field, not in its list.
inline constexpr OwnerDrawState odSelected = 1, odDisabled = 4, odComboBoxEdit = 0x1000;

// Draws item `index` into `rect` on the control's canvas (GetCanvas()); the canvas comes with
// the control's font and a brush of the item's background (clHighlight when selected).
using DrawItemEvent =
    std::function<void(Control* control, int index, const Rect& rect, OwnerDrawState state)>;
// Sets the height of item `index`; `height` starts at the control's ItemHeight().
using MeasureItemEvent = std::function<void(Control* control, int index, int& height)>;

}  // namespace qz::ui
