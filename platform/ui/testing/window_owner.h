// How the window system sees a form's window: which window owns it (the one it is transient for,
// which keeps it in front of that window) and whether it blocks the application's other windows,
// also as each window it is given shows; and the close request the window manager sends it.
#pragma once

#include <memory>

#include "platform/ui/form.h"

namespace qz::ui::testing {

// Whether `form`'s window is `owner`'s dialog: transient for it, of a kind whose owner the window
// system tells the window manager.
bool WindowOwnedBy(Form& form, Form& owner);
// Whether the form's window is modal for the whole application (it takes the clicks and keys
// of every other window).
bool WindowBlocksApplication(Form& form);
// Counts the windows `form` is given from now on (Qt makes a shown window again when a child needs
// another kind of surface) as they show, and those that did not block the application then: the
// window manager learns a window's modality only as it shows.
class ShownModality {
 public:
  explicit ShownModality(Form& form);
  ~ShownModality();
  ShownModality(const ShownModality&) = delete;
  ShownModality& operator=(const ShownModality&) = delete;
  int Shown() const;
  int ShownModeless() const;

 private:
  class Watch;
  std::unique_ptr<Watch> watch_;
};

// Asks the form's window to close as the window manager does for its close button and Alt+F4.
void AskToClose(Form& form);

}  // namespace qz::ui::testing
