// The password dialogs: frame heights and pair layout, the agreement check of the new entries,
// the plain-text option, and where the passwords go (held fields only: not the edit value, the
// copied dialog text or the window after closing).
#include <gtest/gtest.h>

#include <string>

#include "dialogs/QVCheckBox.h"
#include "dialogs/QVGraphics.h"
#include "dialogs/QVPasswordDialog.h"
#include "dialogs/QVPasswordDialogFrame.h"
#include "dialogs/tests/show_modeless.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

TfmQVPasswordDialog* FrameOf(const ui::Form& window) {
  return dynamic_cast<TfmQVPasswordDialog*>(window.FindComponent("QVEditDialogControl"));
}

// Types into an edit as the user would (the change handlers hear it).
void Type(ui::Edit& edit, const std::string& text) {
  edit.SetText({});
  edit.SetSelText(text);
}

class PasswordDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  static ui::Form& Show(TQVCustomEditDialog& dialog) { return testing::ShowModeless(dialog); }
  static void Finish(TQVCustomEditDialog& dialog) {
    dialog.Close(ui::mrCancel);
    ui::Application::ProcessMessages();
  }
  ui::FixedTextMeasurer fixed_{7, 14};
  ui::testing::ScriptedModalDriver driver_;
};

TEST_F(PasswordDialogTest, FramesStackTheirPairsSixPixelsApart) {
  TQVPasswordDialog single(nullptr);
  TQVConfirmPasswordDialog confirm(nullptr);
  TQVChangePasswordDialog change(nullptr);
  struct Row {
    TQVCustomEditDialog* dialog;
    int height;
  };
  for (const Row& row : {Row{&single, 22}, Row{&confirm, 50}, Row{&change, 78}}) {
    SCOPED_TRACE(row.dialog->ClassName());
    ui::Form& window = Show(*row.dialog);
    TfmQVPasswordDialog* frame = FrameOf(window);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Height(), row.height);
    EXPECT_GE(frame->Width(), 320);
    EXPECT_EQ(row.dialog->EditValue(), "");
    Finish(*row.dialog);
  }
  ui::Form& window = Show(change);
  auto& frame = dynamic_cast<TfmQVChangePasswordDialog&>(*FrameOf(window));
  EXPECT_EQ(frame.eOldPassword->Top(), 0);
  EXPECT_EQ(frame.eNewPassword->Top(), 27);
  EXPECT_EQ(frame.eConfirmPassword->Top(), 54);
  for (auto [label, edit] : {std::pair{frame.lOldPasswordLabel, frame.eOldPassword},
                             std::pair{frame.lConfirmPasswordLabel, frame.eConfirmPassword}}) {
    EXPECT_EQ(label->Left(), 6);
    EXPECT_EQ(edit->Left(), label->Width() + 12);
    EXPECT_EQ(label->Top() + label->Height() / 2, edit->Top() + edit->Height() / 2);
  }
  EXPECT_EQ(frame.eOldPassword->Left() + frame.eOldPassword->Width(), frame.Width() - 6);
  EXPECT_EQ(change.MainIcon(), tdiCustom);
  EXPECT_EQ(change.Glyph().Width(), 32);
  ASSERT_TRUE(ui::SaveControlToPng(window, ui::testing::ArtefactDir() + "/change_password.png"));
  Finish(change);
}

