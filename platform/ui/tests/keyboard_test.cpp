// The keyboard as the platform's dialogs have it, typed through the layer: Alt with an accelerator
// (and without one), the arrow keys and Tab stop of radio groups, Tab, Enter and Ctrl+Enter in a
// memo, the focus marks of push buttons, of the page control's tabs, of a scroll box, of a
// read-only memo and of the current item of a tree and a check list, and a scroll box scrolled by
// key.
#include "platform/ui/testing/keyboard.h"

#include <gtest/gtest.h>

#include <QImage>
#include <functional>
#include <string>

#include "platform/ui/check_list_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/mask_edit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/spin_edit.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/tree_view.h"

namespace qz::ui {
namespace {

using testing::PressKey;
using testing::TypeText;

class KeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetClientSize(400, 300);
  }
  template <class T>
  T* Add(int top, const std::string& caption = {}) {
    auto* control = NewOwned<T>(form_);
    control->SetParent(&form_);
    control->SetBounds(10, top, 200, 22);
    if (!caption.empty()) control->SetCaption(caption);
    return control;
  }
  void Show() {
    form_.Show();
    ASSERT_TRUE(testing::ActivateForm(form_));
  }
  // Renders `control` into <name>_unfocused.png, presses Tab, which must focus it, and renders it
  // again into <name>_focused.png; the two paths go to `unfocused` and `focused`.
  static void RenderAroundTab(Control& control, const std::string& name, std::string& unfocused,
                              std::string& focused) {
    unfocused = testing::ArtefactDir() + "/" + name + "_unfocused.png";
    ASSERT_TRUE(SaveControlToPng(control, unfocused));
    PressKey(vkTab);
    ASSERT_TRUE(control.Focused());
    focused = testing::ArtefactDir() + "/" + name + "_focused.png";
    ASSERT_TRUE(SaveControlToPng(control, focused));
  }
  Form form_{nullptr};
};

// Alt+E typed "e" into the focused edit instead of moving to the labelled one.
TEST_F(KeyboardTest, AltWithAnAcceleratorFocusesTheLabelledControlAndTypesNothing) {
  auto* name = Add<Edit>(10);
  auto* label = Add<Label>(40, "&Email address");
  auto* email = Add<Edit>(60);
  label->SetFocusControl(email);
  Show();
  name->SetFocus();
  TypeText("Ann");
  PressKey('E', ssAlt);
  EXPECT_TRUE(email->Focused());
  TypeText("a@b");
  EXPECT_EQ(name->Text(), "Ann");
  EXPECT_EQ(email->Text(), "a@b");
}

// An Alt chord that no control takes as its accelerator typed its letter: a password typed as
// "pw" with Alt+Q and Alt+X pressed by mistake came back as "pwqx". No Alt chord types, in any
// kind of text entry.
TEST_F(KeyboardTest, AltChordsThatAreNoAcceleratorTypeNothing) {
  auto* edit = Add<Edit>(10);
  auto* password = Add<Edit>(40);
  password->SetPasswordChar(u'*');
  auto* memo = Add<Memo>(70);
  auto* masked = Add<MaskEdit>(100);
  auto* combo = Add<ComboBox>(130);
  auto* spin = Add<SpinEdit>(160);
  spin->SetRange(0, 999);
  Show();
  struct Row {
    WinControl* control;
    std::function<std::string()> text;
    const char* typed;
    std::uint16_t chord;
  };
  const Row rows[] = {
      {edit, [&] { return edit->Text(); }, "pw", 'Q'},
      {password, [&] { return password->Text(); }, "pw", 'Q'},
      {memo, [&] { return memo->Text(); }, "pw", 'Q'},
      {masked, [&] { return masked->Text(); }, "pw", 'Q'},
      {combo, [&] { return combo->Text(); }, "pw", 'Q'},
      {spin, [&] { return std::to_string(spin->Value()); }, "12", '3'},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control->ClassName());
    row.control->SetFocus();
    ASSERT_TRUE(row.control->Focused());
    TypeText(row.typed);
    PressKey(row.chord, ssAlt);
    PressKey('X', ssAlt | ssShift);
    PressKey(vkTab);  // a spin edit takes what was typed when it loses the focus
    EXPECT_EQ(row.text(), row.typed);
  }
}

