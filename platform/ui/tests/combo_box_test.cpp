// The combo box: items, the chosen item and the text kept in step, the user's choices and typing
// reported, a list-only box that never shows text of its own.
#include "platform/ui/combo_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

class ComboBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    box_ = new ComboBox(&form_);
    box_->SetParent(&form_);
    box_->SetItems({"red", "green", "blue"});
    box_->OnSelect = [this](Object*) { events_.push_back("select " + box_->Text()); };
    box_->OnChange = [this](Object*) { events_.push_back("change " + box_->Text()); };
  }
  QComboBox& Native() {
    box_->HandleNeeded();
    for (QWidget* w : QApplication::allWidgets()) {
      if (auto* native = qobject_cast<QComboBox*>(w)) return *native;
    }
    throw std::runtime_error("no native combo box");
  }
  Form form_{nullptr};
  ComboBox* box_ = nullptr;
  std::vector<std::string> events_;
};

TEST_F(ComboBoxTest, ItemIndexAndTextFollowEachOther) {
  box_->SetItemIndex(1);
  EXPECT_EQ(box_->Text(), "green");
  box_->SetText("blue");
  EXPECT_EQ(box_->ItemIndex(), 2);
  box_->SetText("purple");  // an editable box keeps any text
  EXPECT_EQ(box_->ItemIndex(), -1);
  EXPECT_EQ(box_->Text(), "purple");
  box_->SetItemIndex(7);
  EXPECT_EQ(box_->ItemIndex(), -1);
  EXPECT_EQ(box_->Text(), "");
  EXPECT_TRUE(events_.empty());  // the program's changes fire nothing
}

TEST_F(ComboBoxTest, AListOnlyBoxShowsOnlyItsItems) {
  box_->SetText("purple");
  box_->SetStyle(ComboBoxStyle::csDropDownList);
  EXPECT_EQ(box_->Text(), "");
  box_->SetText("red");
  EXPECT_EQ(box_->ItemIndex(), 0);
  box_->SetText("orange");
  EXPECT_EQ(box_->Text(), "");
  EXPECT_EQ(box_->ItemIndex(), -1);
  box_->TypeText("green");  // no edit box to type into
  EXPECT_EQ(box_->Text(), "");
}

TEST_F(ComboBoxTest, TheUsersChoiceAndTypingAreReported) {
  QComboBox& native = Native();
  emit native.activated(2);
  EXPECT_EQ(box_->ItemIndex(), 2);
  EXPECT_EQ(box_->Text(), "blue");
  ASSERT_NE(native.lineEdit(), nullptr);
  box_->SetMaxLength(4);
  native.lineEdit()->setText("greenish");  // the native limit cuts it
  emit native.lineEdit()->textEdited(native.lineEdit()->text());
  EXPECT_EQ(box_->Text(), "gree");
  EXPECT_EQ(events_, (std::vector<std::string>{"select blue", "change blue", "change gree"}));
}

TEST_F(ComboBoxTest, TheNativeBoxShowsTheItemsAndTheChoice) {
  box_->SetStyle(ComboBoxStyle::csDropDownList);
  box_->SetItemIndex(1);
  QComboBox& native = Native();
  EXPECT_FALSE(native.isEditable());
  ASSERT_EQ(native.count(), 3);
  EXPECT_EQ(native.currentText().toStdString(), "green");
  box_->Clear();
  EXPECT_EQ(native.count(), 0);
  EXPECT_EQ(box_->ItemIndex(), -1);
}

}  // namespace
}  // namespace qz::ui
