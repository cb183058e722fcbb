// The data editor's shortcuts dialog: its lines as keys and descriptions, its layout, how it
// closes, and its rendering in the light and the dark theme.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "design/apiexplorer/QZ.Connection.Shell.h"
#include "design/apiexplorer/QZ.Connection.ShortcutsInfo.h"
#include "design/apiexplorer/tests/theme_host.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/press_button.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz {
namespace {

// Within a few steps of `expected` in every channel (text edges are smoothed).
bool Near(ui::Color color, ui::Color expected) {
  for (int shift : {0, 8, 16}) {
    const int a = (color >> shift) & 0xFF, b = (expected >> shift) & 0xFF;
    if (a - b > 24 || b - a > 24) return false;
  }
  return true;
}

class ShortcutsInfoTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
};

TEST_F(ShortcutsInfoTest, ListsEachKeyWithItsDescription) {
  const std::pair<const char*, const char*> expected[] = {
      {"Intert",
       "Show available object properties or insert new array element after selected line"},
      {"Shift+Insert",
       "Show available object properties or insert new array element before selected line"},
      {"DoubleClick",
       "Show available object properties or insert new array element for object or array lines"},
      {"DoubleClick", "Show file select dialog for upload line"},
      {"Enter", "Accept currently editing value"},
      {"Escape", "Cancel currently editing value"},
      {"Escape", "Hide unspecified properties"},
      {"Ctrl+Delete", "Reset property value to unspecified or remove array element"},
      {"Alt+Up", "Move object property or array element up inside its parent"},
      {"Alt+Down", "Move object property or array element down inside its parent"},
  };
  TQZShortcutsInfoDialog dialog(nullptr);
  ASSERT_EQ(dialog.ListBox->Count(), static_cast<int>(std::size(expected)));
  for (int i = 0; i < dialog.ListBox->Count(); ++i) {
    SCOPED_TRACE(i);
    const auto [key, text] = TQZShortcutsInfoDialog::SplitLine(dialog.ListBox->Item(i));
    EXPECT_EQ(key, expected[i].first);
    EXPECT_EQ(text, expected[i].second);
  }
}

TEST_F(ShortcutsInfoTest, SplitsAtTheFirstBarAndTrims) {
  struct Row {
    const char* line;
    const char* key;
    const char* text;
  };
  const Row rows[] = {
      {" Alt+Up | moves | up ", "Alt+Up", "moves | up"},
      {"no bar", "no bar", ""},
      {"|only text", "", "only text"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.line);
    const auto [key, text] = TQZShortcutsInfoDialog::SplitLine(row.line);
    EXPECT_EQ(key, row.key);
    EXPECT_EQ(text, row.text);
  }
}

// Rendered light and dark; the keys are drawn in the link colour of the theme, and Close (the
// default and cancel button) ends the dialog with mrClose.
TEST_F(ShortcutsInfoTest, RendersInBothThemesAndCloses) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    apiexplorer_testing::ThemeHost host(dark);
    TQZShortcutsInfoDialog dialog(nullptr);
    EXPECT_EQ(dialog.Caption(), "Data editor shortcuts");
    EXPECT_EQ(dialog.ClientWidth(), 588);
    EXPECT_EQ(dialog.ClientHeight(), 363);
    EXPECT_EQ(dialog.ListBox->ItemHeight(), 42);
    EXPECT_TRUE(dialog.CloseButton->Default());
    EXPECT_TRUE(dialog.CloseButton->Cancel());

    ui::testing::ScriptedModalDriver driver;
    driver.Then([&](ui::Form& form) {
      const ui::Rect list = dialog.ListBox->BoundsRect();
      EXPECT_GT(dialog.HeaderLabel->Top() + dialog.HeaderLabel->Height(), 27);
      EXPECT_LE(dialog.HeaderLabel->Top() + dialog.HeaderLabel->Height(), list.top);
      EXPECT_EQ(dialog.ListBox->ItemRect(1).top - dialog.ListBox->ItemRect(0).top, 42);
      EXPECT_LE(dialog.BottomPanel->Top(), dialog.ClientHeight() - 32);
      const std::string file = dark ? "/shortcuts_info_dark.png" : "/shortcuts_info_light.png";
      EXPECT_TRUE(ui::SaveControlToPng(form, ui::testing::ArtefactDir() + file));

      // Somewhere in the first key ("Intert") the text has the link colour.
      ui::Bitmap picture(dialog.ListBox->Width(), dialog.ListBox->Height());
      dialog.ListBox->PaintTo(picture.GetCanvas());
      const ui::Color link = TQZShellFrame::LINK_COLORS[dark ? 1 : 0];
      int link_pixels = 0;
      for (int x = 32; x < 128; ++x) {
        for (int y = 4; y < 24; ++y) link_pixels += Near(picture.GetCanvas().GetPixel(x, y), link);
      }
      EXPECT_GT(link_pixels, 10);
      EXPECT_TRUE(ui::testing::PressButton(form, "Close"));
    });
    EXPECT_EQ(dialog.ShowModal(), ui::mrClose);
    EXPECT_EQ(driver.Unscripted(), 0);
  }
}

}  // namespace
}  // namespace qz
