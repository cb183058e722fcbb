// The tree view: selection order (right clicks and Shift with the arrows too), pictures and hit tests, in-place editing and
// its veto.
#include "platform/ui/tree_view.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"

namespace qz::ui {
namespace {

class TreeViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetClientSize(200, 120);
    tree_ = NewOwned<TreeView>(form_);
    tree_->SetParent(&form_);
    tree_->SetBounds(0, 0, 200, 120);
    tree_->SetMultiSelect(true);
    tree_->OnDrawImage = [this](Canvas& canvas, const Rect& rect, int index) {
      drawn_.push_back(index);
      canvas.GetBrush().color = index == 1 ? clBlue : clRed;
      canvas.FillRect(rect);
    };
    tree_->OnGetImageIndex = [](Object*, TreeNode* node) {
      node->ImageIndex = node->StateIndex();
      node->SelectedIndex = node->StateIndex();
    };
    op_ = tree_->AddChild(nullptr, "Operator AND");
    op_->SetStateIndex(2);
    a_ = tree_->AddChild(op_, "a");
    a_->SetStateIndex(1);
    b_ = tree_->AddChild(op_, "b");
    b_->SetStateIndex(1);
    c_ = tree_->AddChild(nullptr, "c");
    c_->SetStateIndex(1);
  }
  Form form_{nullptr};
  TreeView* tree_ = nullptr;
  TreeNode *op_, *a_, *b_, *c_;
  std::vector<int> drawn_;
};

TEST_F(TreeViewTest, CtrlClicksKeepTheOrderOfSelection) {
  op_->Expand(true);
  std::vector<TreeNode*> changes;
  tree_->OnChange = [&](Object*, TreeNode* node) { changes.push_back(node); };
  tree_->Select(b_, 0);
  tree_->Select(a_, ssCtrl);
  tree_->Select(c_, ssCtrl);
  EXPECT_EQ(tree_->Selections(), (std::vector<TreeNode*>{b_, a_, c_}));
  EXPECT_EQ(tree_->Selected(), c_);
  tree_->Select(a_, ssCtrl);  // toggles off
  EXPECT_EQ(tree_->Selections(), (std::vector<TreeNode*>{b_, c_}));
  tree_->Delete(op_);  // takes b with it
  EXPECT_EQ(tree_->Selections(), std::vector<TreeNode*>{c_});
  tree_->Select(c_, 0);
  EXPECT_EQ(changes.size(), 5u);
  tree_->SetMultiSelect(false);
  TreeNode* d = tree_->AddChild(nullptr, "d");
  tree_->Select(d, ssCtrl);
  EXPECT_EQ(tree_->Selections(), std::vector<TreeNode*>{d});
}

// The keyboard could select one node only, so what needs two of them (a builder's grouping) needed
// the mouse. Shift with an arrow selects the rows between the one it started from and the one
// reached, top to bottom; an arrow alone selects one again.
TEST_F(TreeViewTest, ShiftArrowsSelectTheRowsFromWhereTheyStarted) {
  op_->Expand(true);  // rows: op, a, b, c
  auto press = [&](std::uint16_t key, ShiftState shift) { tree_->KeyDown(key, shift); };
  tree_->SetSelected(a_);
  press(vkDown, ssShift);
  press(vkDown, ssShift);
  EXPECT_EQ(tree_->Selections(), (std::vector<TreeNode*>{a_, b_, c_}));
  EXPECT_EQ(tree_->Selected(), c_);
  press(vkUp, ssShift);
  press(vkUp, ssShift);
  press(vkUp, ssShift);  // back past the row it started from
  EXPECT_EQ(tree_->Selections(), (std::vector<TreeNode*>{op_, a_}));
  EXPECT_EQ(tree_->Selected(), op_);
  press(vkDown, 0);
  EXPECT_EQ(tree_->Selections(), std::vector<TreeNode*>{a_});
  tree_->Select(c_, ssCtrl);  // from the first node selected
  press(vkUp, ssShift);
  EXPECT_EQ(tree_->Selections(), (std::vector<TreeNode*>{a_, b_}));
  tree_->SetMultiSelect(false);
  press(vkDown, ssShift);
  EXPECT_EQ(tree_->Selections(), std::vector<TreeNode*>{c_});
}

