// Pieces the option and About dialogs of the base library's package share: the dialog's look,
// labels and link labels placed on a parent, and the 49-pixel button panel at the bottom.
#pragma once

#include <string>

#include "design/baselib/pPXTURLLabel.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"

namespace qz::design_internal {

// A dialog border, centred on the screen, "Segoe UI" at 12 pixels, hints shown.
void SetDialogLook(ui::Form& form, int client_width, int client_height);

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
