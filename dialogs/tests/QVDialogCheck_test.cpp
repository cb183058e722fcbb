// The check dialog: radio items shown as independent check boxes, their states recorded at close.
#include <gtest/gtest.h>

#include <climits>

#include "dialogs/QVDialogCheck.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz {
namespace {

class DialogCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  static void AddItems(TQVDialogCheck& dialog, std::initializer_list<const char*> captions) {
    for (const char* caption : captions) dialog.RadioButtons().Add().SetCaption(caption);
  }
  ui::testing::ScriptedModalDriver driver_;
};

TEST_F(DialogCheckTest, TickedItemsAreReportedByValueAfterTheRun) {
  TQVDialogCheck dialog(nullptr);
  EXPECT_TRUE(dialog.DialogOptions().Contains(doRadioButtons));
  AddItems(dialog, {"One", "Two", "Three"});
  dialog.RadioButtons().Items(1).SetChecked(true);
  // INT_MIN overflowed on the way to an index.
  for (int value : {INT_MIN, 199, 200, 201, 202, 203, INT_MAX}) {
    EXPECT_FALSE(dialog.GetCheckResult(value));
  }
  driver_.Then([&](ui::Form& window) {
    auto* first = dynamic_cast<ui::CheckBox*>(dialog.GetControl(ctRadioButton, 200));
    auto* second = dynamic_cast<ui::CheckBox*>(dialog.GetControl(ctRadioButton, 201));
    auto* third = dynamic_cast<ui::CheckBox*>(dialog.GetControl(ctRadioButton, 202));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->Text(), "One");
    EXPECT_TRUE(second->Checked());  // from the item
    first->SetChecked(true);
    second->SetChecked(false);
    third->SetChecked(true);
    EXPECT_TRUE(ui::testing::PressButton(window, "OK"));
  });
  EXPECT_EQ(dialog.Execute(), ui::mrOk);
  EXPECT_TRUE(dialog.GetCheckResult(200));
  EXPECT_FALSE(dialog.GetCheckResult(201));
  EXPECT_TRUE(dialog.GetCheckResult(202));
  EXPECT_FALSE(dialog.GetCheckResult(199));
  EXPECT_FALSE(dialog.GetCheckResult(203));
  EXPECT_EQ(driver_.Unscripted(), 0);
}

// An item added while the dialog runs has no check box; the results, sized at close, hold it
// as unticked instead of being written past their end.
TEST_F(DialogCheckTest, ResultsAreSizedWhenTheDialogCloses) {
  TQVDialogCheck dialog(nullptr);
  AddItems(dialog, {"One", "Two"});
  dialog.RadioButtons().Items(0).SetChecked(false);  // the first item added starts checked
  driver_.Then([&](ui::Form& window) {
    dynamic_cast<ui::CheckBox*>(dialog.GetControl(ctRadioButton, 201))->SetChecked(true);
    AddItems(dialog, {"Three"});
    EXPECT_TRUE(ui::testing::PressButton(window, "OK"));
  });
  EXPECT_EQ(dialog.Execute(), ui::mrOk);
  EXPECT_FALSE(dialog.GetCheckResult(200));
  EXPECT_TRUE(dialog.GetCheckResult(201));
  EXPECT_FALSE(dialog.GetCheckResult(202));
  // A second run records afresh, for the items it has.
  dialog.RadioButtons().Delete(2);
  driver_.Then([&](ui::Form& window) { EXPECT_TRUE(ui::testing::PressButton(window, "OK")); });
  dialog.Execute();
  EXPECT_FALSE(dialog.GetCheckResult(201));
  EXPECT_EQ(driver_.Unscripted(), 0);
}

}  // namespace
}  // namespace qz
