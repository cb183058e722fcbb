// Rebuilding and freeing the task dialog's child controls: after an options change, after a
// font change, and when the window goes.
#include "dialogs/QVDialog.h"
#include "dialogs/internal/created_controls.h"

namespace qz {

using dialogs_internal::FreeControl;
using dialogs_internal::FreeControls;

// The radio group goes too: made again by CreateControls, an old one would stay on the window.
void TQVCustomDialog::ReinitialiseControls() {
  if (FForm) FVerification->SetInitialState(DoGetVerificationResult());
  FreeControl(FRadioGroup);
  FreeControls(FCreatedRadioButtons);
  FreeControls(FCreatedCustomButtons);
  FreeControls(FCreatedButtonBarButtons);
  FreeControl(FShowMoreButton);
  FreeControl(FVerificationCheckBox);
  FreeControl(FProgressBar);
}

void TQVCustomDialog::RecreateControls() {
  if (FVerificationCheckBox) {
    FreeControl(FVerificationCheckBox);
    CreateVerificationCheckBox();
  }
  if (FShowMoreButton) {
    FreeControl(FShowMoreButton);
    CreateExpandoButton();
  }
  if (FMoreRichEdit) {
    FreeControl(FMoreRichEdit);
    CreateMoreInFooter();
  }
}

// The taskbar-progress object was freed by the caller just before.
void TQVCustomDialog::CleanUpDialog() {
  FTaskBarProgressImpl.reset();
  FreeControl(FRadioGroup);
  FreeControls(FCreatedRadioButtons);
  FreeControls(FCreatedCustomButtons);
  FreeControls(FCreatedButtonBarButtons);
  FreeControl(FProgressBar);
  FreeControl(FHelpLinkLabel);
  FreeControl(FShowMoreButton);
  FreeControl(FVerificationCheckBox);
  FreeControl(FMoreRichEdit);
  FreeControl(FFooterLabel);
  FreeControl(FInstructionLabel);
  FreeControl(FContentLabel);
  FreeControl(FMoreLinesLabel);
  FreeControl(FContentMaxLines);
  // Emptied by now: the slots' scroll boxes go last.
  for (dialogs_internal::SlotScroller* scroller :
       {&FInstructionScroller, &FMoreLinesScroller, &FFooterScroller, &FHelpLinkScroller,
        &FVerificationScroller, &FRadioScroller, &FCommandLinkScroller, &FButtonBarScroller}) {
    if (FForm) scroller->Release(*FForm.get());
  }
}

}  // namespace qz
