// The waiting dialog of the system-browser sign-ins: the application's title as caption, the
// shield, a title, a text, Cancel and one custom button that opens the authorization address.
#pragma once

#include "platform/ui/resource_string.h"
#include "platform/ui/task_dialog.h"

namespace qz::core_internal {

struct WaitingDialogTexts {
  const ui::ResourceString& title;
  const ui::ResourceString& text;
  const ui::ResourceString& button;
};

// Sets up `dialog` and adds the custom button; returns that button.
ui::TaskDialogButtonItem& SetUpWaitingDialog(ui::TaskDialog& dialog,
                                             const WaitingDialogTexts& texts);

}  // namespace qz::core_internal
