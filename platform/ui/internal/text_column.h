// The text of the layer's own modal forms (the message box, the query): word-wrapping labels
// stacked in a column that scrolls in a box of its own when it needs more height than the form's
// work area leaves it.
#pragma once

#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/types.h"

namespace qz::ui::ui_internal {

// Stacks `labels` (word-wrapping, on `parent`) down from the top of `column`, `gap` apart, as wide
// as the column. When they need more than `most_height`, they go into a scroll box of `form`
// that covers the column to that height, narrowed beside its scroll bar; the box takes the focus
// and scrolls by key. Returns the height the column then takes.
int StackLabels(Form& form, WinControl& parent, const std::vector<Label*>& labels, Rect column,
                int gap, int most_height);

// The tallest client area `form` may have in the work area it shows in.
int MostClientHeight(const Form& form);

}  // namespace qz::ui::ui_internal