// With nothing selected the first row is current and wears the focus mark, but the first Down
// selected that row instead of the next. The arrows go on from the current node, selected or not,
// and a Shift range starts there.
TEST_F(TreeViewTest, ArrowsGoOnFromTheCurrentNode) {
  op_->Expand(true);  // rows: op, a, b, c
  struct Key {
    std::uint16_t key;
    ShiftState shift;
  };
  struct Row {
    const char* name;
    TreeNode* selected;
    std::vector<Key> keys;
    std::vector<std::string> selections;
  };
  const Row rows[] = {
      {"Down from none", nullptr, {{vkDown, 0}}, {"a"}},
      {"Down, Down from none", nullptr, {{vkDown, 0}, {vkDown, 0}}, {"b"}},
      {"Shift+Down from none", nullptr, {{vkDown, ssShift}}, {"Operator AND", "a"}},
      {"Down from a selected node", a_, {{vkDown, 0}}, {"b"}},
      {"Up from a selected node", b_, {{vkUp, 0}}, {"a"}},
      {"Shift+Up from a selected node", b_, {{vkUp, ssShift}}, {"a", "b"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    tree_->SetSelected(row.selected);
    for (Key key : row.keys) tree_->KeyDown(key.key, key.shift);
    std::vector<std::string> selections;
    for (const TreeNode* node : tree_->Selections()) selections.push_back(node->Text());
    EXPECT_EQ(selections, row.selections);
    ASSERT_NE(tree_->Selected(), nullptr);
    EXPECT_EQ(tree_->Selected()->Text(),
              row.keys.back().key == vkUp ? row.selections.front() : row.selections.back());
  }
}

TEST_F(TreeViewTest, RightClickSelectsOnlyWhenAsked) {
  tree_->SetSelected(op_);
  const Rect label = tree_->LabelRect(c_);
  tree_->MouseDown(MouseButton::mbRight, 0, label.left + 2, label.top + 2);
  EXPECT_EQ(tree_->Selected(), op_);
  tree_->SetRightClickSelect(true);
  tree_->MouseDown(MouseButton::mbRight, 0, label.left + 2, label.top + 2);
  EXPECT_EQ(tree_->Selected(), c_);
  EXPECT_FALSE(tree_->IsEditing());
}

TEST_F(TreeViewTest, RowsPicturesAndHitTests) {
  EXPECT_EQ(tree_->GetNodeAt(5, TreeView::kRowHeight + 2), c_);  // collapsed: a and b hidden
  op_->Expand(true);
  tree_->SetIndent(19);
  const int row = TreeView::kRowHeight;
  EXPECT_EQ(tree_->GetNodeAt(5, row + 2), a_);
  EXPECT_EQ(tree_->GetNodeAt(5, 3 * row + 2), c_);
  EXPECT_EQ(tree_->GetNodeAt(5, 4 * row + 2), nullptr);
  const Rect icon = tree_->IconRect(a_);
  EXPECT_EQ(icon.left, tree_->IconRect(op_).left + 19);
  EXPECT_EQ(icon.Width(), 16);
  EXPECT_EQ(tree_->GetHitTestInfoAt(icon.left + 3, icon.top + 3), HitTest::htOnIcon);
  const Rect label = tree_->LabelRect(a_);
  EXPECT_GT(label.left, icon.right);
  EXPECT_EQ(tree_->GetHitTestInfoAt(label.left + 2, label.top + 2), HitTest::htOnLabel);
  EXPECT_EQ(tree_->GetHitTestInfoAt(label.right + 5, label.top + 2), HitTest::htOnRight);
  EXPECT_EQ(tree_->GetHitTestInfoAt(1, label.top + 2), HitTest::htIndent);
  EXPECT_EQ(tree_->GetHitTestInfoAt(5, 5 * row), HitTest::htNowhere);

  tree_->SetRowSelect(true);
  tree_->SetHideSelection(false);
  tree_->Select(b_, 0);
  const std::string path = testing::ArtefactDir() + "/tree_view.png";
  ASSERT_TRUE(SaveControlToPng(form_, path));
  EXPECT_EQ(drawn_, (std::vector<int>{2, 1, 1, 1}));
}

// A caption with a line break was drawn as if it had none ("line1line2"): it is drawn and
// measured as its text with the controls escaped, and the node keeps the caption as it was.
TEST_F(TreeViewTest, ACaptionShowsItsControlCharacters) {
  TreeNode* raw = tree_->AddChild(nullptr, "line1\r\nline2\t!");
  TreeNode* escaped = tree_->AddChild(nullptr, "line1%0D%0Aline2%09!");
  raw->SetStateIndex(1);
  escaped->SetStateIndex(1);
  form_.Show();
  const Rect raw_label = tree_->LabelRect(raw);
  const Rect escaped_label = tree_->LabelRect(escaped);
  EXPECT_EQ(raw_label.Width(), escaped_label.Width());
  Bitmap bitmap(200, 120);
  tree_->PaintTo(bitmap.GetCanvas());
  int differing = 0;
  for (int y = 0; y < TreeView::kRowHeight; ++y) {
    for (int x = 0; x < tree_->Width(); ++x) {
      differing += bitmap.GetCanvas().GetPixel(x, raw_label.top + y) !=
                   bitmap.GetCanvas().GetPixel(x, escaped_label.top + y);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(raw->Text(), "line1\r\nline2\t!");
}

TEST_F(TreeViewTest, InPlaceEditHonoursTheVetoAndTheEditedText) {
  op_->Expand(true);
  tree_->OnEditing = [](Object*, TreeNode* node, bool& allow) { allow = node->StateIndex() == 1; };
  tree_->OnEdited = [](Object*, TreeNode*, std::string& text) { text += "!"; };
  EXPECT_FALSE(tree_->EditText(op_));
  EXPECT_FALSE(tree_->IsEditing());

  // A click on the label of the one selected node starts the edit.
  const Rect label = tree_->LabelRect(a_);
  tree_->MouseDown(MouseButton::mbLeft, 0, label.left + 2, label.top + 2);
  EXPECT_FALSE(tree_->IsEditing());
  tree_->MouseDown(MouseButton::mbLeft, 0, label.left + 2, label.top + 2);
  ASSERT_TRUE(tree_->IsEditing());
  EXPECT_EQ(tree_->EditControl()->Text(), "a");
  tree_->EditControl()->SetText("apple");
  std::uint16_t key = vkReturn;
  tree_->EditControl()->KeyDown(key, 0);
  EXPECT_FALSE(tree_->IsEditing());
  EXPECT_EQ(a_->Text(), "apple!");

  ASSERT_TRUE(tree_->EditText(b_));
  tree_->EditControl()->SetText("x");
  tree_->EndEdit(false);
  EXPECT_EQ(b_->Text(), "b");
}

// Enter or Escape in the in-place editor hid it while it had the focus, which went on to the next
// control: the arrows that followed worked there, not on the tree. The tree keeps the focus; an
// edit ended by the focus going elsewhere leaves it there.
TEST_F(TreeViewTest, AnEditEndedByItsKeysLeavesTheFocusWithTheTree) {
  ASSERT_TRUE(tree_->EditText(c_));  // makes the editor, so the control after it comes next
  tree_->EndEdit(false);
  Edit* other = NewOwned<Edit>(form_);
  other->SetParent(&form_);
  form_.Show();
  ASSERT_TRUE(testing::ActivateForm(form_));
  struct Row {
    const char* name;
    std::function<void()> end;
    bool tree_focused;
  };
  const Row rows[] = {
      {"Enter", [] { testing::PressKey(vkReturn); }, true},
      {"Escape", [] { testing::PressKey(vkEscape); }, true},
      {"the focus elsewhere", [other] { other->SetFocus(); }, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    tree_->SetFocus();
    ASSERT_TRUE(tree_->EditText(c_));
    ASSERT_TRUE(tree_->EditControl()->Focused());
    row.end();
    EXPECT_FALSE(tree_->IsEditing());
    EXPECT_EQ(tree_->Focused(), row.tree_focused);
    EXPECT_EQ(other->Focused(), !row.tree_focused);
  }
}

}  // namespace
}  // namespace qz::ui
