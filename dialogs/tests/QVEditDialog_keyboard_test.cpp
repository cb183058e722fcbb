// The input dialog's controls by keyboard, typed through the user-interface layer: the rich-text
// input lets Tab go on to the next control.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/QVEditDialog.h"
#include "dialogs/QVRichEdit.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz {
namespace {

using ui::testing::PressKey;
using ui::testing::TabUntil;
using ui::testing::TypeText;

class EditDialogKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  ui::testing::ScriptedModalDriver driver_;
};

// Tab in the rich-text input typed a tab character, so only Shift+Tab left it. Tab goes on to
// the next control, as in every edit of the dialog; what was typed stays.
TEST_F(EditDialogKeyboardTest, RichTextInputLetsTabGoOn) {
  TQVEditDialog dialog(nullptr);
  dialog.EditProperties().SetEditType(etRTF);
  bool left = false, back = false;
  std::string text;
  driver_.Then([&](ui::Form& form) {
    if (ui::testing::ActivateForm(form) &&
        TabUntil([](ui::Control* c) { return dynamic_cast<TQVRichEdit*>(c) != nullptr; })) {
      auto* rich = dynamic_cast<TQVRichEdit*>(ui::Screen::ActiveControl());
      TypeText("ab");
      PressKey(ui::vkTab);
      left = !rich->Focused();
      PressKey(ui::vkTab, ui::ssShift);
      back = rich->Focused();
      text = rich->Text();
    }
    PressKey(ui::vkEscape);
  });
  dialog.Execute();
  EXPECT_EQ(driver_.Unscripted(), 0);
  EXPECT_TRUE(left);
  EXPECT_TRUE(back);
  EXPECT_EQ(text, "ab");
}

}  // namespace
}  // namespace qz
