/*
 * Runs the password dialogs by hosting a frame of password edits inside the edit dialog and moving
 * its entries into private strings. Execute wipes what an earlier run left, the frame sets the
 * initial OK state once the dialog is built, and closing copies the entries out before the frame
 * is cleared. Each derived dialog extends this by supplying its own frame class, entry count, and
 * take and wipe steps, which have to stay in step with one another.
 */
#include "dialogs/QVPasswordDialog.h"

#include <algorithm>

#include "dialogs/QVDialogStrs.h"
#include "dialogs/QVPasswordDialogFrame.h"
#include "dialogs/internal/glyph_resources.h"

namespace qz {

QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomPasswordDialog, TQVEditDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVPasswordDialog, TQVCustomPasswordDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomConfirmPasswordDialog, TQVPasswordDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVConfirmPasswordDialog, TQVCustomConfirmPasswordDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVCustomChangePasswordDialog, TQVConfirmPasswordDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TQVChangePasswordDialog, TQVCustomChangePasswordDialog)

namespace {
std::string Translated(const TResStringRec& record) {
  return GetTranslatedString(ui::LoadResString(record));
}
// The space between the frame's pairs (not scaled).
constexpr int kPairSpacing = 6;
}  // namespace

void TQVCustomPasswordDialog::Wipe(std::string& secret) {
  // The fill has to come first: clear() only sets the length to zero and would leave the
  // characters in the buffer.
  std::fill(secret.begin(), secret.end(), '\0');
  secret.clear();
}

TQVCustomPasswordDialog::TQVCustomPasswordDialog(ui::Component* AOwner) : TQVEditDialog(AOwner) {
  EditProperties().SetEditType(etCustom);
  SetAllowPlainTextInput(true);
  // The derived dialogs' constructors run after this one and replace these texts with their own.
  SetTitle(Translated(StrPasswordDialogTitle));
  Instruction().SetText(Translated(StrPasswordDialogInstruction));
  SetMainIcon(tdiCustom);
  dialogs_internal::RegisterGlyphResources();
  Glyph().GetBitmap().LoadFromResourceName("ZQVD_PASSWORD");
}

// Each class wipes its own field in its destructor, because a virtual WipePasswords call from here
// would no longer reach the derived versions.
TQVCustomPasswordDialog::~TQVCustomPasswordDialog() { Wipe(FPassword); }

// Keeps no flag of its own: the check box's visibility is the setting, and AllowPlainTextInput()
// reads it back.
void TQVCustomPasswordDialog::SetAllowPlainTextInput(bool value) {
  Verification().SetText(Translated(StrAllowPlainTextPasswordsCaption));
  Verification().SetVisible(value);
}

int TQVCustomPasswordDialog::Execute(ui::Component* aOwner) {
  // The virtual call reaches the derived fields too, so no entry of an earlier run is still
  // readable while this one is open.
  WipePasswords();
  return TQVEditDialog::Execute(aOwner);
}

void TQVCustomPasswordDialog::WipePasswords() { Wipe(FPassword); }

// Null when there is no edit control or it is of another class, so callers test the result before
// use.
TfmQVPasswordDialog* TQVCustomPasswordDialog::Frame() const {
  return dynamic_cast<TfmQVPasswordDialog*>(FEditControl.get());
}

ui::WinControl* TQVCustomPasswordDialog::GetActiveControl() {
  if (TfmQVPasswordDialog* frame = Frame()) return frame->ActiveControl();
  return TQVEditDialog::GetActiveControl();
}

void TQVCustomPasswordDialog::DoDialogConstructed() {
  TQVEditDialog::DoDialogConstructed();
  // Comes after the inherited step and lets the confirm and change frames disable OK while their
  // entries are still empty.
  if (TfmQVPasswordDialog* frame = Frame()) frame->PasswordChanged();
}