// A prompt wider than the work area allows stood on one line and put the password edit far past
// the window's right edge. It is cut with an ellipsis, whole in its hint; the edit keeps half the
// frame's designed width inside the window.
TEST_F(PasswordDialogTest, APromptTooLongForTheWorkAreaIsCutAndTheEditStaysInside) {
  ui::Screen::SetMonitors({{{0, 0, 800, 600}, {0, 0, 800, 560}, true}});
  std::string prompt;
  while (prompt.size() < 3000) prompt += "lorem ipsum dolor ";
  TQVPasswordDialog dialog(nullptr);
  dialog.EditProperties().SetCaption(prompt);
  ui::Form& window = Show(dialog);
  TfmQVPasswordDialog* frame = FrameOf(window);
  ASSERT_NE(frame, nullptr);
  EXPECT_LE(window.FrameRect().Width(), 800);
  EXPECT_LE(frame->Left() + frame->Width(), window.ClientWidth());
  const ui::Label& label = *frame->lNewPasswordLabel;
  EXPECT_TRUE(label.Caption().ends_with("...")) << label.Caption();
  EXPECT_EQ(label.Hint(), prompt);
  const ui::Edit& edit = *frame->eNewPassword;
  EXPECT_GE(edit.Width(), 160);
  EXPECT_GT(edit.Left(), label.Left() + label.Width());
  EXPECT_LE(edit.Left() + edit.Width(), frame->Width());
  Finish(dialog);
  ui::Screen::SetMonitors({});
}

