// How the window system sees a form's window: which window owns it (the one it is transient for,
// which keeps it in front of that window) and whether it blocks the application's other windows;
// and the close request the window manager sends it.
#pragma once

#include "platform/ui/form.h"

namespace qz::ui::testing {

// Whether `form`'s window is `owner`'s dialog: transient for it, of a kind whose owner the window
// system tells the window manager.
bool WindowOwnedBy(Form& form, Form& owner);
// Whether the form's window is modal for the whole application (it takes the clicks and keys
// of every other window).
bool WindowBlocksApplication(Form& form);
// Asks the form's window to close as the window manager does for its close button and Alt+F4.
void AskToClose(Form& form);

}  // namespace qz::ui::testing
