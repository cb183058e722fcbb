/*
 * Keeps a modeless sheet attached to the active form while it is open. Execute picks the form and
 * subscribes to its changes before the dialog runs, and a move or resize of the form then places
 * the sheet on it anew. The reference and the subscription are set and dropped together: on Close,
 * on a run that throws, or when the form closes or is destroyed.
 */
#include "dialogs/QVDialogSheet.h"

#include "dialogs/internal/main_thread.h"
#include "platform/ui/application.h"

namespace qz {

QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomDialogSheet, TQVDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVDialogSheet, TQVCustomDialogSheet)

TQVCustomDialogSheet::TQVCustomDialogSheet(ui::Component* AOwner) : TQVDialog(AOwner) {
  SetBorderStyle(ui::FormBorderStyle::bsNone);
  SetPosition(dpDesigned);
  SetDialogStyle(dsSheet);
  Border().SetVisible(true);
}

int TQVCustomDialogSheet::Execute(ui::Component* aOwner) {
  dialogs_internal::RequireMainThread();  // before it follows a form
  if (!DialogOptions().Contains(doModal) && Sheet().Location() == slActiveForm) {
    ui::Form* active = ui::Screen::ActiveForm();
    // The sheet's own window, active from an earlier run, is nothing to follow.
    if (active != nullptr && active != Form()) Follow(*active);
  }
  try {
    return TQVDialog::Execute(aOwner);
  } catch (...) {
    // A run that throws may not reach Close, so the subscription made above is dropped before the
    // exception goes on.
    StopFollowing();
    throw;
  }
}

int TQVCustomDialogSheet::Close(int AModalResult) {
  // Following ends before the base class closes, so a form change during closing no longer places
  // the sheet.
  if (!DialogOptions().Contains(doModal) && Sheet().Location() == slActiveForm) StopFollowing();
  return TQVDialog::Close(AModalResult);
}

void TQVCustomDialogSheet::Follow(ui::Form& AForm) {
  FActiveForm = ui::ComponentRef<ui::Form>(&AForm);
  FFollowing = ui::FormSubscription(
      AForm, [this](ui::Form& form, ui::FormChange change) { FollowedFormChanged(form, change); });
}

void TQVCustomDialogSheet::StopFollowing() {
  FFollowing.Reset();
  FActiveForm = {};
}

void TQVCustomDialogSheet::FollowedFormChanged(ui::Form& AForm, ui::FormChange Change) {
  switch (Change) {
    case ui::FormChange::fcMoved:
    case ui::FormChange::fcResized:
      PlaceSheetOn(AForm);
      break;
    case ui::FormChange::fcClosed:
    case ui::FormChange::fcDestroyed:
      StopFollowing();
      break;
  }
}

}  // namespace qz
