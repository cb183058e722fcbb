// The check list box: states per item that move with their items, toggled by a click on the box
// strip or by Space, never on disabled items; drawn beside the text.
#include "platform/ui/check_list_box.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/pixels.h"

namespace qz::ui {
namespace {

class CheckListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    list_ = new CheckListBox(&form_);
    list_->SetParent(&form_);
    list_->SetBounds(0, 0, 160, 100);
    list_->SetItems({"one", "two", "three"});
    list_->OnClickCheck = [this](Object*) { ++clicks_; };
  }
  void ClickBox(int index) {
    const Rect box = list_->CheckRect(index);
    list_->MouseDown(MouseButton::mbLeft, {}, box.left + 2, box.top + 2);
    list_->MouseUp(MouseButton::mbLeft, {}, box.left + 2, box.top + 2);
  }
  Form form_{nullptr};
  CheckListBox* list_ = nullptr;
  int clicks_ = 0;
};

TEST_F(CheckListBoxTest, ClicksAndSpaceToggleEnabledItems) {
  ClickBox(1);
  EXPECT_TRUE(list_->Checked(1));
  EXPECT_EQ(list_->ItemIndex(), 1);
  std::uint16_t space = vkSpace;
  list_->KeyDown(space, {});
  EXPECT_FALSE(list_->Checked(1));
  list_->SetAllowGrayed(true);
  ClickBox(1);
  ClickBox(1);
  EXPECT_EQ(list_->State(1), CheckBoxState::cbGrayed);
  list_->SetItemEnabled(2, false);
  ClickBox(2);
  EXPECT_FALSE(list_->Checked(2));
  EXPECT_EQ(clicks_, 4);
  // A click on the text selects without toggling.
  const Rect item = list_->ItemRect(0);
  list_->MouseDown(MouseButton::mbLeft, {}, item.right - 5, item.top + 2);
  EXPECT_FALSE(list_->Checked(0));
  EXPECT_EQ(list_->ItemIndex(), 0);
}

TEST_F(CheckListBoxTest, StatesMoveWithTheirItems) {
  list_->SetChecked(1, true);
  list_->InsertItem(0, "zero");
  EXPECT_TRUE(list_->Checked(2));
  EXPECT_FALSE(list_->Checked(0));
  list_->Delete(0);
  EXPECT_TRUE(list_->Checked(1));
  list_->SetItems({"a", "b"});
  EXPECT_FALSE(list_->Checked(1));
}

TEST_F(CheckListBoxTest, DrawsTheBoxesBesideTheText) {
  list_->SetChecked(0, true);
  list_->SetAllowGrayed(true);
  list_->SetState(1, CheckBoxState::cbGrayed);
  list_->SetItemEnabled(2, false);
  ASSERT_TRUE(SaveControlToPng(*list_, testing::ArtefactDir() + "/check_list_box.png"));
  // What each box shows. Inside the frame: a dark check, a grey check, nothing; the
  // frame of the disabled box is grey.
  std::unique_ptr<Bitmap> shot = SnapshotControl(*list_);
  const auto inside = [&](int index) {
    const Rect box = list_->CheckRect(index);
    return Rect{box.left + 2, box.top + 2, box.right - 2, box.bottom - 2};
  };
  const auto grey = [](Color c) { return !testing::IsDark(c) && !testing::IsLight(c); };
  EXPECT_GE(testing::CountPixels(*shot, inside(0), testing::IsDark), 8);
  EXPECT_EQ(testing::CountPixels(*shot, inside(1), testing::IsDark), 0);
  EXPECT_GE(testing::CountPixels(*shot, inside(1), grey), 8);
  EXPECT_EQ(testing::CountPixels(*shot, inside(2), [](Color c) { return !testing::IsLight(c); }),
            0);
  EXPECT_GT(testing::CountPixels(*shot, list_->CheckRect(0), testing::IsDark),
            testing::CountPixels(*shot, inside(0), testing::IsDark));
  EXPECT_EQ(testing::CountPixels(*shot, list_->CheckRect(2), testing::IsDark), 0);
}

}  // namespace
}  // namespace qz::ui
