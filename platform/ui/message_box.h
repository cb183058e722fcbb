// MessageBox: a text with an icon and common buttons, shown modally; the result is the modal
// result of the button pressed.
#pragma once

#include <string>

#include "platform/qz_export.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/types.h"

namespace qz::ui {

enum class MessageBoxIcon { mbiNone, mbiInformation, mbiWarning, mbiError };

// Shows `text` under the window caption `caption` (the application's title when empty) with the
// icon and the buttons, in front of the active window; mrCancel when the window was closed
// without a button.
QZ_EXPORT ModalResult MessageBox(const std::string& caption, const std::string& text,
                                 MessageBoxIcon icon, TaskDialogCommonButtons buttons);

}  // namespace qz::ui
