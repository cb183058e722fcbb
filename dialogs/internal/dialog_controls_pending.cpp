// TODO(#25): stand-ins until the control creation, painting and hit testing land; they create
// nothing, paint nothing and find nothing.
#include "dialogs/QVDialog.h"

namespace qz {

void TQVCustomDialog::CreateControls() {}
void TQVCustomDialog::RecreateControls() {}
void TQVCustomDialog::ReinitialiseControls() {}
void TQVCustomDialog::CreateInstruction() {}
void TQVCustomDialog::CreateExpandoButton() {}
void TQVCustomDialog::CreateVerificationCheckBox() {}
void TQVCustomDialog::CreateFooter() {}
void TQVCustomDialog::CreateMoreInFooter() {}

void TQVCustomDialog::CleanUpDialog() {
  FCreatedCustomButtons.clear();
  FCreatedButtonBarButtons.clear();
  FCreatedRadioButtons.clear();
}

TControlClass TQVCustomDialog::DoGetControlClass(TControlType ControlType) {
  TControlClass control_class = ControlType == ctButton ? &ui::Button::StaticClass() : nullptr;
  if (OnGetControlClass) OnGetControlClass(this, ControlType, control_class);
  return control_class;
}

void TQVCustomDialog::Paint() {}

TQVDialogHitTest TQVCustomDialog::GetHitTest(const TPoint&) { return htNone; }

void TQVCustomDialog::DoDialogClick(ui::Object* Sender, TQVDialogHitTest HitTest) {
  if (OnDialogClick) OnDialogClick(Sender, HitTest);
}

}  // namespace qz
