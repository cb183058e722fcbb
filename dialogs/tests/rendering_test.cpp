// Renders the own-drawn controls with the pinned fonts into the build tree (ui-artefacts/) and
// checks what can be measured on the pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "dialogs/QVButton.h"
#include "dialogs/QVCheckBox.h"
#include "dialogs/QVGraphics.h"
#include "dialogs/QVLabel.h"
#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz {
namespace {

class RenderingTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  // Renders the control alone and returns the picture, read back from the file.
  std::unique_ptr<ui::Bitmap> Render(ui::Control& control, const std::string& name) {
    std::string path = ui::testing::ArtefactDir() + "/" + name + ".png";
    EXPECT_TRUE(ui::SaveControlToPng(control, path));
    auto bitmap = std::make_unique<ui::Bitmap>(control.Width(), control.Height());
    control.PaintTo(bitmap->GetCanvas());
    return bitmap;
  }
  static bool IsBluish(ui::Color c) {
    return ui::GetBValue(c) > 150 && ui::GetRValue(c) < 120 && ui::GetGValue(c) < 120;
  }
  static bool HasInk(ui::Bitmap& bitmap, TRect r, ui::Color background) {
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        if (bitmap.GetCanvas().GetPixel(x, y) != ui::ColorToRGB(background)) return true;
      }
    }
    return false;
  }
  ui::Form form_{nullptr};
};

TEST_F(RenderingTest, CaptionWithEveryMarkupKind) {
  auto* caption = ui::NewOwned<TQVCaptionControl>(form_);
  caption->SetParent(&form_);
  caption->SetColor(ui::clWhite);
  caption->SetBounds(0, 0, 320, 0);
  caption->SetText(
      "Plain, <b>bold</b>, <u>underlined</u>, <i>italic</i> and a "
      "<a href=\"https://example.com\">link that wraps onto the next line</a>.\r\n"
      "A second paragraph<NEWLINE>and a third.");
  ASSERT_GT(caption->Height(), 0);
  auto picture_ptr = Render(*caption, "caption_markup");
  ui::Bitmap& picture = *picture_ptr;
  ASSERT_TRUE(caption->HasLinks());
  // The link wraps: two rectangles, the second one starting a new line at the left edge.
  ASSERT_EQ(caption->Caption()->LinkRectCount(), 2);
  TRect first = caption->Caption()->GetLinkRect(0);
  TRect second = caption->Caption()->GetLinkRect(1);
  EXPECT_GT(second.top, first.top);
  EXPECT_EQ(second.left, 0);
  EXPECT_LE(second.bottom, caption->Height());
  int blue = 0;
  for (int x = second.left; x < second.right; ++x) {
    for (int y = second.top; y < second.bottom; ++y)
      blue += IsBluish(picture.GetCanvas().GetPixel(x, y));
  }
  EXPECT_GT(blue, 10);
  // Five lines of text: the caption's measured height holds them all.
  ui::Screen::MeasureCanvas().SetFont(caption->GetFont());
  int line = ui::Screen::MeasureCanvas().TextHeight("Wg");
  EXPECT_GE(caption->Height(), 4 * line);
  EXPECT_TRUE(
      HasInk(picture, {0, caption->Height() - 2 * line, 320, caption->Height()}, ui::clWhite));
}

TEST_F(RenderingTest, CommandLinkButton) {
  auto* button = ui::NewOwned<TQVCommandLinkButton>(form_);
  button->SetParent(&form_);
  button->SetBounds(0, 0, 360, 60);
  button->SetCaption("&Save the document");
  button->Info().SetText("Keeps the changes in <b>report.odt</b> and closes the editor.");
  auto picture_ptr = Render(*button, "command_link");
  ui::Bitmap& picture = *picture_ptr;
  using Stage = TQVCustomCommandLinkButton::TPaintStage;
  TRect glyph = button->GetRect(Stage::psGlyph);
  TRect caption = button->GetRect(Stage::psCaption);
  TRect info = button->GetRect(Stage::psInfo);
  EXPECT_EQ(glyph, (TRect{10, 13, 26, 29}));
  EXPECT_EQ(caption.left, glyph.right + 7);
  EXPECT_EQ(info.top, caption.bottom + 1);
  EXPECT_EQ(button->Height(), caption.Height() + info.Height() + 21);
  EXPECT_TRUE(HasInk(picture, glyph, ui::clWindow));
  EXPECT_TRUE(HasInk(picture, caption, ui::clWindow));
  EXPECT_TRUE(HasInk(picture, info, ui::clWindow));
  EXPECT_FALSE(HasInk(picture, {caption.right + 2, 0, 360, 8}, ui::clWindow));
}

// The dialog sets a check box's caption off the box with leading blanks; wrapped, the first line
// kept them and stood to the right of the lines below it.
TEST_F(RenderingTest, WrappedCheckBoxCaptionLinesStartTogether) {
  auto* box = ui::NewOwned<TQVCheckBox>(form_);
  box->SetParent(&form_);
  box->SetTransparent(false);
  box->SetColor(ui::clBtnFace);
  box->SetCaption("  Skip such rows without asking from now on, in every file of " +
                  std::string(60, 'x'));
  box->SetBounds(0, 0, 386, 20);
  box->SetHeight(box->HeightForWidth(box->Width()));
  auto picture_ptr = Render(*box, "check_box_wrapped");
  ui::Canvas& picture = picture_ptr->GetCanvas();
  const int text_height = ui::Screen::MeasureCanvas().TextHeight("Wg");
  ASSERT_GE(box->Height(), 3 * text_height);
  // The leftmost ink right of the box: of all the lines, and of the first line alone.
  const ui::Color ground = ui::ColorToRGB(ui::clBtnFace);
  int first_row = -1, leftmost = box->Width(), leftmost_first = box->Width();
  for (int y = 0; y < box->Height(); ++y) {
    for (int x = box->BoxRect().right + 1; x < box->Width(); ++x) {
      if (picture.GetPixel(x, y) == ground) continue;
      if (first_row < 0) first_row = y;
      leftmost = std::min(leftmost, x);
      if (y < first_row + text_height / 2) leftmost_first = std::min(leftmost_first, x);
      break;
    }
  }
  ASSERT_GE(first_row, 0);
  EXPECT_LE(leftmost_first - leftmost, 2);
  EXPECT_GE(leftmost, box->CaptionRect().left);
}