// Down moved the focus without checking and left the group; Tab stopped at every
// radio button.
TEST_F(KeyboardTest, ArrowsCheckRoundTheRadioGroupAndTabStopsAtItsCheckedButton) {
  auto* before = Add<Button>(10, "Before");
  auto* small = Add<RadioButton>(40, "Small");
  auto* medium = Add<RadioButton>(70, "Medium");
  auto* large = Add<RadioButton>(100, "Large");
  auto* after = Add<Button>(130, "After");
  auto* other_group = NewOwned<Panel>(form_);
  other_group->SetParent(&form_);
  other_group->SetBounds(220, 10, 150, 100);
  auto* other = NewOwned<RadioButton>(form_);
  other->SetParent(other_group);
  other->SetChecked(true);
  medium->SetChecked(true);
  int clicks = 0;
  for (RadioButton* radio : {small, medium, large}) radio->OnClick = [&](Object*) { ++clicks; };
  Show();
  before->SetFocus();

  PressKey(vkTab);
  EXPECT_TRUE(medium->Focused());  // not the first of the group: its checked button
  struct Step {
    std::uint16_t key;
    RadioButton* reached;
  };
  const Step kSteps[] = {
      {vkDown, large}, {vkDown, small}, {vkUp, large}, {vkRight, small}, {vkLeft, large}};
  for (const Step& step : kSteps) {
    SCOPED_TRACE(step.reached->Caption());
    PressKey(step.key);
    EXPECT_TRUE(step.reached->Focused());
    EXPECT_TRUE(step.reached->Checked());
    for (RadioButton* radio : {small, medium, large}) {
      EXPECT_EQ(radio->Checked(), radio == step.reached);
    }
  }
  EXPECT_EQ(clicks, 5);
  EXPECT_TRUE(other->Checked());  // another parent, another group

  PressKey(vkTab);
  EXPECT_TRUE(after->Focused());
  PressKey(vkTab, ssShift);
  EXPECT_TRUE(large->Focused());
  PressKey(vkTab, ssShift);
  EXPECT_TRUE(before->Focused());
}

// A group whose checked button was disabled had no Tab stop left: the keyboard never reached the
// buttons that could still be chosen. Tab stops at the first enabled one until the checked one is
// enabled again.
TEST_F(KeyboardTest, TabReachesARadioGroupWhoseCheckedButtonIsDisabled) {
  auto* before = Add<Button>(10, "Before");
  auto* small = Add<RadioButton>(40, "Small");
  auto* medium = Add<RadioButton>(70, "Medium");
  auto* large = Add<RadioButton>(100, "Large");
  large->SetChecked(true);
  Show();
  for (const bool enabled : {false, true}) {
    SCOPED_TRACE(enabled);
    small->SetEnabled(enabled);
    large->SetEnabled(enabled);
    before->SetFocus();
    PressKey(vkTab);
    EXPECT_TRUE((enabled ? large : medium)->Focused());
  }
}

// Tab in a memo typed tab characters, so the keyboard never left it.
TEST_F(KeyboardTest, TabLeavesAMemoUnlessItWantsTabs) {
  auto* memo = Add<Memo>(10);
  auto* button = Add<Button>(60, "OK");
  Show();
  memo->SetFocus();
  TypeText("a");
  PressKey(vkTab);
  EXPECT_TRUE(button->Focused());
  PressKey(vkTab, ssShift);
  EXPECT_TRUE(memo->Focused());
  EXPECT_EQ(memo->Text(), "a");

  memo->SetWantTabs(true);
  PressKey(vkTab);
  EXPECT_TRUE(memo->Focused());
  EXPECT_EQ(memo->Text(), "a\t");
}

