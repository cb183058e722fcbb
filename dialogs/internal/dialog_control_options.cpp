/*
 * Gives the dialog's option classes their property lists and the method bodies that do more than
 * read or set one field. The classes share one way of copying: Assign casts the source to its own
 * class, and a source of another kind goes to the base class or leaves the object as it is. Values
 * with a notifying setter are copied through it, so that the change is reported, and the rest go
 * straight into their fields. DetermineDefaults works on the chosen buttons, which have to be set
 * before it is called.
 */
#include "dialogs/internal/dialog_control_options.h"

#include <initializer_list>

#include "dialogs/internal/option_properties.h"

namespace qz {

QZ_UI_DEFINE_CLASS(TQVButtonBarOptions, TQVDialogOwnedPersistent,
                   dialogs_internal::ButtonBarProperties())
QZ_UI_DEFINE_CLASS(TQVVerification, TQVDialogOwnedPersistent,
                   dialogs_internal::VerificationProperties())
QZ_UI_DEFINE_CLASS(TQVHelpLink, TQVDialogOwnedPersistent, dialogs_internal::HelpLinkProperties())
QZ_UI_DEFINE_CLASS(TQVProgress, TQVDialogOwnedPersistent, dialogs_internal::ProgressProperties())
QZ_UI_DEFINE_CLASS(TQVBorder, TQVDialogOwnedPersistent, dialogs_internal::BorderProperties())
QZ_UI_DEFINE_CLASS(TQVTimer, TQVDialogOwnedPersistent, dialogs_internal::TimerProperties())
QZ_UI_DEFINE_CLASS(TQVRadioButton, TQVDialogOwnedPersistent,
                   dialogs_internal::RadioButtonProperties())
QZ_UI_DEFINE_CLASS(TQVSheetOptions, TQVDialogOwnedPersistent, dialogs_internal::SheetProperties())
QZ_UI_DEFINE_CLASS(TQVButtonOptions, TQVDialogOwnedPersistent,
                   dialogs_internal::ButtonOptionsProperties())
QZ_UI_DEFINE_CLASS(TQVLocation, ui::Persistent, dialogs_internal::LocationProperties())

namespace {

// The first of `order` that `buttons` holds; false when none.
bool FirstPresent(TCommonButtons buttons, std::initializer_list<TCommonButton> order,
                  TCommonButton& found) {
  // The list's order is the preference, not the order of the buttons; `found` keeps its value when
  // nothing matches.
  for (TCommonButton b : order) {
    if (buttons.Contains(b)) {
      found = b;
      return true;
    }
  }
  return false;
}

}  // namespace

// The colour is settled once, here; a style switched on later does not change it.
TQVButtonBarOptions::TQVButtonBarOptions(TQVCustomDialog* ADialog)
    : TQVDialogOwnedPersistent(ADialog),
      FColor(VclStyleServices().Enabled() ? VclStyleServices().GetSystemColor(ui::clBtnFace)
                                          : ui::clBtnFace) {}

// Yes and No give Yes as default and No as cancel. OK alone gives OK as default and leaves Cancel
// as it was, since cbOK is in none of the cancel lists.
void TQVButtonBarOptions::DetermineDefaults() {
  TCommonButton pick = FDefault;
  if (FirstPresent(FButtons, {cbYes, cbOK, cbRetry, cbClose, cbAll, cbYesToAll, cbHelp}, pick)) {
    SetDefault(pick);
  }
  pick = FCancel;
  // The three calls act as one list of preference: || stops at the first that finds something, so
  // `pick` is not overwritten by a later one.
  if (FirstPresent(FButtons, {cbCancel, cbNo}, pick) ||
      FirstPresent(FButtons, {cbClose, cbAbort}, pick) ||
      FirstPresent(FButtons, {cbIgnore, cbNoToAll, cbHelp}, pick)) {
    SetCancel(pick);
  }
}

void TQVButtonBarOptions::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVButtonBarOptions*>(&Source);
  if (source == nullptr) return TQVDialogOwnedPersistent::Assign(Source);
  SetButtons(source->FButtons);
  SetColor(source->FColor);
  SetVisible(source->FVisible);
  SetDefault(source->FDefault);
  SetCancel(source->FCancel);
  FShowDivider = source->FShowDivider;
  FUseDefault = source->FUseDefault;
  FUseCancel = source->FUseCancel;
}