// Right to left, the caption ended one pixel short of the box on its right, touching it. The room
// between box and caption is that of left to right, mirrored.
TEST_F(RenderingTest, CheckBoxCaptionKeepsItsRoomFromTheBoxRightToLeft) {
  struct Drawn {
    TRect caption;
    int room;  // the pixels between the box and the nearest ink of the caption
  };
  auto draw = [this](ui::BiDiMode mode) {
    auto* box = ui::NewOwned<TQVCheckBox>(form_);
    box->SetParent(&form_);
    box->SetTransparent(false);
    box->SetColor(ui::clBtnFace);
    box->SetBiDiMode(mode);
    box->SetCaption("  Do not ask again");  // set off by blanks, as the dialog does
    box->SetBounds(0, 0, 240, 20);
    const bool rtl = mode == ui::BiDiMode::bdRightToLeft;
    auto picture_ptr = Render(*box, rtl ? "check_box_right_to_left" : "check_box_left_to_right");
    const TRect mark = box->BoxRect();
    const TRect beside = rtl ? TRect{0, 0, mark.left, box->Height()}
                             : TRect{mark.right, 0, box->Width(), box->Height()};
    int nearest = -1;
    for (int x = beside.left; x < beside.right; ++x) {
      if (HasInk(*picture_ptr, {x, 0, x + 1, box->Height()}, ui::clBtnFace)) {
        if (rtl || nearest < 0) nearest = x;
      }
    }
    EXPECT_GE(nearest, 0);
    return Drawn{box->CaptionRect(), rtl ? mark.left - 1 - nearest : nearest - mark.right};
  };
  const Drawn left_to_right = draw(ui::BiDiMode::bdLeftToRight);
  const Drawn right_to_left = draw(ui::BiDiMode::bdRightToLeft);
  EXPECT_EQ(right_to_left.caption, (TRect{240 - left_to_right.caption.right, 0,
                                          240 - left_to_right.caption.left, 20}));
  EXPECT_GE(left_to_right.room, 4);
  EXPECT_NEAR(right_to_left.room, left_to_right.room, 1);  // the letters' own sides differ
}

TEST_F(RenderingTest, ExpandableLabel) {
  auto* label = ui::NewOwned<TQVMoreLabel>(form_);
  label->SetParent(&form_);
  label->SetCaption("Show details");
  auto collapsed_ptr = Render(*label, "expander_collapsed");
  ui::Bitmap& collapsed = *collapsed_ptr;
  label->SetExpanded(true);
  label->SetCaption("Hide details");
  auto expanded_ptr = Render(*label, "expander_expanded");
  ui::Bitmap& expanded = *expanded_ptr;
  EXPECT_EQ(label->Height(), std::max(19, ui::Screen::MeasureCanvas().TextHeight("Wg")));
  // The glyph takes the first 19 pixels, the text begins after the spacing.
  EXPECT_TRUE(HasInk(collapsed, {0, 0, 19, 19}, ui::clBtnFace));
  EXPECT_TRUE(HasInk(collapsed, {19 + 4, 0, label->Width(), label->Height()}, ui::clBtnFace));
  EXPECT_FALSE(HasInk(collapsed, {19, 0, 19 + 4, label->Height()}, ui::clBtnFace));
  // Show and hide glyphs differ.
  bool differs = false;
  for (int y = 0; y < 19 && !differs; ++y) {
    for (int x = 0; x < 19 && !differs; ++x) {
      differs = collapsed.GetCanvas().GetPixel(x, y) != expanded.GetCanvas().GetPixel(x, y);
    }
  }
  EXPECT_TRUE(differs);
}

// "Hide details" lost its last letter. An auto-sized expander shows all of its caption:
// the text ends where it ends in a label with room to spare.
TEST_F(RenderingTest, ExpanderShowsItsWholeCaption) {
  auto* label = ui::NewOwned<TQVMoreLabel>(form_);
  label->SetParent(&form_);
  label->SetFont(ui::Screen::MessageFont());
  auto right_ink = [label] {
    ui::Bitmap picture(label->Width(), label->Height());
    label->PaintTo(picture.GetCanvas());
    int right = -1;
    for (int x = 0; x < label->Width(); ++x) {
      if (HasInk(picture, {x, 0, x + 1, label->Height()}, ui::clBtnFace)) right = x;
    }
    return right;
  };
  for (const bool expanded : {false, true}) {
    for (const char* caption : {"Hide details", "Show details", "Expand W"}) {
      SCOPED_TRACE(std::string(caption) + (expanded ? ", expanded" : ", collapsed"));
      label->SetExpanded(expanded);
      label->SetCaption(caption);
      const int sized = right_ink();
      label->SetAutoSize(false);
      label->SetWidth(label->Width() + 40);
      EXPECT_EQ(sized, right_ink());
      label->SetAutoSize(true);
    }
  }
}

}  // namespace
}  // namespace qz
