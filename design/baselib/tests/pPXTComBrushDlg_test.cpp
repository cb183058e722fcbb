// The brush dialog: the brush's colour and style shown and chosen, written back on OK only; the
// colour button and the custom colours kept in the registry; renderings in the light and the
// dark theme.
#include "design/baselib/pPXTComBrushDlg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "design/baselib/pPXTCPGetBase.h"
#include "design/baselib/pPXTCommon.h"
#include "design/baselib/pPXTIdeThemesSvc.h"
#include "design/baselib/pPXTIdeTheming.h"
#include "design/host/host_theming.h"
#include "platform/ide/services.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::design {
namespace {

using ui::BrushStyle;

// The search starts at 1 because item 0 is the custom entry, which may happen to hold the same
// colour. The result is -1 when the list lacks the colour, so callers should ask for one that is
// known to be listed.
int IndexOfColor(const ui::ColorBox& box, ui::Color color) {
  for (int i = 1; i < box.Count(); ++i) {
    if (box.ItemColor(i) == color) return i;
  }
  return -1;
}

class BrushDialogTest : public ::testing::Test {
 protected:
  // XDG_CONFIG_HOME is redirected before this body runs, as members are built first. The host's
  // theming must be in the services before the two initialisers.
  BrushDialogTest() {
    ui::testing::EnsureGuiForTests();
    ide::IDEServices().theming = &host_;
    InitializeIdeTheming();
    InitializeIdeThemesSvc();
  }
  // The hook is removed first because the one set by a test refers to that test's local variables.
  // host_ is still alive here, and the services let go of it in the last line.
  ~BrushDialogTest() override {
    ui::ColorDialog::SetHook(nullptr);
    host_.SetTheme(HostTheme::kLight);
    FinalizeIdeThemesSvc();
    FinalizeIdeTheming();
    ide::IDEServices() = {};
  }

  // dir_ must stay ahead of config_, whose initialiser asks it for the path. Custom colours saved
  // by a test therefore land in the temporary directory and not in the real user's registry.
  testing::TempDir dir_;
  testing::ScopedEnvironment config_{"XDG_CONFIG_HOME", (dir_.path() / "config").string()};
  HostTheming host_;
};

// Both rows make the same choices in the dialog and differ in the button alone, so a difference in
// the result can only come from OK or Cancel.
TEST_F(BrushDialogTest, ChoicesGoBackOnOkOnly) {
  struct Row {
    const char* name;
    const char* button;
    ui::Brush expected;
  };
  const Row rows[] = {
      {"ok", "OK", {ui::clBlue, BrushStyle::bsDiagCross}},
      {"cancel", "Cancel", {ui::clRed, BrushStyle::bsCross}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ui::Brush brush{ui::clRed, BrushStyle::bsCross};
    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      auto& dialog = dynamic_cast<TPXTComBrushEditorDlg&>(form);
      EXPECT_EQ(dialog.Caption(), "Brush Editor");
      // The position in this list is used as an index below: entry 7 is bsDiagCross, the style the
      // OK row expects.
      EXPECT_EQ(dialog.cmb->Items(),
                (std::vector<std::string>{"bsSolid", "bsClear", "bsHorizontal", "bsVertical",
                                          "bsFDiagonal", "bsBDiagonal", "bsCross",
                                          "bsDiagCross"}));
      EXPECT_EQ(dialog.cmbc->Selected(), ui::clRed);
      EXPECT_EQ(dialog.cmb->Text(), "bsCross");
      dialog.WindowActivated(true);
      EXPECT_TRUE(dialog.WasActivated());
      dialog.cmb->Choose(7);
      dialog.cmbc->Choose(IndexOfColor(*dialog.cmbc, ui::clBlue));
      // The preview follows the choices at once, before any button is pressed, while the caller's
      // brush has to wait for OK.
      EXPECT_EQ(dialog.test->GetBrush(), (ui::Brush{ui::clBlue, BrushStyle::bsDiagCross}));
      EXPECT_EQ(dialog.cmb->ItemIndex(), 7);
      EXPECT_TRUE(ui::testing::PressButton(form, row.button));
    });
    // The return value tells whether the dialog was confirmed. bsDiagCross occurs as the expected
    // style in the OK row only, so it serves as the flag for that here.
    EXPECT_EQ(PXTCPGetBrush(brush), row.expected.style == BrushStyle::bsDiagCross);
    EXPECT_EQ(brush, row.expected);
    EXPECT_EQ(driver.Shown(), 1);
  }
}

