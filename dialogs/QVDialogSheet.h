// Sheets: task dialogs shown as borderless panels that slide down from the top edge of the
// active form (or of the desktop) instead of free-standing windows. A modeless sheet on the
// active form follows that form while it moves or changes size, until the sheet closes, the form
// closes, or either of them goes.
#pragma once

#include "dialogs/QVDialog.h"
#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/form.h"
#include "platform/ui/form_observation.h"

namespace qz {

class QZ_EXPORT TQVCustomDialogSheet : public TQVDialog {
  QZ_UI_CLASS(TQVCustomDialogSheet)
  // Borderless, at a designed position (the sheet's place is computed), in the sheet style,
  // with its border drawn.
  explicit TQVCustomDialogSheet(ui::Component* AOwner);

  using TQVDialog::Execute;
  // A modeless sheet on the active form starts following that form, then runs as any dialog.
  int Execute(ui::Component* aOwner) override;
  // A modeless sheet stops following its form, then closes as any dialog.
  int Close(int AModalResult) override;

  // The form followed; null when none (a modal sheet, one on the desktop, after the sheet or
  // the form closed, or once the form was destroyed).
  ui::Form* ActiveForm() const { return FActiveForm.get(); }

 private:
  void Follow(ui::Form& AForm);
  void StopFollowing();
  void FollowedFormChanged(ui::Form& AForm, ui::FormChange Change);

  ui::ComponentRef<ui::Form> FActiveForm;
  ui::FormSubscription FFollowing;
};

// Publishes TQVCustomDialogSheet with its defaults.
class QZ_EXPORT TQVDialogSheet : public TQVCustomDialogSheet {
  QZ_UI_CLASS(TQVDialogSheet)
  explicit TQVDialogSheet(ui::Component* AOwner) : TQVCustomDialogSheet(AOwner) {}
};

}  // namespace qz
