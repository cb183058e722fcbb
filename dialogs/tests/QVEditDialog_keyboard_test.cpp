// The input dialog's controls by keyboard, typed through the user-interface layer: the list and
// the check list have a current item from the start, marked, which Space takes and letters and
// Down move on from; the rich-text input lets Tab go on to the next control.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "dialogs/QVEditDialog.h"
#include "dialogs/QVRichEdit.h"
#include "platform/ui/application.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/graphics.h"
#include "platform/ui/list_box.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/scripted_modal_driver.h"

namespace qz {
namespace {

using ui::testing::PressKey;
using ui::testing::TabUntil;
using ui::testing::TypeText;

// The pixels of `rect` that differ between two renderings of one control.
int ChangedPixels(ui::Bitmap& before, ui::Bitmap& after, const TRect& rect) {
  int changed = 0;
  for (int y = std::max(0, rect.top); y < std::min(rect.bottom, after.Height()); ++y) {
    for (int x = std::max(0, rect.left); x < std::min(rect.right, after.Width()); ++x) {
      changed += before.GetCanvas().GetPixel(x, y) != after.GetCanvas().GetPixel(x, y);
    }
  }
  return changed;
}

class EditDialogKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
  ui::testing::ScriptedModalDriver driver_;
};

// What a list input opens on, what is typed into it, and what it then holds.
struct ListKeys {
  const char* name;
  TQVEditType type;
  const char* value;      // the item the dialog opens on ("" for none)
  int current;            // the item marked as current before any key
  const char* typed;      // blanks are Space, '>' is Down
  int selected;           // the selected item after the keys
  std::vector<int> checked;  // the check list's checked items after the keys
};

void PrintTo(const ListKeys& row, std::ostream* out) { *out << row.name; }

class ListInputKeyboardTest : public EditDialogKeyboardTest,
                              public ::testing::WithParamInterface<ListKeys> {};

// Nothing was current when the list took the focus: no mark showed, the first Space did nothing
// and letters chose no item. The selected item, else the first, is current and marked; Space
// selects it (toggles it in the check list); a letter goes on to the next item that starts with
// it, round the end.
TEST_P(ListInputKeyboardTest, HasACurrentItemThatSpaceTakesAndLettersMove) {
  const ListKeys& row = GetParam();
  TQVEditDialog dialog(nullptr);
  dialog.EditProperties().SetEditType(row.type);
  dialog.EditProperties().Items().SetText("red\r\ngreen\r\nblue\r\nGrey\r\n");
  dialog.EditProperties().SetValue(row.value);
  int marked = 0, selected = -2;
  std::vector<int> checked;
  driver_.Then([&](ui::Form& form) {
    if (ui::testing::ActivateForm(form) &&
        TabUntil([](ui::Control* c) { return dynamic_cast<ui::ListBox*>(c) != nullptr; })) {
      auto* list = dynamic_cast<ui::ListBox*>(ui::Screen::ActiveControl());
      const std::unique_ptr<ui::Bitmap> focused = ui::SnapshotControl(*list);
      PressKey(ui::vkTab);
      const std::unique_ptr<ui::Bitmap> unfocused = ui::SnapshotControl(*list);
      PressKey(ui::vkTab, ui::ssShift);
      marked = ChangedPixels(*focused, *unfocused, list->ItemRect(row.current));
      for (const char* key = row.typed; *key != 0; ++key) {
        if (*key == '>') {
          PressKey(ui::vkDown);
        } else {
          TypeText(std::string(1, *key));
        }
      }
      selected = list->ItemIndex();
      if (auto* check_list = dynamic_cast<ui::CheckListBox*>(list)) {
        for (int i = 0; i < check_list->Count(); ++i) {
          if (check_list->Checked(i)) checked.push_back(i);
        }
      }
    }
    PressKey(ui::vkEscape);
  });
  dialog.Execute();
  EXPECT_EQ(driver_.Unscripted(), 0);
  EXPECT_GT(marked, 10);  // the focus mark, on the current item
  EXPECT_EQ(selected, row.selected);
  EXPECT_EQ(checked, row.checked);
}

INSTANTIATE_TEST_SUITE_P(
    AListInput, ListInputKeyboardTest,
    ::testing::Values(
        ListKeys{"SpaceSelectsTheFirstItem", etListBox, "", 0, " ", 0, {}},
        ListKeys{"SpaceKeepsTheSelectedItem", etListBox, "blue", 2, " ", 2, {}},
        ListKeys{"ALetterSelectsTheItemItStarts", etListBox, "", 0, "b", 2, {}},
        ListKeys{"TheSameLetterGoesOnInAnyCase", etListBox, "", 0, "gg", 3, {}},
        ListKeys{"ALetterGoesRoundTheEnd", etListBox, "Grey", 3, "g", 1, {}},
        ListKeys{"ALetterNoItemStartsChangesNothing", etListBox, "green", 1, "x", 1, {}},
        ListKeys{"CheckListSpaceTogglesTheFirstItem", etCheckListBox, "", 0, " ", -1, {0}},
        ListKeys{"CheckListSpaceTogglesTheSelectedItem", etCheckListBox, "green", 1, " ", 1,
                 {1}},
        ListKeys{"CheckListLettersMoveAndSpaceToggles", etCheckListBox, "", 0, "b r ", 0,
                 {0, 2}},
        ListKeys{"CheckListSpaceTwiceUnchecks", etCheckListBox, "", 0, "  ", -1, {}},
        // The first Down stayed on the marked item: Space, Down, Space unticked what Space had
        // ticked. Down goes on from the item the mark shows, selected or not.
        ListKeys{"DownDownFromNoneSelectsTheThirdItem", etListBox, "", 0, ">>", 2, {}},
        ListKeys{"DownGoesOnFromTheSelectedItem", etListBox, "green", 1, ">", 2, {}},
        ListKeys{"CheckListSpaceDownSpaceTicksTwo", etCheckListBox, "", 0, " > ", 1, {0, 1}},
        ListKeys{"CheckListSpaceDownDownSpaceTicksTheThird", etCheckListBox, "", 0, " >> ", 2,
                 {0, 2}},
        ListKeys{"CheckListDownGoesOnFromTheSelectedItem", etCheckListBox, "green", 1, "> ", 2,
                 {2}}),
    [](const ::testing::TestParamInfo<ListKeys>& info) { return std::string(info.param.name); });

// Tab in the rich-text input typed a tab character, so only Shift+Tab left it. Tab goes on to
// the next control, as in every edit of the dialog; what was typed stays.
TEST_F(EditDialogKeyboardTest, RichTextInputLetsTabGoOn) {
  TQVEditDialog dialog(nullptr);
  dialog.EditProperties().SetEditType(etRTF);
  bool left = false, back = false;
  std::string text;
  driver_.Then([&](ui::Form& form) {
    if (ui::testing::ActivateForm(form) &&
        TabUntil([](ui::Control* c) { return dynamic_cast<TQVRichEdit*>(c) != nullptr; })) {
      auto* rich = dynamic_cast<TQVRichEdit*>(ui::Screen::ActiveControl());
      TypeText("ab");
      PressKey(ui::vkTab);
      left = !rich->Focused();
      PressKey(ui::vkTab, ui::ssShift);
      back = rich->Focused();
      text = rich->Text();
    }
    PressKey(ui::vkEscape);
  });
  dialog.Execute();
  EXPECT_EQ(driver_.Unscripted(), 0);
  EXPECT_TRUE(left);
  EXPECT_TRUE(back);
  EXPECT_EQ(text, "ab");
}

}  // namespace
}  // namespace qz