// Ctrl+Enter added no line to a memo without returns (the string editor asks for it),
// and a line break typed at the end of any memo was dropped with the caret put back at the start.
TEST_F(KeyboardTest, EnterAndCtrlEnterInAMemoFollowWantReturns) {
  auto* memo = Add<Memo>(10);
  auto* ok = Add<Button>(60, "OK");
  ok->SetDefault(true);
  int clicks = 0;
  ok->OnClick = [&](Object*) { ++clicks; };
  Show();
  struct Row {
    bool want_returns, read_only;
    const char* text;
  };
  const Row rows[] = {{true, false, "a\r\nb\r\nc"}, {false, false, "ab\r\nc"}, {false, true, ""}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.want_returns ? "returns" : "no returns") +
                 (row.read_only ? ", read-only" : ""));
    memo->SetText("");
    memo->SetWantReturns(row.want_returns);
    memo->SetReadOnly(row.read_only);
    memo->SetFocus();
    clicks = 0;
    TypeText("a");
    PressKey(vkReturn);
    TypeText("b");
    PressKey(vkReturn, ssCtrl);
    TypeText("c");
    EXPECT_EQ(memo->Text(), row.text);
    EXPECT_EQ(clicks, row.want_returns ? 0 : 1);  // Enter without returns is the default button's
    EXPECT_TRUE(memo->Focused());
  }
}

// Counts the pixels that differ between two renderings of a control; each must lie in `within`.
int ChangedPixels(const std::string& before_png, const std::string& after_png, const Rect& within) {
  const QImage before(QString::fromStdString(before_png));
  const QImage after(QString::fromStdString(after_png));
  int changed = 0;
  for (int y = 0; y < after.height(); ++y) {
    for (int x = 0; x < after.width(); ++x) {
      if (before.pixel(x, y) == after.pixel(x, y)) continue;
      ++changed;
      EXPECT_TRUE(within.Contains({x, y})) << x << "," << y;
    }
  }
  return changed;
}

// The focused default button looked as it does without the focus.
TEST_F(KeyboardTest, FocusedButtonShowsAFocusRectangle) {
  auto* edit = Add<Edit>(10);
  auto* ok = Add<Button>(60, "OK");
  ok->SetDefault(true);
  Show();
  edit->SetFocus();
  std::string unfocused, focused;
  ASSERT_NO_FATAL_FAILURE(RenderAroundTab(*ok, "button", unfocused, focused));
  EXPECT_GT(ChangedPixels(unfocused, focused, {3, 3, ok->Width() - 3, ok->Height() - 3}), 20);
}

// No focus mark ever showed on the page tabs.
TEST_F(KeyboardTest, PageControlMarksItsFocusAndSwitchesTabsByKey) {
  auto* edit = Add<Edit>(10);
  auto* pages = Add<PageControl>(40);
  pages->SetBounds(10, 40, 300, 200);
  TabSheet* editor = pages->AddSheet("Visual Editor");
  TabSheet* options = pages->AddSheet("&Options");
  Show();
  edit->SetFocus();
  std::string unfocused, focused;
  ASSERT_NO_FATAL_FAILURE(RenderAroundTab(*pages, "page_control", unfocused, focused));
  // The mark lies on the active tab.
  EXPECT_GT(ChangedPixels(unfocused, focused, pages->TabRect(editor)), 10);

  PressKey(vkRight);
  EXPECT_EQ(pages->ActivePage(), options);
  PressKey(vkRight);  // the last tab stays
  EXPECT_EQ(pages->ActivePage(), options);
  EXPECT_TRUE(pages->Focused());
  PressKey(vkLeft);
  EXPECT_EQ(pages->ActivePage(), editor);
  edit->SetFocus();
  PressKey('O', ssAlt);  // the tab's accelerator, from anywhere in the form
  EXPECT_EQ(pages->ActivePage(), options);
  EXPECT_TRUE(edit->Focused());
  EXPECT_EQ(edit->Text(), "");
}