// The window keeps no password once the values are taken.
void TQVCustomPasswordDialog::DoDialogClose(ui::Object* Sender) {
  if (TfmQVPasswordDialog* frame = Frame()) {
    // Taken before clearing, or only empty strings would arrive. The dialog's result is not looked
    // at here, so callers should check what Execute returned before using the passwords.
    TakePasswords(*frame);
    frame->ClearPasswords();
  }
  TQVEditDialog::DoDialogClose(Sender);
}

void TQVCustomPasswordDialog::TakePasswords(TfmQVPasswordDialog& Frame) {
  FPassword = Frame.Password();
}

void TQVCustomPasswordDialog::DoVerificationClick(bool Checked) {
  TQVEditDialog::DoVerificationClick(Checked);
  // With the option hidden, a click leaves the masking as it is.
  if (!AllowPlainTextInput()) return;
  if (TfmQVPasswordDialog* frame = Frame()) frame->ShowPlainText(Checked);
}

TControlClass TQVCustomPasswordDialog::DoGetEditControlClass() {
  return &TfmQVPasswordDialog::StaticClass();
}

// One row per entry with a gap between rows: three entries at a default height of 21 need 63 + 12
// = 75. The gap has to match the spacing the frame lays its rows out with.
int TQVCustomPasswordDialog::DoGetControlHeight() {
  const int count = PasswordCount();
  return DefaultControlHeight() * count + kPairSpacing * (count - 1);
}

// ---------------------------------------------------------------------------------------------

TQVCustomConfirmPasswordDialog::TQVCustomConfirmPasswordDialog(ui::Component* AOwner)
    : TQVPasswordDialog(AOwner) {
  SetTitle(Translated(StrConfirmPasswordDialogTitle));
  Instruction().SetText(Translated(StrConfirmPasswordDialogInstruction));
  Content().SetText(Translated(StrConfirmPasswordDialogContent));
}

TQVCustomConfirmPasswordDialog::~TQVCustomConfirmPasswordDialog() { Wipe(FConfirmedPassword); }

void TQVCustomConfirmPasswordDialog::WipePasswords() {
  TQVPasswordDialog::WipePasswords();
  Wipe(FConfirmedPassword);
}

void TQVCustomConfirmPasswordDialog::TakePasswords(TfmQVPasswordDialog& Frame) {
  TQVPasswordDialog::TakePasswords(Frame);
  // A frame of another class leaves the confirmed password as it was, while the inherited step has
  // already taken the new one.
  if (auto* frame = dynamic_cast<TfmQVConfirmPasswordDialog*>(&Frame)) {
    FConfirmedPassword = frame->ConfirmedPassword();
  }
}

// The frame class returned here must offer as many pairs as PasswordCount() reports, since the
// height is computed from that count.
TControlClass TQVCustomConfirmPasswordDialog::DoGetEditControlClass() {
  return &TfmQVConfirmPasswordDialog::StaticClass();
}

// ---------------------------------------------------------------------------------------------

TQVCustomChangePasswordDialog::TQVCustomChangePasswordDialog(ui::Component* AOwner)
    : TQVConfirmPasswordDialog(AOwner) {
  SetTitle(Translated(StrChangePasswordDialogTitle));
  Instruction().SetText(Translated(StrChangePasswordDialogInstruction));
  Content().SetText(Translated(StrChangePasswordDialogContent));
}

TQVCustomChangePasswordDialog::~TQVCustomChangePasswordDialog() { Wipe(FOldPassword); }

// A dialog that holds a further password has to extend this chain, calling the inherited version
// as well as wiping its own field.
void TQVCustomChangePasswordDialog::WipePasswords() {
  TQVConfirmPasswordDialog::WipePasswords();
  Wipe(FOldPassword);
}

void TQVCustomChangePasswordDialog::TakePasswords(TfmQVPasswordDialog& Frame) {
  if (auto* frame = dynamic_cast<TfmQVChangePasswordDialog*>(&Frame)) {
    FOldPassword = frame->OldPassword();
  }
  TQVConfirmPasswordDialog::TakePasswords(Frame);
}

TControlClass TQVCustomChangePasswordDialog::DoGetEditControlClass() {
  return &TfmQVChangePasswordDialog::StaticClass();
}

}  // namespace qz
