// Pressing a button of a showing form as a user would: found by its caption, and only when it is
// visible and enabled (a disabled button cannot be pressed).
#pragma once

#include <string>

#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui::testing {

// The button with this caption in `form`, or null.
Button* FindButton(const Form& form, const std::string& caption);

// Clicks the button with this caption; false when there is none or it is hidden or disabled.
bool PressButton(const Form& form, const std::string& caption);

}  // namespace qz::ui::testing