TEST_F(PasswordDialogTest, EntriesDifferingInCaseKeepOkDisabledOrAreRefused) {
  TQVConfirmPasswordDialog dialog(nullptr);
  ui::Form& window = Show(dialog);
  auto& frame = dynamic_cast<TfmQVConfirmPasswordDialog&>(*FrameOf(window));
  ui::Control* ok = dialog.GetControl(ctButton, ui::mrOk);
  Type(*frame.eNewPassword, "Secret");
  Type(*frame.eConfirmPassword, "secret");
  EXPECT_FALSE(ok->Enabled());
  Type(*frame.eConfirmPassword, "Secret");
  EXPECT_TRUE(ok->Enabled());
  Finish(dialog);

  // Without the live check OK is pressed, refused with the message, and the dialog stays.
  TQVConfirmPasswordDialog unchecked(nullptr);
  unchecked.SetExtendedValidation(false);
  std::string message;
  bool stayed_open = false;
  driver_.Then([&](ui::Form& window) {
    auto& f = dynamic_cast<TfmQVConfirmPasswordDialog&>(*FrameOf(window));
    Type(*f.eNewPassword, "Secret");
    Type(*f.eConfirmPassword, "secret");
    EXPECT_TRUE(ui::testing::PressButton(window, "OK"));
  });
  driver_.Then([&](ui::Form& error) {
    stayed_open = unchecked.Form() != nullptr;
    for (int i = 0; i < error.ControlCount(); ++i) {
      if (error.Controls(i)->Name() != "QVDialogContentControl") continue;
      message = dynamic_cast<TQVCaptionControl&>(*error.Controls(i)).Text().Text();
    }
    error.WindowClosing();
    ui::Application::PostTask([&] { unchecked.Close(ui::mrCancel); });
  });
  EXPECT_EQ(unchecked.Execute(), ui::mrCancel);
  EXPECT_EQ(message, "Entered passwords must be the same.\r\n");
  EXPECT_TRUE(stayed_open);
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// OK was enabled with both new entries empty, so a change dialog returned an empty new password.
TEST_F(PasswordDialogTest, OkWaitsForANewPasswordUnlessAnEmptyOneIsAllowed) {
  for (const bool allow_empty : {false, true}) {
    SCOPED_TRACE(allow_empty);
    TQVChangePasswordDialog dialog(nullptr);
    dialog.SetAllowEmptyPassword(allow_empty);
    ui::Form& window = Show(dialog);
    auto& frame = dynamic_cast<TfmQVChangePasswordDialog&>(*FrameOf(window));
    ui::Control* ok = dialog.GetControl(ctButton, ui::mrOk);
    EXPECT_EQ(ok->Enabled(), allow_empty);
    Type(*frame.eOldPassword, "old");
    EXPECT_EQ(ok->Enabled(), allow_empty);
    Type(*frame.eNewPassword, "new");
    Type(*frame.eConfirmPassword, "new");
    EXPECT_TRUE(ok->Enabled());
    Finish(dialog);
  }
}

TEST_F(PasswordDialogTest, PlainTextOptionUnmasksEveryPasswordEdit) {
  TQVChangePasswordDialog dialog(nullptr);
  ui::Form& window = Show(dialog);
  auto& frame = dynamic_cast<TfmQVChangePasswordDialog&>(*FrameOf(window));
  auto* option = dynamic_cast<TQVCustomCheckBox*>(dialog.GetControl(ctCheckBox, 0));
  ASSERT_NE(option, nullptr);
  // A click on the box: its state changes, then the dialog hears the click.
  option->SetChecked(true);
  option->Click();
  for (ui::Edit* edit : {frame.eOldPassword, frame.eNewPassword, frame.eConfirmPassword}) {
    EXPECT_EQ(edit->PasswordChar(), 0);
  }
  option->SetChecked(false);
  option->Click();
  for (ui::Edit* edit : {frame.eOldPassword, frame.eNewPassword, frame.eConfirmPassword}) {
    EXPECT_EQ(edit->PasswordChar(), u'*');
  }
  Finish(dialog);
  TQVPasswordDialog hidden(nullptr);
  hidden.SetAllowPlainTextInput(false);
  EXPECT_FALSE(hidden.Verification().Visible());
}

// The passwords reach the held fields only: the copied dialog text has none, the window's edits
// are emptied at close, and the next run starts without the previous ones.
TEST_F(PasswordDialogTest, PasswordsStayOutOfTheCopiedTextAndTheWindow) {
  TQVChangePasswordDialog dialog(nullptr);
  TfmQVChangePasswordDialog* seen = nullptr;
  driver_.Then([&](ui::Form& window) {
    auto& frame = dynamic_cast<TfmQVChangePasswordDialog&>(*FrameOf(window));
    seen = &frame;
    Type(*frame.eOldPassword, "old-pw");
    Type(*frame.eNewPassword, "new-pw");
    Type(*frame.eConfirmPassword, "new-pw");
    std::uint16_t key = 67;
    window.KeyDown(key, ui::ssCtrl);
    const std::string copied = ui::Clipboard::GetText();
    EXPECT_EQ(copied.find("pw"), std::string::npos) << copied;
    dialog.OnDialogClose = [&](TQVCustomDialog*) {
      EXPECT_EQ(frame.eOldPassword->Text(), "");
      EXPECT_EQ(frame.eConfirmPassword->Text(), "");
    };
    EXPECT_TRUE(ui::testing::PressButton(window, "Cancel"));  // Cancel keeps the entries too
  });
  EXPECT_EQ(dialog.Execute(), ui::mrCancel);
  EXPECT_NE(seen, nullptr);
  EXPECT_EQ(dialog.OldPassword(), "old-pw");
  EXPECT_EQ(dialog.Password(), "new-pw");
  EXPECT_EQ(dialog.ConfirmedPassword(), "new-pw");
  EXPECT_EQ(dialog.EditValue(), "");
  dialog.OnDialogClose = nullptr;
  driver_.Then([&](ui::Form& window) {
    EXPECT_EQ(dialog.Password(), "");
    EXPECT_EQ(dialog.OldPassword(), "");
    EXPECT_TRUE(ui::testing::PressButton(window, "Cancel"));
  });
  dialog.Execute();
  EXPECT_EQ(driver_.Unscripted(), 0);
}

TEST_F(PasswordDialogTest, FrameRefusesAnotherDialogClass) {
  TQVEditDialog dialog(nullptr);
  dialog.OnGetEditControlClass = [](ui::Object*, int, TControlClass& c) {
    c = &TfmQVPasswordDialog::StaticClass();
  };
  TDialogOptions options = dialog.DialogOptions();
  options.Exclude(doModal);
  dialog.SetDialogOptions(options);
  try {
    dialog.Execute();
    FAIL() << "no exception";
  } catch (const EPasswordDialogException& e) {
    EXPECT_STREQ(e.what(), "Invalid dialog type (TQVEditDialog) using TfmQVPasswordDialog.");
  }
}

}  // namespace
}  // namespace qz