// A scroll box that takes the focus showed nothing and no key scrolled it; a read-only memo showed
// no caret and no focus either. Both mark their focus; the box scrolls by the arrow and page keys.
TEST_F(KeyboardTest, ScrollBoxAndReadOnlyMemoMarkTheirFocusAndTheBoxScrollsByKey) {
  auto* before = Add<Button>(10, "Before");
  auto* box = Add<ScrollBox>(40);
  box->SetHeight(100);
  box->SetTabStop(true);
  box->VertScrollBar().SetIncrement(10);
  auto* tall = NewOwned<Panel>(form_);
  tall->SetBounds(0, 0, 150, 400);
  tall->SetParent(box);
  auto* memo = Add<Memo>(150);
  memo->SetReadOnly(true);
  memo->SetHeight(60);
  memo->SetText("one\r\ntwo\r\nthree");
  Show();
  before->SetFocus();
  for (Control* control : {static_cast<Control*>(box), static_cast<Control*>(memo)}) {
    SCOPED_TRACE(control->ClassName());
    std::string unfocused, focused;
    ASSERT_NO_FATAL_FAILURE(RenderAroundTab(
        *control, "focus_mark_" + std::string(control->ClassName()), unfocused, focused));
    const Rect all{0, 0, control->Width(), control->Height()};
    const Rect inside{3, 3, control->Width() - 3, control->Height() - 3};
    int inner = 0;
    EXPECT_GT(ChangedPixels(unfocused, focused, all), 20);
    const QImage a(QString::fromStdString(unfocused)), b(QString::fromStdString(focused));
    for (int y = inside.top; y < inside.bottom; ++y) {
      for (int x = inside.left; x < inside.right; ++x) inner += a.pixel(x, y) != b.pixel(x, y);
    }
    EXPECT_EQ(inner, 0);  // a mark round the edge, over what the control shows
  }
  PressKey(vkTab, ssShift);
  ASSERT_TRUE(box->Focused());
  struct Step {
    std::uint16_t key;
    int position;
  };
  for (const Step& step : {Step{vkDown, 10}, Step{vkNext, 110}, Step{vkEnd, 300}, Step{vkUp, 290},
                           Step{vkPrior, 190}, Step{vkHome, 0}}) {
    PressKey(step.key);
    EXPECT_EQ(box->VertScrollBar().Position(), step.position) << step.key;
  }
  EXPECT_TRUE(box->Focused());  // the arrows scroll; they move no focus
}

// The configuration dialog's category tree and option lists looked the same with and without the
// focus. Their selection shows either way; the focus adds the mark on the current item alone.
TEST_F(KeyboardTest, TreeAndCheckListMarkTheirCurrentItemWhileFocused) {
  auto* edit = Add<Edit>(10);
  auto* tree = Add<TreeView>(40);
  tree->SetHeight(60);
  tree->SetHideSelection(false);
  tree->AddChild(nullptr, "General");
  TreeNode* current = tree->AddChild(nullptr, "Editors");
  tree->SetSelected(current);
  auto* list = Add<CheckListBox>(110);
  list->SetHeight(60);
  list->SetItems({"one", "two", "three"});
  list->SetChecked(1, true);
  list->SetItemIndex(1);
  Show();
  edit->SetFocus();
  std::string unfocused, focused;
  ASSERT_NO_FATAL_FAILURE(RenderAroundTab(*tree, "tree_view", unfocused, focused));
  EXPECT_GT(ChangedPixels(unfocused, focused, tree->LabelRect(current)), 20);
  ASSERT_NO_FATAL_FAILURE(RenderAroundTab(*list, "check_list_box", unfocused, focused));
  const Rect item = list->ItemRect(1);
  // Beside the check box, which stays as it was.
  EXPECT_GT(ChangedPixels(unfocused, focused,
                          {list->CheckRect(1).right + 1, item.top, item.right, item.bottom}),
            20);
}

// A tree with no node selected showed no mark when it took the focus: the first node is then
// current and wears it (and stays unselected).
TEST_F(KeyboardTest, ATreeWithoutASelectionMarksItsFirstNodeWhileFocused) {
  auto* edit = Add<Edit>(10);
  auto* tree = Add<TreeView>(40);
  tree->SetHeight(60);
  TreeNode* first = tree->AddChild(nullptr, "General");
  tree->AddChild(nullptr, "Editors");
  Show();
  edit->SetFocus();
  std::string unfocused, focused;
  ASSERT_NO_FATAL_FAILURE(RenderAroundTab(*tree, "tree_view_unselected", unfocused, focused));
  EXPECT_GT(ChangedPixels(unfocused, focused, tree->LabelRect(first)), 20);
  EXPECT_EQ(tree->CurrentNode(), first);
  EXPECT_EQ(tree->Selected(), nullptr);
}

}  // namespace
}  // namespace qz::ui
