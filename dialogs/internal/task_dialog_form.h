// The window of a running task dialog. TQVCustomTaskDialogForm adds nothing to a form; the
// dialog's own window class, TQVTaskDialogForm, derives from it.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/form.h"

namespace qz {

class QZ_EXPORT TQVCustomTaskDialogForm : public ui::Form {
  QZ_UI_CLASS(TQVCustomTaskDialogForm)
  explicit TQVCustomTaskDialogForm(ui::Component* AOwner) : ui::Form(AOwner) {}
};

// TODO(#25): the dialog text on Ctrl+C, the close guard, the timer and the deferred release.
class QZ_EXPORT TQVTaskDialogForm : public TQVCustomTaskDialogForm {
  QZ_UI_CLASS(TQVTaskDialogForm)
  explicit TQVTaskDialogForm(ui::Component* AOwner) : TQVCustomTaskDialogForm(AOwner) {}
};

}  // namespace qz
