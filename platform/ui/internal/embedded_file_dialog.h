// Qt's own file dialog (not the desktop's, which runs a loop of its own) embedded in a form, so
// that it runs in the form's modal loop and works headless: what the open, save and folder dialogs
// are built on.
#pragma once

#include <QFileDialog>
#include <QWidget>
#include <functional>

#include "platform/ui/form.h"

namespace qz::ui::ui_internal {

// Fills `host`, the widget of `form`, with a new file dialog that `configure` sets up before it is
// shown; accepting the dialog closes the form with mrOk, rejecting it with mrCancel. `host` owns
// the dialog.
QFileDialog* EmbedFileDialog(Form& form, QWidget& host,
                             const std::function<void(QFileDialog&)>& configure);

}  // namespace qz::ui::ui_internal
