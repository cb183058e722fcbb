// Pieces the dialogs of the base library's package share: the dialog's look, controls, labels and
// link labels placed on a parent, and the 49-pixel button panel at the bottom.
#pragma once

#include <string>

#include "design/baselib/pPXTURLLabel.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"

namespace qz::design_internal {

// A dialog border, centred on the screen, "Segoe UI" at 12 pixels, hints shown unless asked not
// to.
void SetDialogLook(ui::Form& form, int client_width, int client_height, bool show_hints = true);

// Makes `control` a child of `parent` with these bounds; returns it.
template <class C>
C* PlaceOn(ui::WinControl& parent, C* control, int left, int top, int width, int height) {
  control->SetParent(&parent);
  control->SetBounds(left, top, width, height);
  return control;
}

// A label owned by `owner` on `parent`; with a width it wraps its text within it.
ui::Label* AddLabel(ui::Component& owner, ui::WinControl& parent, const std::string& caption,
                    int left, int top, int wrap_width = 0);
// A link label showing `caption` that opens `jump`.
design::TPXTURLLabel* AddLink(ui::Component& owner, ui::WinControl& parent,
                              const std::string& caption, const std::string& jump, int left,
                              int top);
// Bold, 16 pixels high.
void MakeHeading(ui::Label& label);

// The panel along the form's bottom that holds the dialog's buttons.
ui::Panel* AddButtonPanel(ui::Form& form);
ui::Button* AddButton(ui::Component& owner, ui::WinControl& parent, const std::string& caption,
                      int left, int width, ui::ModalResult result);

}  // namespace qz::design_internal
