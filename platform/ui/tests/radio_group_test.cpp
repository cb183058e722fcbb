// The radio group: buttons from its items, their arrangement in columns, the checked entry and
// the click that reports it; a radio button's caption that wraps.
#include "platform/ui/radio_group.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>

#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/text_measurer.h"

namespace qz::ui {
namespace {

class RadioGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    group_ = NewOwned<RadioGroup>(form_);
    group_->SetParent(&form_);
    group_->SetBounds(0, 0, 210, 105);
  }
  FixedTextMeasurer fixed_{7, 14};
  ScopedTextMeasurer scoped_{fixed_};
  Form form_{nullptr};
  RadioGroup* group_ = nullptr;
};

TEST_F(RadioGroupTest, ItemsMakeButtonsArrangedInColumns) {
  for (const char* item : {"One", "Two", "Three"}) group_->Items().Add(item);
  group_->SetColumns(2);
  ASSERT_EQ(group_->ButtonCount(), 3);
  EXPECT_EQ(group_->Buttons(2)->Caption(), "Three");
  EXPECT_EQ(group_->Buttons(0)->Parent(), group_);
  // Two rows share 105 - 14 - 5 = 86 pixels below the caption: 43 each, from 14 + 1.
  EXPECT_EQ(group_->Buttons(0)->BoundsRect(), (Rect{8, 15, 8 + 100, 15 + 43}));
  EXPECT_EQ(group_->Buttons(1)->BoundsRect(), (Rect{8, 58, 8 + 100, 58 + 43}));
  EXPECT_EQ(group_->Buttons(2)->BoundsRect(), (Rect{108, 15, 108 + 100, 15 + 43}));
  group_->SetColumns(1);  // 86 pixels in three rows of 28: the 2 left over go half above
  EXPECT_EQ(group_->Buttons(0)->BoundsRect(), (Rect{8, 16, 8 + 200, 16 + 28}));
  EXPECT_EQ(group_->Buttons(2)->Top(), 16 + 2 * 28);
  group_->Items().SetText("Only");
  ASSERT_EQ(group_->ButtonCount(), 1);
  EXPECT_EQ(group_->Buttons(0)->Caption(), "Only");
  EXPECT_EQ(group_->Buttons(1), nullptr);
}

// Right to left the group was laid out as left to right: its columns and its buttons are
// mirrored (each button's mark stands right of its caption), as a check box is.
TEST_F(RadioGroupTest, RightToLeftMirrorsTheColumnsAndTheButtons) {
  for (const char* item : {"One", "Two", "Three"}) group_->Items().Add(item);
  group_->SetColumns(2);
  group_->SetBiDiMode(BiDiMode::bdRightToLeft);
  auto* box = NewOwned<CheckBox>(form_);
  box->SetParent(&form_);
  box->SetBiDiMode(BiDiMode::bdRightToLeft);
  EXPECT_EQ(group_->Buttons(0)->BoundsRect(), (Rect{102, 15, 102 + 100, 15 + 43}));
  EXPECT_EQ(group_->Buttons(2)->BoundsRect(), (Rect{2, 15, 2 + 100, 15 + 43}));
  form_.Show();
  for (Control* control : {static_cast<Control*>(group_->Buttons(0)), static_cast<Control*>(box)}) {
    QWidget* widget = ui_internal::HandleOf(*control).widget;
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->layoutDirection(), Qt::RightToLeft) << control->ClassName();
    control->SetBiDiMode(BiDiMode::bdLeftToRight);
    EXPECT_EQ(widget->layoutDirection(), Qt::LeftToRight) << control->ClassName();
  }
  group_->SetBiDiMode(BiDiMode::bdLeftToRight);
  EXPECT_EQ(group_->Buttons(0)->Left(), 8);
}

TEST_F(RadioGroupTest, ColumnsStayWithinOneToSixteen) {
  for (int columns : {0, -3}) {
    group_->SetColumns(columns);
    EXPECT_EQ(group_->Columns(), 1);
  }
  group_->SetColumns(40);
  EXPECT_EQ(group_->Columns(), 16);
}

TEST_F(RadioGroupTest, ItemIndexChecksAButtonAndAClickReportsIt) {
  group_->Items().SetText("A\nB\nC");
  int clicks = 0;
  group_->OnClick = [&](Object*) { ++clicks; };
  group_->SetItemIndex(1);
  EXPECT_TRUE(group_->Buttons(1)->Checked());
  EXPECT_EQ(clicks, 0);  // set in code: no click
  group_->Buttons(2)->SetChecked(true);
  EXPECT_EQ(group_->ItemIndex(), 2);
  EXPECT_FALSE(group_->Buttons(1)->Checked());
  EXPECT_EQ(clicks, 1);
  group_->SetItemIndex(7);
  EXPECT_EQ(group_->ItemIndex(), -1);
  EXPECT_FALSE(group_->Buttons(2)->Checked());
}

// A radio button's caption too long for it was cut at its edge. With WordWrap it breaks
// into lines (a word too long where it stops fitting), keeping its accelerator; one that fits
// keeps its one line.
TEST_F(RadioGroupTest, WordWrapBreaksACaptionTooLongForTheButton) {
  RadioButton button(nullptr);
  button.SetParent(&form_);
  button.SetBounds(0, 0, 120, 14);
  const std::string caption = "&Save to /a/path/without/a/space";
  button.SetCaption(caption);
  button.HandleNeeded();
  QAbstractButton* widget =
      qobject_cast<QAbstractButton*>(ui_internal::HandleOf(button).widget.data());
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(button.CaptionLines(120), 1);
  EXPECT_EQ(widget->text().toStdString(), caption);
  button.SetWordWrap(true);
  const int lines = button.CaptionLines(120);
  EXPECT_GE(lines, 3);  // at most 120 / 7 characters a line
  std::string shown = widget->text().toStdString();
  EXPECT_EQ(static_cast<int>(std::count(shown.begin(), shown.end(), '\n')), lines - 1);
  // The same characters, bar the line breaks and a space where a line broke.
  std::erase(shown, '\n');
  std::erase(shown, ' ');
  EXPECT_EQ(shown, "&Saveto/a/path/without/a/space");
  button.SetBounds(0, 0, 400, 14);  // wide enough: one line again
  EXPECT_EQ(widget->text().toStdString(), caption);
  EXPECT_EQ(button.CaptionLines(400), 1);
}

// A group of its required height gives every button at least the height the native
// radio button asks for, below the caption line, in one to three rows.
TEST(RadioGroupHeightTest, RequiredHeightHoldsEveryButtonAsTallAsItAsks) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  Font font;
  font.SetName("Segoe UI");
  for (const int size : {9, 12}) {
    font.SetSize(size);
    for (const auto& [count, columns] : {std::pair{1, 1}, {2, 1}, {5, 2}}) {
      SCOPED_TRACE(std::to_string(size) + " points, " + std::to_string(count) + " items");
      RadioGroup group(nullptr);
      group.SetParent(&form);
      group.SetFont(font);
      group.SetColumns(columns);
      for (int i = 0; i < count; ++i) group.Items().Add("Plain text");
      group.SetBounds(0, 0, 300, RadioGroup::RequiredHeight(font, count, columns));
      for (int i = 0; i < count; ++i) {
        RadioButton& button = *group.Buttons(i);
        button.HandleNeeded();
        EXPECT_GE(button.Height(), ui_internal::HandleOf(button).widget->sizeHint().height());
        EXPECT_LE(button.BoundsRect().bottom, group.Height() - 2);
      }
    }
  }
}

}  // namespace
}  // namespace qz::ui
