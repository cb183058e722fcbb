#include <gtest/gtest.h>

#include <string>

#include "dialogs/QVDialog.h"
#include "dialogs/internal/radio_layout.h"
#include "platform/ui/application.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

// Opens the margins and width hooks to the test.
class LayoutDialog : public TQVDialog {
 public:
  using TQVDialog::TQVDialog;
  using TQVDialog::CalculateWidth;
  using TQVDialog::HorzPadding;
  using TQVDialog::InitialiseMargins;
  int LM() const { return FLeftMargin; }
  int RM() const { return FRightMargin; }
};

class DialogLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  void TearDown() override { ui::Screen::SetPixelsPerInch(0); }
};

TEST_F(DialogLayoutTest, MarginsFollowIconsTextsAndResolution) {
  struct Row {
    const char* name;
    int ppi;
    TTaskDialogIcon main_icon;
    const char* content;
    bool emulate, rtl;
    int lm, rm;
  };
  const Row rows[] = {
      {"title only", 96, tdiNone, "", false, false, 10, 10},
      {"content only", 96, tdiNone, "Body", false, false, 12, 10},
      {"warning icon", 96, tdiWarning, "", false, false, 52, 10},
      {"warning icon, scaled twice", 144, tdiWarning, "", false, false, 84, 15},
      {"message box look", 96, tdiError, "Body", true, false, 55, 10},
      {"right to left", 96, tdiWarning, "", false, true, 12, 50},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ui::Screen::SetPixelsPerInch(row.ppi);  // before the dialog: spacings are scaled when made
    LayoutDialog dialog(nullptr);
    dialog.SetMainIcon(row.main_icon);
    dialog.Content().SetText(row.content);
    dialog.SetEmulateMessageDlg(row.emulate);
    if (row.rtl) dialog.SetBiDiMode(ui::BiDiMode::bdRightToLeft);
    dialog.InitialiseMargins();
    EXPECT_EQ(dialog.LM(), row.lm);
    EXPECT_EQ(dialog.RM(), row.rm);
  }
}

TEST_F(DialogLayoutTest, CalculateWidthIsUnscaledAndAtLeast360) {
  ui::Screen::SetPixelsPerInch(144);
  LayoutDialog dialog(nullptr);
  EXPECT_EQ(dialog.CalculateWidth(), 360);
  dialog.Expando().SetVisible(true);
  dialog.Verification().SetVisible(true);
  dialog.Footer().SetVisible(true);
  dialog.Instruction().SetText("Title");
  dialog.Content().SetText("Body");
  EXPECT_EQ(dialog.CalculateWidth(), 406 + 14 + 27 + 23 + 12);
  dialog.Expando().SetVisible(false);
  EXPECT_EQ(dialog.CalculateWidth(), 388 + 27 + 23 + 12);
  dialog.Verification().SetVisible(false);
  EXPECT_EQ(dialog.CalculateWidth(), 415 + 23 + 12);
}

TEST_F(DialogLayoutTest, ContentLineWidthUnderFixedMetrics) {
  ui::FixedTextMeasurer fixed(7, 14);
  ui::ScopedTextMeasurer scoped(fixed);
  LayoutDialog dialog(nullptr);
  EXPECT_EQ(TQVCustomDialog::RequiredWidth("Hello", ftContent), 35);
  // 2 x 10 around the text, 2 x (4 + 3 + 1) of window frame.
  EXPECT_EQ(dialog.HorzPadding(), 36);
  EXPECT_EQ(dialog.ContentLineWidth("Hello"), 71);
}

TEST_F(DialogLayoutTest, RadioSectionHeight) {
  using dialogs_internal::RadioRows;
  EXPECT_EQ(RadioRows(3, 2), 2);  // 1.5: halves go to even
  EXPECT_EQ(RadioRows(5, 2), 2);  // 2.5
  EXPECT_EQ(RadioRows(7, 2), 4);  // 3.5
  EXPECT_EQ(RadioRows(4, 3), 1);  // 1.33
  EXPECT_EQ(RadioRows(3, 0), 3);  // no columns count as one
  // Three items in two columns with a border below content, text 14 high, at 96 pixels per inch.
  dialogs_internal::RadioSection section;
  section.count = 3;
  section.columns = 2;
  section.text_height = 14;
  section.show_border = true;
  section.vert_margin = 8;
  EXPECT_EQ(dialogs_internal::RadioSectionHeight(section), 69);
  section.show_border = false;
  EXPECT_EQ(dialogs_internal::RadioSectionHeight(section), 3 * 15 + 8 + 12 + 5 + 6);
}

}  // namespace
}  // namespace qz