void TQVVerification::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVVerification*>(&Source);
  if (source == nullptr) return TQVDialogOwnedPersistent::Assign(Source);
  FInitialState = source->FInitialState;
  SetVisible(source->FVisible);
  SetText(source->FText);
}

// Two attributes are copied once, so later changes of the dialog's font do not reach the link.
TQVHelpLink::TQVHelpLink(TQVCustomDialog* ADialog, const ui::Font& ADialogFont)
    : TQVDialogOwnedPersistent(ADialog) {
  FFont.SetName(ADialogFont.Name());
  FFont.SetSize(ADialogFont.Size());
  FFont.SetStyle(ui::fsUnderline);
  FFont.SetColor(ui::clBlue);
}

void TQVHelpLink::SetFont(const ui::Font& value) {
  // Assign copies into the existing font object; the change is reported even when the new font
  // equals the old.
  FFont.Assign(value);
  DoChange();
}

void TQVHelpLink::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVHelpLink*>(&Source);
  if (source == nullptr) return;
  SetFont(source->FFont);
  FHelpType = source->FHelpType;
  FHelpKeyword = source->FHelpKeyword;
  FHelpContext = source->FHelpContext;
  SetText(source->FText);
}

void TQVProgress::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVProgress*>(&Source);
  if (source == nullptr) return TQVDialogOwnedPersistent::Assign(Source);
  // Holds back the reports that the setters below would make. It must be off again before
  // DoChange, or the one report meant for the whole copy would be lost too.
  FIgnoreChange = true;
  SetMax(source->FMax);
  FMin = source->FMin;
  SetStep(source->FStep);
  SetPosition(source->FPosition);
  SetState(source->FState);
  SetInterval(source->FInterval);
  SetUseNativeProgressBar(source->FUseNativeProgressBar);
  FIgnoreChange = false;
  DoChange();
}

void TQVBorder::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVBorder*>(&Source);
  if (source == nullptr) return TQVDialogOwnedPersistent::Assign(Source);
  // None of the three has a notifying setter, so copying a border reports no change.
  FColor = source->FColor;
  FWidth = source->FWidth;
  FVisible = source->FVisible;
}

void TQVTimer::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVTimer*>(&Source);
  if (source == nullptr) return TQVDialogOwnedPersistent::Assign(Source);
  FInterval = source->FInterval;
}

void TQVRadioButton::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVRadioButton*>(&Source);
  if (source == nullptr) return;
  FColumns = source->FColumns;
  FShowBorder = source->FShowBorder;
  FCaption = source->FCaption;
}

void TQVSheetOptions::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVSheetOptions*>(&Source);
  if (source == nullptr) return TQVDialogOwnedPersistent::Assign(Source);
  SetLocation(source->FLocation);
  SetInterval(source->FInterval);
}

// The colour object is made here and never replaced; later values are copied into it. A reference
// from CommandLinkColors() therefore holds as long as these options do.
TQVButtonOptions::TQVButtonOptions(TQVCustomDialog* ADialog)
    : TQVDialogOwnedPersistent(ADialog),
      FCommandLinkColors(std::make_unique<TQVCommandLinkColors>(nullptr)) {}

TQVButtonOptions::~TQVButtonOptions() = default;

void TQVButtonOptions::SetCommandLinkColors(const TQVCommandLinkColors& value) {
  FCommandLinkColors->Assign(value);
}

void TQVButtonOptions::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVButtonOptions*>(&Source);
  if (source == nullptr) return TQVDialogOwnedPersistent::Assign(Source);
  FCommandLinkColors->Assign(*source->FCommandLinkColors);
}

void TQVLocation::Assign(const ui::Persistent& Source) {
  const auto* source = dynamic_cast<const TQVLocation*>(&Source);
  if (source == nullptr) return;
  FLeft = source->FLeft;
  FTop = source->FTop;
}

}  // namespace qz
