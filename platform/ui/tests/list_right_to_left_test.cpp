// Lists in a right-to-left form: the list box and the check list draw their items as left to
// right does, mirrored (text at the right edge, read right to left; check boxes and their strip
// at the right; the focus mark beside the box), and a click on a mirrored box toggles it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/canvas.h"
#include "platform/ui/check_list_box.h"
#include "platform/ui/form.h"
#include "platform/ui/graphics.h"
#include "platform/ui/list_box.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/testing/mouse.h"
#include "platform/ui/testing/pixels.h"

namespace qz::ui {
namespace {

constexpr int kWidth = 160;

// The first and the last column inside `rect` that holds a pixel for which `hit(x, y)` is true;
// {-1, -1} if none.
struct Columns {
  int first = -1, last = -1;
};
Columns ColumnsWhere(const Rect& rect, const std::function<bool(int, int)>& hit) {
  Columns columns;
  for (int x = rect.left; x < rect.right; ++x) {
    for (int y = rect.top; y < rect.bottom; ++y) {
      if (!hit(x, y)) continue;
      if (columns.first < 0) columns.first = x;
      columns.last = x;
      break;
    }
  }
  return columns;
}

Columns InkColumns(Bitmap& shot, const Rect& rect, bool (*pick)(Color)) {
  return ColumnsWhere(rect, [&](int x, int y) { return pick(shot.GetCanvas().GetPixel(x, y)); });
}

// Where two renderings of one control differ.
Columns ChangedColumns(Bitmap& before, Bitmap& after, const Rect& rect) {
  return ColumnsWhere(rect, [&](int x, int y) {
    return before.GetCanvas().GetPixel(x, y) != after.GetCanvas().GetPixel(x, y);
  });
}

class ListRightToLeftTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    for (Form* form : {&ltr_form_, &rtl_form_}) form->SetClientSize(kWidth, 100);
    rtl_form_.SetBiDiMode(BiDiMode::bdRightToLeft);
  }
  Form& FormFor(BiDiMode mode) { return mode == BiDiMode::bdRightToLeft ? rtl_form_ : ltr_form_; }
  // A list that takes its form's direction.
  template <typename List>
  List* NewList(BiDiMode mode, const std::string& item) {
    auto* list = NewOwned<List>(FormFor(mode));
    list->SetParent(&FormFor(mode));
    list->SetBounds(0, 0, kWidth, 100);
    list->SetItems({item, item, item});
    return list;
  }
  Form ltr_form_{nullptr};
  Form rtl_form_{nullptr};
};

// The item's text lies at the right edge, as far from it as left to right's lies from the left.
TEST_F(ListRightToLeftTest, ListBoxDrawsItsTextAtTheRightEdge) {
  auto* ltr = NewList<ListBox>(BiDiMode::bdLeftToRight, "wide item");
  auto* rtl = NewList<ListBox>(BiDiMode::bdRightToLeft, "wide item");
  ASSERT_TRUE(rtl->UseRightToLeftAlignment());
  const Columns left = InkColumns(*SnapshotControl(*ltr), ltr->ItemRect(0), testing::IsDark);
  const Columns right = InkColumns(*SnapshotControl(*rtl), rtl->ItemRect(0), testing::IsDark);
  ASSERT_GE(left.first, 0);
  EXPECT_LE(left.first, 4);
  EXPECT_NEAR(kWidth - 1 - right.last, left.first, 1);
  EXPECT_NEAR(right.last - right.first, left.last - left.first, 1);
}

// Read right to left, a line that opens in Latin letters ends at the right edge with them: ink
// lies there where it lies for the Latin word alone.
TEST_F(ListRightToLeftTest, ListBoxReadsItsItemsInTheFormsDirection) {
  auto* mixed = NewList<ListBox>(BiDiMode::bdRightToLeft, "XYZ \u05E9\u05DC\u05D5\u05DD 1");
  auto* latin = NewList<ListBox>(BiDiMode::bdRightToLeft, "XYZ");
  const std::unique_ptr<Bitmap> mixed_shot = SnapshotControl(*mixed);
  const std::unique_ptr<Bitmap> latin_shot = SnapshotControl(*latin);
  const Rect item = latin->ItemRect(0);
  const Columns word = InkColumns(*latin_shot, item, testing::IsDark);
  ASSERT_GT(word.first, kWidth / 2);
  const Rect end = {word.first - 1, item.top, item.right, item.bottom};
  // Glyphs may fall a fraction of a pixel apart; where ink lies is what matters.
  int columns_apart = 0;
  for (int x = end.left; x < end.right; ++x) {
    const Rect column = {x, end.top, x + 1, end.bottom};
    columns_apart += (InkColumns(*mixed_shot, column, testing::IsDark).first < 0) !=
                     (InkColumns(*latin_shot, column, testing::IsDark).first < 0);
  }
  EXPECT_LE(columns_apart, 1);
  EXPECT_GE(
      InkColumns(*mixed_shot, {0, item.top, word.first - 2, item.bottom}, testing::IsDark).first,
      0);
}