TEST_F(BrushDialogTest, ColourButtonTakesTheDialogsColourAndTheCustomColoursAreKept) {
  // One custom colour is stored beforehand, so the test can see both that old entries reach the
  // colour dialog and that they survive the saving of a new one.
  ui::Strings stored;
  stored.Add("ColorA=112233");
  PXTComSaveDelphiCustomColor(stored);
  const ui::Color picked = ui::RGB(0x12, 0x34, 0x56);
  std::vector<std::string> seen;
  // The hook takes the place of the colour dialog when the button is clicked. It notes the custom
  // colours before it adds its own, and its true stands for OK.
  ui::ColorDialog::SetHook([&](ui::ColorDialog& colors) {
    seen = colors.CustomColors().Lines();
    EXPECT_EQ(colors.GetColor(), ui::clGreen);  // the colour box's choice
    // The same colour as `picked`, written with blue first: red 0x12, green 0x34 and blue 0x56
    // give 563412.
    colors.CustomColors().Add("ColorB=563412");
    colors.SetColor(picked);
    return true;
  });
  ui::Brush brush{ui::clGreen, BrushStyle::bsSolid};
  ui::testing::ScriptedModalDriver driver;
  driver.Then([&](ui::Form& form) {
    auto& dialog = dynamic_cast<TPXTComBrushEditorDlg&>(form);
    dialog.btnColor->Click();
    // The picked colour is not one of the named ones, so the box has to hold it in its custom
    // entry and select that.
    EXPECT_EQ(dialog.cmbc->ItemIndex(), 0);  // the custom entry
    EXPECT_EQ(dialog.cmbc->Selected(), picked);
    form.SetModalResult(ui::mrOk);
  });
  EXPECT_TRUE(PXTCPGetBrush(brush));
  EXPECT_EQ(seen, std::vector<std::string>{"ColorA=112233"});
  EXPECT_EQ(brush, (ui::Brush{picked, BrushStyle::bsSolid}));

  // Loading into a fresh list shows that both entries came back from the registry, in the order in
  // which they were added.
  ui::Strings kept;
  PXTComLoadDelphiCustomColor(kept);
  EXPECT_EQ(kept.Lines(), (std::vector<std::string>{"ColorA=112233", "ColorB=563412"}));
}

TEST_F(BrushDialogTest, RenderingsInTheLightAndTheDarkTheme) {
  struct Row {
    HostTheme theme;
    const char* png;
  };
  const Row rows[] = {{HostTheme::kLight, "/brush_editor.png"},
                      {HostTheme::kDark, "/brush_editor_dark.png"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.png);
    // Set before the dialog is created, so the form is built in the theme it is rendered in.
    host_.SetTheme(row.theme);
    TPXTComBrushEditorDlg dialog(nullptr);
    // The brush goes to the preview first and SetLabels follows, which brings the rest of the
    // dialog in line with it before the picture is taken.
    dialog.test->SetBrush({ui::clNavy, BrushStyle::bsDiagCross});
    dialog.SetLabels();
    EXPECT_EQ(dialog.ClientWidth(), 398);
    // These bounds keep the colour button and Cancel inside the client area and the preview above
    // the buttons, whatever font the system supplies.
    EXPECT_LE(dialog.btnColor->Left() + dialog.btnColor->Width(), dialog.ClientWidth());
    EXPECT_LT(dialog.test->Top() + dialog.test->Height(), dialog.ok->Top());
    EXPECT_LE(dialog.cancel->Top() + dialog.cancel->Height(), dialog.ClientHeight());
    const std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(dialog);
    ui::Canvas& canvas = shot->GetCanvas();
    int navy = 0;
    const ui::Rect preview = dialog.test->BoundsRect();
    // Two pixels are left out on each side so that the preview's frame does not count as hatching.
    for (int x = preview.left + 2; x < preview.right - 2; ++x) {
      for (int y = preview.top + 2; y < preview.bottom - 2; ++y)
        navy += canvas.GetPixel(x, y) == ui::clNavy;
    }
    // Two diagonals set at most 16 of the 64 pixels in a cell, about a quarter. The limits of an
    // eighth and a half accept that, and reject an empty preview as well as a solid navy one.
    EXPECT_GT(navy, preview.Width() * preview.Height() / 8);  // two lines in every 8 by 8
    EXPECT_LT(navy, preview.Width() * preview.Height() / 2);
    // The red part of one pixel near the corner is enough to tell a dark form background from a
    // light one.
    const bool dark = ui::GetRValue(canvas.GetPixel(3, 3)) < 0x60;
    EXPECT_EQ(dark, row.theme == HostTheme::kDark);
    EXPECT_TRUE(ui::SaveControlToPng(dialog, ui::testing::ArtefactDir() + row.png));
  }
}

}  // namespace
}  // namespace qz::design
