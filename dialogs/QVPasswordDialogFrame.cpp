/*
 * Lays out and checks the rows of captions and masked edits shown inside the password dialogs. The
 * virtual Pairs() lists the rows from top to bottom, and sizing, layout, tab order, masking and
 * clearing all loop over it, so a derived frame mainly adds its controls and extends that list.
 * SetDialog ties the frame to its dialog, and from then on edits in the confirm and change frames
 * can enable or disable the OK button. ValidateInput makes the final comparison and remembers
 * which edit was wrong.
 */
#include "dialogs/QVPasswordDialogFrame.h"

#include <algorithm>

#include "dialogs/QVDialogStrs.h"
#include "dialogs/QVPasswordDialog.h"
#include "dialogs/internal/dialog_scaling.h"
#include "dialogs/internal/line_heights.h"
#include "platform/rtl/format.h"

namespace qz {

QZ_UI_DEFINE_COMPONENT_CLASS(TfmQVPasswordDialog, ui::Frame)
QZ_UI_DEFINE_COMPONENT_CLASS(TfmQVConfirmPasswordDialog, TfmQVPasswordDialog)
QZ_UI_DEFINE_COMPONENT_CLASS(TfmQVChangePasswordDialog, TfmQVConfirmPasswordDialog)

EPasswordDialogException::~EPasswordDialogException() = default;

namespace {
constexpr int kMinimumWidth = 320;
// The designed height of a password edit, which a larger font grows.
constexpr int kEditHeight = 21;
// The space around and between the pairs (not scaled).
constexpr int kSpacing = 6;

std::string Translated(const TResStringRec& record) {
  return GetTranslatedString(ui::LoadResString(record));
}
}  // namespace

TfmQVPasswordDialog::TfmQVPasswordDialog(ui::Component* AOwner) : ui::Frame(AOwner) {
  SetBounds(0, 0, 359, 114);
  lNewPasswordLabel = NewLabel("lNewPasswordLabel");
  eNewPassword = NewPasswordEdit("eNewPassword");
  lNewPasswordLabel->SetFocusControl(eNewPassword);
  // The qualified call fills in this class's captions; derived constructors call their own version
  // once their labels exist.
  TfmQVPasswordDialog::LoadCaptions();
}

ui::Label* TfmQVPasswordDialog::NewLabel(const char* name) {
  auto* label = new ui::Label(this);
  label->SetParent(this);
  label->SetName(name);
  // Right-justified because the labels share one column width, which keeps each caption next to
  // its edit.
  label->SetAlignment(ui::Alignment::taRightJustify);
  return label;
}

ui::Edit* TfmQVPasswordDialog::NewPasswordEdit(const char* name) {
  auto* edit = new ui::Edit(this);
  edit->SetParent(this);
  edit->SetName(name);
  edit->SetPasswordChar(u'*');
  return edit;
}

void TfmQVPasswordDialog::LoadCaptions() {
  lNewPasswordLabel->SetText(Translated(StrEnterPasswordCaption));
}

// The order is the order on screen and in the tab sequence. An edit left out of this list would
// not be placed, unmasked or cleared.
std::vector<std::pair<ui::Label*, ui::Edit*>> TfmQVPasswordDialog::Pairs() {
  return {{lNewPasswordLabel, eNewPassword}};
}

// Falls back to the normal starting control when no edit has been marked as wrong.
ui::WinControl* TfmQVPasswordDialog::ActiveControlInError() {
  if (ui::WinControl* control = FControlInError.get()) return control;
  return ActiveControl();
}

void TfmQVPasswordDialog::SetActiveControlInError(ui::WinControl* AControl) {
  FControlInError = ui::ComponentRef<ui::WinControl>(AControl);
}

// NOTE: wider than designed where the captions leave the edits less than half of it, and in a
// window as wide as its work area the captions give way, not the edits (a long prompt put the
// edit far past the window's right edge).
int TfmQVPasswordDialog::GetRequiredWidth() {
  int widest = 0;
  for (const auto& [label, edit] : Pairs()) {
    widest = std::max(widest, FCaptions[label].WholeWidth(*label));
  }
  // The three gaps are left of the caption, between caption and edit, and right of the edit.
  // Unscaled, a widest caption of 200 needs 18 + 200 + 160 = 378, while one of 100 needs only 278
  // and gets the minimum of 320.
  return std::max(AFFS(kMinimumWidth), 3 * kSpacing + widest + AFFS(kMinimumWidth) / 2);
}

void TfmQVPasswordDialog::AdjustControlLayout(int AWidth) {
  if (Width() != AWidth) SetWidth(AWidth);
  // The counterpart of GetRequiredWidth: at its width of 378 the captions get 378 - 18 - 160 =
  // 200, just what the widest one needs. A narrower window shrinks this room and not the edits'
  // half.
  const int room = AWidth - 3 * kSpacing - AFFS(kMinimumWidth) / 2;
  for (const auto& [label, edit] : Pairs()) FCaptions[label].Fit(*label, room);
  // Measured only after all captions are fitted, since fitting can change the label widths that
  // set the shared column.
  int widest = 0;
  for (const auto& [label, edit] : Pairs()) widest = std::max(widest, label->Width());
  const int edit_width = Width() - 3 * kSpacing - widest;
  int top = 0;
  for (const auto& [label, edit] : Pairs()) {
    const int edit_height = dialogs_internal::EditHeightFor(edit->GetFont(), kEditHeight);
    // In the example of 378 the edit starts at 212 and is 160 wide, so it ends at 372 and leaves
    // the last gap of 6.
    edit->SetBounds(widest + 2 * kSpacing, top, edit_width, edit_height);
    // Centres the label on its edit: a label 13 high beside an edit of 21 sits 4 lower than the
    // edit's top.
    label->SetBounds(kSpacing, top + (edit_height - label->Height()) / 2, widest,
                     label->Height());
    top += edit_height + kSpacing;
  }
}

void TfmQVPasswordDialog::SetDialog(TQVCustomEditDialog* Dialog) {
  // A null dialog also fails this cast and is reported as "nil". FDialog changes only when the
  // cast succeeds.
  auto* password_dialog = dynamic_cast<TQVPasswordDialog*>(Dialog);
  if (password_dialog == nullptr) {
    const std::string dialog_class =
        Dialog != nullptr ? Dialog->ClassName() : std::string("nil");
    throw EPasswordDialogException(rtl::Format(ui::LoadResString(StrQVPasswordDialogInvalidDialogType),
                                               {dialog_class, ClassName()}));
  }
  FDialog = password_dialog;
}

// A single entry has nothing to be compared with, so every result passes and any earlier error
// mark is dropped.
bool TfmQVPasswordDialog::ValidateInput(std::string& Message, ui::ModalResult) {
  Message.clear();
  FControlInError = {};
  return true;
}

void TfmQVPasswordDialog::ClearPasswords() {
  for (const auto& [label, edit] : Pairs()) {
    // Overwritten first, so the old text's buffer holds no password.
    edit->SetText(std::string(edit->Text().size(), ' '));
    edit->SetText({});
  }
}

// The focus goes through the children in the order they were inserted.
void TfmQVPasswordDialog::PutEditsInTabOrder() {
  for (const auto& [label, edit] : Pairs()) {
    // Detaching and attaching again puts the edit behind its siblings, so after the loop the edits
    // follow the order of Pairs().
    edit->SetParent(nullptr);
    edit->SetParent(this);
  }
}

void TfmQVPasswordDialog::ShowPlainText(bool APlain) {
  // A password character of 0 turns masking off.
  for (const auto& [label, edit] : Pairs()) edit->SetPasswordChar(APlain ? 0 : u'*');
}

// ---------------------------------------------------------------------------------------------

TfmQVConfirmPasswordDialog::TfmQVConfirmPasswordDialog(ui::Component* AOwner)
    : TfmQVPasswordDialog(AOwner) {
  SetHeight(150);
  lConfirmPasswordLabel = NewLabel("lConfirmPasswordLabel");
  eConfirmPassword = NewPasswordEdit("eConfirmPassword");
  lConfirmPasswordLabel->SetFocusControl(eConfirmPassword);
  // Both edits report changes, because typing in either one can make the two agree or differ.
  eNewPassword->OnChange = [this](ui::Object*) { PasswordChanged(); };
  eConfirmPassword->OnChange = [this](ui::Object*) { PasswordChanged(); };
  TfmQVConfirmPasswordDialog::LoadCaptions();
}

void TfmQVConfirmPasswordDialog::LoadCaptions() {
  lNewPasswordLabel->SetText(Translated(StrNewPasswordCaption));
  lConfirmPasswordLabel->SetText(Translated(StrConfirmPasswordCaption));
}

std::vector<std::pair<ui::Label*, ui::Edit*>> TfmQVConfirmPasswordDialog::Pairs() {
  return {{lNewPasswordLabel, eNewPassword}, {lConfirmPasswordLabel, eConfirmPassword}};
}

void TfmQVConfirmPasswordDialog::PasswordChanged() {
  // Without a dialog or with extended validation off, the OK button is left alone, and a mismatch
  // shows up only in ValidateInput.
  if (FDialog == nullptr || !FDialog->ExtendedValidation()) return;
  const bool given = !eNewPassword->Text().empty() || FDialog->AllowEmptyPassword();
  // "abc" against "ab" disables OK, and so do two empty entries unless empty passwords are
  // allowed. The old password of the change frame plays no part.
  FDialog->EnableButton(ui::mrOk, given && eNewPassword->Text() == eConfirmPassword->Text());
}

bool TfmQVConfirmPasswordDialog::ValidateInput(std::string& Message,
                                               ui::ModalResult ModalResult) {
  Message.clear();
  FControlInError = {};
  // Only OK is held back by a mismatch; any other button closes without the comparison.
  if (ModalResult != ui::mrOk) return true;
  if (eNewPassword->Text() == eConfirmPassword->Text()) return true;
  Message = ui::LoadResString(StrPasswordsMustBeTheSame);
  // Marks the repeated entry, which ActiveControlInError then returns in place of the usual
  // control.
  FControlInError = ui::ComponentRef<ui::WinControl>(eConfirmPassword);
  return false;
}

// ---------------------------------------------------------------------------------------------

TfmQVChangePasswordDialog::TfmQVChangePasswordDialog(ui::Component* AOwner)
    : TfmQVConfirmPasswordDialog(AOwner) {
  lOldPasswordLabel = NewLabel("lOldPasswordLabel");
  eOldPassword = NewPasswordEdit("eOldPassword");
  lOldPasswordLabel->SetFocusControl(eOldPassword);
  eOldPassword->OnChange = [this](ui::Object*) { PasswordChanged(); };
  // Made after the inherited edits, the old password's edit would come last in Tab order.
  PutEditsInTabOrder();
  TfmQVChangePasswordDialog::LoadCaptions();
}

void TfmQVChangePasswordDialog::LoadCaptions() {
  // The inherited call captions the two new-password rows, leaving only the old password's label
  // to set here.
  TfmQVConfirmPasswordDialog::LoadCaptions();
  lOldPasswordLabel->SetText(Translated(StrOldPasswordCaption));
}

std::vector<std::pair<ui::Label*, ui::Edit*>> TfmQVChangePasswordDialog::Pairs() {
  return {{lOldPasswordLabel, eOldPassword},
          {lNewPasswordLabel, eNewPassword},
          {lConfirmPasswordLabel, eConfirmPassword}};
}

}  // namespace qz
