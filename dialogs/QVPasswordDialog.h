// Password dialogs: one password, a new password typed twice, and an old password with the new
// one typed twice. The verification check box becomes "show passwords as plain text". The
// entered passwords are kept only in private fields, overwritten before each run and on
// destruction; they are never the edit value, part of the copied dialog text or a published
// property.
#pragma once

#include <string>

#include "dialogs/QVEditDialog.h"
#include "platform/qz_export.h"

namespace qz {

class TfmQVPasswordDialog;

class QZ_EXPORT TQVCustomPasswordDialog : public TQVEditDialog {
  QZ_UI_CLASS(TQVCustomPasswordDialog)
  explicit TQVCustomPasswordDialog(ui::Component* AOwner);
  ~TQVCustomPasswordDialog() override;

  // The password entered when the dialog last closed.
  const std::string& Password() const { return FPassword; }
  // The confirm and change dialogs enable OK only while the new entries agree.
  QZ_QV_PLAIN_PROPERTY(bool, ExtendedValidation, FExtendedValidation)
  // With extended validation, OK is also enabled while the new password is empty.
  QZ_QV_PLAIN_PROPERTY(bool, AllowEmptyPassword, FAllowEmptyPassword)
  // The plain-text option (the verification check box) is shown.
  bool AllowPlainTextInput() { return Verification().Visible(); }
  void SetAllowPlainTextInput(bool value);

  int Execute(ui::Component* aOwner) override;
  using TQVEditDialog::Execute;

 protected:
  ui::WinControl* GetActiveControl() override;
  // OK starts as the frame's entries allow.
  void DoDialogConstructed() override;
  void DoDialogClose(ui::Object* Sender) override;
  void DoVerificationClick(bool Checked) override;
  TControlClass DoGetEditControlClass() override;
  int DoGetControlHeight() override;
  // The entries of the frame's pairs: 1, 2 or 3.
  virtual int PasswordCount() const { return 1; }
  // Overwrites every held password in place, then empties it.
  virtual void WipePasswords();
  // Copies the frame's entries into the held passwords (at close, before the frame is cleared).
  virtual void TakePasswords(TfmQVPasswordDialog& Frame);
  TfmQVPasswordDialog* Frame() const;
  static void Wipe(std::string& secret);

 private:
  std::string FPassword;
  bool FExtendedValidation = true;
  bool FAllowEmptyPassword = false;
};

class QZ_EXPORT TQVPasswordDialog : public TQVCustomPasswordDialog {
  QZ_UI_CLASS(TQVPasswordDialog)
  explicit TQVPasswordDialog(ui::Component* AOwner) : TQVCustomPasswordDialog(AOwner) {}
};

class QZ_EXPORT TQVCustomConfirmPasswordDialog : public TQVPasswordDialog {
  QZ_UI_CLASS(TQVCustomConfirmPasswordDialog)
  explicit TQVCustomConfirmPasswordDialog(ui::Component* AOwner);
  ~TQVCustomConfirmPasswordDialog() override;
  const std::string& ConfirmedPassword() const { return FConfirmedPassword; }

 protected:
  void TakePasswords(TfmQVPasswordDialog& Frame) override;
  TControlClass DoGetEditControlClass() override;
  int PasswordCount() const override { return 2; }
  void WipePasswords() override;

 private:
  std::string FConfirmedPassword;
};

class QZ_EXPORT TQVConfirmPasswordDialog : public TQVCustomConfirmPasswordDialog {
  QZ_UI_CLASS(TQVConfirmPasswordDialog)
  explicit TQVConfirmPasswordDialog(ui::Component* AOwner)
      : TQVCustomConfirmPasswordDialog(AOwner) {}
};

class QZ_EXPORT TQVCustomChangePasswordDialog : public TQVConfirmPasswordDialog {
  QZ_UI_CLASS(TQVCustomChangePasswordDialog)
  explicit TQVCustomChangePasswordDialog(ui::Component* AOwner);
  ~TQVCustomChangePasswordDialog() override;
  const std::string& OldPassword() const { return FOldPassword; }

 protected:
  void TakePasswords(TfmQVPasswordDialog& Frame) override;
  TControlClass DoGetEditControlClass() override;
  int PasswordCount() const override { return 3; }
  void WipePasswords() override;

 private:
  std::string FOldPassword;
};

class QZ_EXPORT TQVChangePasswordDialog : public TQVCustomChangePasswordDialog {
  QZ_UI_CLASS(TQVChangePasswordDialog)
  explicit TQVChangePasswordDialog(ui::Component* AOwner)
      : TQVCustomChangePasswordDialog(AOwner) {}
};

}  // namespace qz
