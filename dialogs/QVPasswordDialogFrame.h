// The password dialogs' input controls: a frame with one masked password edit, one that adds a
// confirmation edit and checks the two agree, and one that adds the old password first. Each
// lays its label and edit pairs out one below the other.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dialogs/QVEditDialogIntf.h"
#include "dialogs/internal/fitted_caption.h"
#include "platform/qz_export.h"
#include "platform/rtl/exceptions.h"
#include "platform/ui/frame.h"
#include "platform/ui/standard_controls.h"

namespace qz {

class TQVPasswordDialog;

class QZ_EXPORT EPasswordDialogException : public rtl::Exception {
 public:
  using rtl::Exception::Exception;
  ~EPasswordDialogException() override;
};

class QZ_EXPORT TfmQVPasswordDialog : public ui::Frame, public IQVEditDialogControl {
  QZ_UI_CLASS(TfmQVPasswordDialog)
  explicit TfmQVPasswordDialog(ui::Component* AOwner);

  std::string Password() const { return eNewPassword->Text(); }

  ui::WinControl* ActiveControl() override { return eNewPassword; }
  ui::WinControl* ActiveControlInError() override;
  void SetActiveControlInError(ui::WinControl* AControl) override;
  // Takes the width and lays the pairs out again, each edit as high as its font needs (the
  // designed 21 pixels at the usual font); captions that leave the edits less than half the
  // designed width are cut.
  void AdjustControlLayout(int AWidth) override;
  // The designed width, or what leaves the edits half of it beside the captions.
  int GetRequiredWidth() override;
  // Only a password dialog may use the frame (EPasswordDialogException otherwise).
  void SetDialog(TQVCustomEditDialog* Dialog) override;
  bool ValidateInput(std::string& Message, ui::ModalResult ModalResult) override;
  // Empties every password edit, overwriting its text first.
  void ClearPasswords();
  // Shows the passwords as typed, or masked with "*".
  void ShowPlainText(bool APlain);
  // Enables the dialog's OK button as the entries allow (the confirm frames).
  virtual void PasswordChanged() {}

  ui::Label* lNewPasswordLabel;
  ui::Edit* eNewPassword;

 protected:
  virtual void LoadCaptions();
  // The label and edit pairs, top to bottom.
  virtual std::vector<std::pair<ui::Label*, ui::Edit*>> Pairs();
  ui::Label* NewLabel(const char* name);
  ui::Edit* NewPasswordEdit(const char* name);
  // Puts the edits in Tab order as Pairs() lists them.
  void PutEditsInTabOrder();

  TQVPasswordDialog* FDialog = nullptr;
  ui::ComponentRef<ui::WinControl> FControlInError;

 private:
  std::map<const ui::Label*, dialogs_internal::FittedCaption> FCaptions;
};

class QZ_EXPORT TfmQVConfirmPasswordDialog : public TfmQVPasswordDialog {
  QZ_UI_CLASS(TfmQVConfirmPasswordDialog)
  explicit TfmQVConfirmPasswordDialog(ui::Component* AOwner);

  std::string ConfirmedPassword() const { return eConfirmPassword->Text(); }
  // With OK the two new entries must be equal (letter case counts).
  bool ValidateInput(std::string& Message, ui::ModalResult ModalResult) override;
  // With the dialog's extended validation, OK is enabled exactly while the entries agree and
  // the new one is not empty (unless the dialog allows an empty password).
  void PasswordChanged() override;

  ui::Label* lConfirmPasswordLabel;
  ui::Edit* eConfirmPassword;

 protected:
  void LoadCaptions() override;
  std::vector<std::pair<ui::Label*, ui::Edit*>> Pairs() override;

};

class QZ_EXPORT TfmQVChangePasswordDialog : public TfmQVConfirmPasswordDialog {
  QZ_UI_CLASS(TfmQVChangePasswordDialog)
  explicit TfmQVChangePasswordDialog(ui::Component* AOwner);

  std::string OldPassword() const { return eOldPassword->Text(); }
  ui::WinControl* ActiveControl() override { return eOldPassword; }

  ui::Label* lOldPasswordLabel;
  ui::Edit* eOldPassword;

 protected:
  void LoadCaptions() override;
  std::vector<std::pair<ui::Label*, ui::Edit*>> Pairs() override;
};

}  // namespace qz
