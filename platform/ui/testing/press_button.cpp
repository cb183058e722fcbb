/*
 * Searches a form's descendants for a button by caption, and clicks it through its own Click()
 * only if it is showing and enabled.
 */
#include "platform/ui/testing/press_button.h"

namespace qz::ui::testing {

Button* FindButton(const Form& form, const std::string& caption) {
  Button* found = nullptr;
  form.ForEachDescendant([&](Control& control) {
    auto* button = dynamic_cast<Button*>(&control);
    // The caption must match exactly, case included.
    if (button != nullptr && button->Caption() == caption) found = button;
    // True from the first match on, to end the walk there.
    return found != nullptr;
  });
  return found;
}

bool PressButton(const Form& form, const std::string& caption) {
  Button* button = FindButton(form, caption);
  if (button == nullptr || !button->Showing() || !button->Enabled()) return false;
  button->Click();
  return true;
}

}  // namespace qz::ui::testing
