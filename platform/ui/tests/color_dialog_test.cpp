// The colour dialog: answered by a modal driver in its form, or by the hook without one; the
// custom colours go in and come back as name=value lines.
#include "platform/ui/color_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ui {
namespace {

class ColorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::EnsureGuiForTests(); }
};

TEST_F(ColorDialogTest, AConfirmedChoiceSetsTheColourAndKeepsTheCustomColours) {
  testing::ScriptedModalDriver driver;
  driver.Then([](Form& form) {
    auto& dialog = dynamic_cast<ColorDialogForm&>(form);
    EXPECT_EQ(dialog.GetColor(), RGB(0, 0, 128));  // starts with the component's colour
    EXPECT_EQ(dialog.CustomColor(0), RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(dialog.CustomColor(1), RGB(255, 255, 255));  // unreadable
    EXPECT_EQ(dialog.CustomColor(2), RGB(255, 255, 255));  // missing
    dialog.SetColor(RGB(255, 0, 0));
    dialog.SetCustomColor(15, RGB(1, 2, 3));
    EXPECT_TRUE(SaveControlToPng(form, testing::ArtefactDir() + "/color_dialog.png"));
    form.SetModalResult(mrOk);
  });
  ColorDialog dialog(nullptr);
  dialog.SetColor(clNavy);
  dialog.CustomColors().SetText("ColorA=123456\r\nColorB=nothex\r\n");
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.GetColor(), RGB(255, 0, 0));
  ASSERT_EQ(dialog.CustomColors().Count(), 16);
  EXPECT_EQ(dialog.CustomColors()[0], "ColorA=123456");
  EXPECT_EQ(dialog.CustomColors()[1], "ColorB=FFFFFF");
  EXPECT_EQ(dialog.CustomColors()[15], "ColorP=010203");
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(ColorDialogTest, ACancelChangesNothing) {
  testing::ScriptedModalDriver driver;
  driver.Then([](Form& form) {
    dynamic_cast<ColorDialogForm&>(form).SetColor(RGB(0, 255, 0));
    form.SetModalResult(mrCancel);
  });
  ColorDialog dialog(nullptr);
  dialog.SetColor(clMaroon);
  dialog.CustomColors().SetText("ColorC=ABCDEF");
  EXPECT_FALSE(dialog.Execute());
  EXPECT_EQ(dialog.GetColor(), clMaroon);
  EXPECT_EQ(dialog.CustomColors().Text(), "ColorC=ABCDEF\r\n");
}

TEST_F(ColorDialogTest, TheHookAnswersWithoutAWindow) {
  testing::ScriptedModalDriver driver;  // fails the test through Unscripted if a form shows
  ColorDialog::SetHook([](ColorDialog& dialog) {
    dialog.SetColor(RGB(9, 8, 7));
    return true;
  });
  ColorDialog dialog(nullptr);
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.GetColor(), RGB(9, 8, 7));
  ColorDialog::SetHook(nullptr);
  EXPECT_EQ(driver.Shown(), 0);
}

}  // namespace
}  // namespace qz::ui
