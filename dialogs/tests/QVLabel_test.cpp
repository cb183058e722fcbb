/*
 * Checks the state, glyph choice, change events and auto-sizing of the expandable label without
 * looking at its pixels. State is set through setters, clicks and simulated mouse input, then read
 * back as a glyph name, event counts or bounds. The glyph depends on expansion, hover, the global
 * mouse button and the enabled flag together, so the order of the steps matters in the hover test.
 */
#include "dialogs/QVLabel.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"

namespace qz {
namespace {

class QVMoreLabelTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
};

TEST_F(QVMoreLabelTest, StartsCollapsedAndReportsEachChangeOnce) {
  TQVMoreLabel label(nullptr);
  EXPECT_FALSE(label.Expanded());
  EXPECT_EQ(label.Width(), 200);
  EXPECT_EQ(label.Height(), 20);
  EXPECT_EQ(label.GlyphName(), "QVD_SHOWCOLD");
  int expanded = 0, collapsed = 0, clicks = 0;
  label.OnExpanded = [&](ui::Object*) { ++expanded; };
  label.OnCollapsed = [&](ui::Object*) { ++collapsed; };
  label.OnClick = [&](ui::Object*) { ++clicks; };
  label.SetExpanded(true);
  label.SetExpanded(true);
  EXPECT_EQ(expanded, 1);
  EXPECT_EQ(label.GlyphName(), "QVD_HIDECOLD");
  // A click toggles the label, so the expanded label collapses and one click raises both
  // OnCollapsed and OnClick.
  label.Click();
  EXPECT_EQ(collapsed, 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(label.Expanded());
}

TEST_F(QVMoreLabelTest, GlyphFollowsHoverAndButtonsOnlyOverTheControl) {
  TQVMoreLabel label(nullptr);
  ui::Mouse::SetButtonDown(ui::MouseButton::mbLeft, true);
  EXPECT_EQ(label.GlyphName(), "QVD_SHOWCOLD");  // pressed elsewhere on the screen
  label.MouseEnter();
  EXPECT_EQ(label.GlyphName(), "QVD_SHOWPRESS");
  // The button state is global to the process, so it is released here and not left down for later
  // tests.
  ui::Mouse::SetButtonDown(ui::MouseButton::mbLeft, false);
  EXPECT_EQ(label.GlyphName(), "QVD_SHOWHOT");
  label.SetEnabled(false);
  EXPECT_EQ(label.GlyphName(), "QVD_SHOWCOLD");
  label.MouseLeave();
}

TEST_F(QVMoreLabelTest, AutoSizeAddsTheGlyphAndKeepsTheRightEdgeForRightToLeft) {
  ui::FixedTextMeasurer fixed(7, 14);
  ui::ScopedTextMeasurer scoped(fixed);
  ui::Form form(nullptr);
  auto* label = ui::NewOwned<TQVMoreLabel>(form);
  label->SetBounds(100, 10, 200, 20);
  label->SetParent(&form);
  label->SetCaption("Details");  // 49 px
  // The paint inset, the glyph and its spacing, the text's own offset, the text (The
  // paint inset was left out, and the text ran past the right edge).
  EXPECT_EQ(label->Width(), 2 + 19 + 4 + 2 + 49);
  EXPECT_EQ(label->Height(), 19);
  EXPECT_EQ(label->Left(), 100);
  int right = label->Left() + label->Width();
  label->SetBiDiMode(ui::BiDiMode::bdRightToLeft);
  label->SetCaption("More details");
  // The new caption is 12 * 7 = 84 px, so the width grows from 76 to 111. With the right edge held
  // at 176, Left moves from 100 to 65.
  EXPECT_EQ(label->Left() + label->Width(), right);
}

}  // namespace
}  // namespace qz
