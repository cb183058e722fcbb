// The in-place edit: keys reach the parent first, Tab stays a key, undo and clipboard.
#include "platform/ui/child_edit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <vector>

#include "platform/ui/clipboard.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// Records the keys it sees and takes Enter.
class Host : public CustomControl {
 public:
  using CustomControl::CustomControl;
  // Records the key before zeroing it, so that Enter still shows up in the list as vkReturn. Shift
  // is left out because QTest sends a press of its own for it ahead of Shift+Tab.
  void KeyDown(std::uint16_t& key, ShiftState shift) override {
    if (key != vkShift) seen.push_back({key, shift});
    if (key == vkReturn) key = 0;
  }
  struct Key {
    std::uint16_t key;
    ShiftState shift;
  };
  std::vector<Key> seen;
};

// A form with the edit inside a recording host, and a second edit beside the host. The host's list
// and own_keys_ together show which keys arrived at the parent and which of them went on to the
// edit.
class ChildEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetClientSize(300, 100);
    host_ = NewOwned<Host>(form_);
    host_->SetParent(&form_);
    host_->SetBounds(0, 0, 300, 50);
    edit_ = NewOwned<ChildEdit>(form_);
    edit_->SetParent(host_);
    other_ = NewOwned<Edit>(form_);  // where a Tab would move the focus
    other_->SetParent(&form_);
    other_->SetTop(60);
    edit_->OnKeyDown = [this](Object*, std::uint16_t& key, ShiftState) {
      if (key != vkShift) own_keys_.push_back(key);
    };
    edit_->OnChange = [this](Object*) { ++changes_; };
    form_.Show();
    // Focus needs an active window, so the setup waits for activation before it calls SetFocus.
    QWidget* window = ui_internal::HandleOf(form_).widget;
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    edit_->SetFocus();
  }
  QWidget* EditWidget() { return ui_internal::HandleOf(*edit_).widget; }

  Form form_{nullptr};
  Host* host_ = nullptr;
  ChildEdit* edit_ = nullptr;
  Edit* other_ = nullptr;
  std::vector<std::uint16_t> own_keys_;
  int changes_ = 0;
};

TEST_F(ChildEditTest, KeysReachTheParentFirstAndTabsStayKeys) {
  ASSERT_TRUE(edit_->Focused());
  QTest::keyClick(EditWidget(), Qt::Key_A);
  QTest::keyClick(EditWidget(), Qt::Key_Tab);
  // Qt reports Shift+Tab as a key of its own, Backtab; the controls must see it as vkTab with
  // ssShift.
  QTest::keyClick(EditWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  QTest::keyClick(EditWidget(), Qt::Key_Return);

  ASSERT_EQ(host_->seen.size(), 4u);
  EXPECT_EQ(host_->seen[0].key, 'A');
  EXPECT_EQ(host_->seen[1].key, vkTab);
  EXPECT_EQ(host_->seen[1].shift, 0u);
  EXPECT_EQ(host_->seen[2].key, vkTab);
  EXPECT_EQ(host_->seen[2].shift, ssShift);
  // Enter was taken by the parent; the others went on to the edit.
  EXPECT_EQ(own_keys_, (std::vector<std::uint16_t>{'A', vkTab, vkTab}));
  // The key code is 'A' but the text is "a", as no Shift was held. The Tabs added no characters,
  // hence a single change.
  EXPECT_EQ(edit_->Text(), "a");
  EXPECT_EQ(changes_, 1);
  EXPECT_TRUE(edit_->Focused());  // no Tab moved the focus
}

TEST_F(ChildEditTest, UndoAndClipboardCountAsEdits) {
  QTest::keyClicks(EditWidget(), "abc");
  ASSERT_TRUE(edit_->CanUndo());
  edit_->SetSel(1, 2);
  // Start and length, not start and end: in "abc" this selects "bc", so the cut leaves "a".
  edit_->CutToClipboard();
  EXPECT_EQ(edit_->Text(), "a");
  EXPECT_EQ(Clipboard::GetText(), "bc");
  edit_->PasteFromClipboard();
  edit_->PasteFromClipboard();
  EXPECT_EQ(edit_->Text(), "abcbc");
  // Takes back only the second paste: "abcbc" becomes "abc", not "a".
  edit_->Undo();
  EXPECT_EQ(edit_->Text(), "abc");
  // Three typed letters, one cut, two pastes and one undo make 7 changes.
  EXPECT_EQ(changes_, 3 + 1 + 2 + 1);
  edit_->SetSel(0, 1);
  edit_->CopyToClipboard();
  EXPECT_EQ(Clipboard::GetText(), "a");
  // Copying, unlike cutting, leaves the selection as it was.
  EXPECT_EQ(edit_->SelLength(), 1);
}

}  // namespace
}  // namespace qz::ui
