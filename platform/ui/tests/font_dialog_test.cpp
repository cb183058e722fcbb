// The font dialog: answered by a modal driver in its form, or by the hook without one; the font's
// face, size and style come back, its colour stays.
#include "platform/ui/font_dialog.h"

#include <gtest/gtest.h>

#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz::ui {
namespace {

// Holds a starting font whose face, size and colour are set explicitly, so that a kept value can
// be told from a replaced one.
class FontDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    start_.SetName("DejaVu Sans");
    start_.SetSize(10);
    start_.SetColor(clNavy);
  }
  Font start_;
};

TEST_F(FontDialogTest, AConfirmedChoiceSetsFaceSizeAndStyleAndKeepsTheColour) {
  testing::ScriptedModalDriver driver;
  driver.Then([](Form& form) {
    auto& dialog = dynamic_cast<FontDialogForm&>(form);
    EXPECT_EQ(dialog.GetFont().Name(), "DejaVu Sans");  // starts with the component's font
    EXPECT_EQ(dialog.GetFont().Size(), 10);
    // Works on a copy, so what is not changed here stays as the dialog had it; SetFont then hands
    // the whole font back.
    Font chosen = dialog.GetFont();
    chosen.SetName("DejaVu Serif");
    chosen.SetSize(14);
    chosen.SetStyle(fsBold | fsItalic);
    dialog.SetFont(chosen);
    EXPECT_TRUE(SaveControlToPng(form, testing::ArtefactDir() + "/font_dialog.png"));
    form.SetModalResult(mrOk);
  });
  FontDialog dialog(nullptr);
  dialog.SetFont(start_);
  ASSERT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.GetFont().Name(), "DejaVu Serif");
  EXPECT_EQ(dialog.GetFont().Size(), 14);
  EXPECT_EQ(dialog.GetFont().Style(), fsBold | fsItalic);
  // The colour set in start_ survives although face, size and style were all replaced.
  EXPECT_EQ(dialog.GetFont().GetColor(), clNavy);
  EXPECT_EQ(driver.Unscripted(), 0);
}

TEST_F(FontDialogTest, ACancelChangesNothing) {
  testing::ScriptedModalDriver driver;
  driver.Then([](Form& form) {
    Font other;
    other.SetSize(30);
    // This changes the font held by the form. The component takes it over after mrOk, so with
    // mrCancel the starting font must remain.
    dynamic_cast<FontDialogForm&>(form).SetFont(other);
    form.SetModalResult(mrCancel);
  });
  FontDialog dialog(nullptr);
  dialog.SetFont(start_);
  EXPECT_FALSE(dialog.Execute());
  // Compares the fonts by their values, which covers more than the size changed above.
  EXPECT_TRUE(dialog.GetFont().SameValues(start_));
}

TEST_F(FontDialogTest, TheHookAnswersWithoutAWindow) {
  testing::ScriptedModalDriver driver;
  FontDialog::SetHook([](FontDialog& dialog) {
    // GetFont gives access to the component's own font, so the hook changes it in place without
    // calling SetFont.
    dialog.GetFont().SetSize(20);
    return true;
  });
  FontDialog dialog(nullptr);
  EXPECT_TRUE(dialog.Execute());
  EXPECT_EQ(dialog.GetFont().Size(), 20);
  // The hook is static and would go on answering font dialogs in later tests if it were left set.
  FontDialog::SetHook(nullptr);
  EXPECT_EQ(driver.Shown(), 0);
}

}  // namespace
}  // namespace qz::ui