// The check boxes and their strip lie at the right, mirrored; the text is left of them.
TEST_F(ListRightToLeftTest, CheckListDrawsItsBoxesAtTheRight) {
  auto* ltr = NewList<CheckListBox>(BiDiMode::bdLeftToRight, "item");
  auto* rtl = NewList<CheckListBox>(BiDiMode::bdRightToLeft, "item");
  for (CheckListBox* list : {ltr, rtl}) list->SetItemEnabled(2, false);
  const std::unique_ptr<Bitmap> ltr_shot = SnapshotControl(*ltr);
  const std::unique_ptr<Bitmap> rtl_shot = SnapshotControl(*rtl);
  const auto not_light = [](Color c) { return !testing::IsLight(c); };
  for (int i = 0; i < 3; ++i) {
    const Rect box = ltr->CheckRect(i);
    const Rect mirrored = {kWidth - box.right, box.top, kWidth - box.left, box.bottom};
    EXPECT_EQ(rtl->CheckRect(i), mirrored);
    const Columns ltr_box = InkColumns(*ltr_shot, ltr->ItemRect(i), not_light);
    const Columns rtl_box = InkColumns(*rtl_shot, rtl->ItemRect(i), not_light);
    EXPECT_EQ(ltr_box.first, box.left) << i;
    EXPECT_EQ(rtl_box.last, kWidth - 1 - box.left) << i;
    // The text keeps the box's margin from it on the other side.
    const Columns ltr_text =
        InkColumns(*ltr_shot, {box.right, box.top, kWidth, box.bottom}, testing::IsDark);
    const Columns rtl_text =
        InkColumns(*rtl_shot, {0, box.top, mirrored.left, box.bottom}, testing::IsDark);
    EXPECT_NEAR(mirrored.left - 1 - rtl_text.last, ltr_text.first - box.right, 1) << i;
  }
}

// The focus mark runs from the box's strip to the far edge, mirrored.
TEST_F(ListRightToLeftTest, CheckListMarksTheCurrentItemBesideItsBox) {
  Columns marks[2];
  int index = 0;
  for (BiDiMode mode : {BiDiMode::bdLeftToRight, BiDiMode::bdRightToLeft}) {
    auto* list = NewList<CheckListBox>(mode, "");
    const std::unique_ptr<Bitmap> unfocused = SnapshotControl(*list);
    FormFor(mode).Show();
    ASSERT_TRUE(testing::ActivateForm(FormFor(mode)));
    list->SetFocus();
    ASSERT_TRUE(list->Focused());
    const std::unique_ptr<Bitmap> focused = SnapshotControl(*list);
    FormFor(mode).Hide();
    marks[index++] = ChangedColumns(*focused, *unfocused, list->ItemRect(0));
  }
  ASSERT_GT(marks[0].first, 0);
  EXPECT_EQ(marks[1].first, kWidth - 1 - marks[0].last);
  EXPECT_EQ(marks[1].last, kWidth - 1 - marks[0].first);
}

// A click on the mirrored box toggles it; one where left to right's box lies only selects.
TEST_F(ListRightToLeftTest, ClickOnTheMirroredBoxTogglesIt) {
  auto* list = NewList<CheckListBox>(BiDiMode::bdRightToLeft, "item");
  rtl_form_.Show();
  const int second_row = list->ItemRect(1).top + list->ItemRect(1).Height() / 2;
  testing::ClickAt(*list, {kWidth - 8, second_row});
  EXPECT_TRUE(list->Checked(1));
  const int third_row = list->ItemRect(2).top + list->ItemRect(2).Height() / 2;
  testing::ClickAt(*list, {8, third_row});
  EXPECT_FALSE(list->Checked(2));
  EXPECT_EQ(list->ItemIndex(), 2);
}

}  // namespace
}  // namespace qz::ui
