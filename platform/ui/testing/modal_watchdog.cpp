/*
 * A timer tick, not the caller, ends the form: Watch arms the timer and the first tick disarms it.
 */
#include "platform/ui/testing/modal_watchdog.h"

namespace qz::ui::testing {

void ModalWatchdog::Watch(Form& form, unsigned milliseconds) {
  timer_.SetEnabled(false);
  timer_.SetInterval(milliseconds);
  // The reference gives null once the form is gone, so a late tick touches nothing.
  timer_.SetOnTimer([this, ref = ComponentRef<Form>(&form)](Object*) {
    timer_.SetEnabled(false);
    if (Form* watched = ref.get(); watched != nullptr && watched->Modal()) {
      fired_ = true;
      watched->SetModalResult(mrAbort);
    }
  });
  timer_.SetEnabled(true);
}

}  // namespace qz::ui::testing
