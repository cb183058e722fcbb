// The list box: items with objects, owner drawing without focus state, variable heights,
// scrolling by keys and wheel, selection by mouse, a shown tip that follows the hint; a frame
// that moves between containers; and wheel turns over own-drawn controls.
#include "platform/ui/list_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/graphics.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/testing/mouse.h"

namespace qz::ui {
namespace {

struct Tagged : Object {
  explicit Tagged(int n) : n(n) {}
  int n;
};

class ListBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetClientSize(300, 200);
    list_ = NewOwned<ListBox>(form_);
    list_->SetParent(&form_);
    list_->SetBounds(0, 0, 300, 200);
  }
  void Fill(int count) {
    list_->BeginUpdate();
    for (int i = 0; i < count; ++i) list_->AddItem("item " + std::to_string(i));
    list_->EndUpdate();
  }

  Form form_{nullptr};
  ListBox* list_ = nullptr;
};

TEST_F(ListBoxTest, ItemsKeepTheirObjectsAndTheSelectionFollowsEdits) {
  Tagged heading(1), service(2);
  list_->AddItem("Services", &heading);
  list_->AddItem("TQZGDrive", &service);
  list_->InsertItem(0, "first");
  EXPECT_EQ(list_->Items(), (std::vector<std::string>{"first", "Services", "TQZGDrive"}));
  EXPECT_EQ(list_->ItemObject(1), &heading);
  EXPECT_EQ(dynamic_cast<Tagged*>(list_->ItemObject(2))->n, 2);
  EXPECT_EQ(list_->ItemObject(0), nullptr);
  list_->SetItemIndex(2);
  list_->Delete(0);
  EXPECT_EQ(list_->ItemIndex(), 1);
  list_->Delete(1);
  EXPECT_EQ(list_->ItemIndex(), -1);
  list_->SetItemIndex(7);
  EXPECT_EQ(list_->ItemIndex(), -1);
  list_->Clear();
  EXPECT_EQ(list_->Count(), 0);
}

TEST_F(ListBoxTest, OwnerDrawingGetsRectsAndNoFocusState) {
  list_->SetListStyle(ListBoxStyle::lbOwnerDrawFixed);
  list_->SetItemHeight(42);
  Fill(3);
  struct Drawn {
    int index;
    Rect rect;
    OwnerDrawState state;
  };
  std::vector<Drawn> drawn;
  list_->OnDrawItem = [&](Control* control, int index, const Rect& rect, OwnerDrawState state) {
    drawn.push_back({index, rect, state});
    Canvas& canvas = *static_cast<ListBox*>(control)->GetCanvas();
    canvas.GetBrush().color = (state & odSelected) ? clBlue : clYellow;
    canvas.FillRect(rect);
  };
  form_.Show();
  list_->SetFocus();
  list_->SetItemIndex(1);
  Bitmap bitmap(300, 200);
  list_->PaintTo(bitmap.GetCanvas());
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn[0].rect, (Rect{0, 0, 300, 42}));
  EXPECT_EQ(drawn[2].rect, (Rect{0, 84, 300, 126}));
  EXPECT_EQ(drawn[0].state, 0u);
  EXPECT_EQ(drawn[1].state, odSelected);  // focused, yet no focus state
  EXPECT_EQ(bitmap.GetCanvas().GetPixel(10, 60), clBlue);
  EXPECT_EQ(bitmap.GetCanvas().GetPixel(10, 150), ColorToRGB(clWindow));  // below the items
  EXPECT_FALSE(list_->IsScrollBarVisible());
  EXPECT_TRUE(SaveControlToPng(form_, testing::ArtefactDir() + "/list_box_owner_draw.png"));
}

TEST_F(ListBoxTest, VariableHeightsAreMeasuredOncePerUpdate) {
  list_->SetListStyle(ListBoxStyle::lbOwnerDrawVariable);
  int measured = 0;
  list_->OnMeasureItem = [&](Control*, int index, int& height) {
    ++measured;
    height = index % 2 == 0 ? 20 : 50;
  };
  Fill(4);
  EXPECT_EQ(measured, 4);
  EXPECT_EQ(list_->ItemRect(1), (Rect{0, 20, 300, 70}));
  EXPECT_EQ(list_->ItemRect(3), (Rect{0, 90, 300, 140}));
  EXPECT_EQ(list_->ItemAtPos({5, 75}), 2);
  EXPECT_EQ(list_->ItemAtPos({5, 150}), -1);
}

TEST_F(ListBoxTest, KeysMoveTheSelectionIntoViewAndClick) {
  list_->SetItemHeight(40);
  Fill(20);  // 800 pixels in 200
  ASSERT_TRUE(list_->IsScrollBarVisible());
  EXPECT_EQ(list_->ClientWidth(), 300 - 17);
  int clicks = 0;
  list_->OnClick = [&](Object*) { ++clicks; };
  struct Row {
    std::uint16_t key;
    int index, top;
  };
  // With nothing selected the first item is current (marked): Down goes on to the second.
  const Row rows[] = {
      {vkDown, 1, 0}, {vkDown, 2, 0},    {vkNext, 7, 3}, {vkEnd, 19, 15},
      {vkUp, 18, 15}, {vkPrior, 13, 13}, {vkHome, 0, 0},
  };
  int expected_clicks = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.key);
    std::uint16_t key = row.key;
    list_->KeyDown(key, 0);
    EXPECT_EQ(key, 0);
    EXPECT_EQ(list_->ItemIndex(), row.index);
    EXPECT_EQ(list_->TopIndex(), row.top);
    EXPECT_EQ(clicks, ++expected_clicks);
  }
  std::uint16_t key = vkUp;  // already at the top: no move, no click
  list_->KeyDown(key, 0);
  EXPECT_EQ(clicks, expected_clicks);
  std::uint16_t other = vkReturn;  // left to OnKeyDown and the form
  list_->KeyDown(other, 0);
  EXPECT_EQ(other, vkReturn);
}

TEST_F(ListBoxTest, WheelScrollsUnlessTheHandlerTakesIt) {
  list_->SetItemHeight(40);
  Fill(20);
  EXPECT_TRUE(list_->DoMouseWheel(0, -120, {}));
  EXPECT_EQ(list_->TopIndex(), 3);
  EXPECT_TRUE(list_->DoMouseWheel(0, -240, {}));
  EXPECT_EQ(list_->TopIndex(), 9);
  list_->SetTopIndex(100);
  EXPECT_EQ(list_->TopIndex(), 15);                // the last five items fill the list
  EXPECT_FALSE(list_->DoMouseWheel(0, -120, {}));  // at the end: the parent may scroll
  bool asked = false;
  list_->OnMouseWheel = [&](Object*, ShiftState, int, Point, bool& handled) {
    asked = true;
    handled = true;
  };
  EXPECT_TRUE(list_->DoMouseWheel(0, 120, {}));
  EXPECT_TRUE(asked);
  EXPECT_EQ(list_->TopIndex(), 15);
}

TEST_F(ListBoxTest, PressSelectsAndDoubleClickReachesTheHandler) {
  list_->SetItemHeight(40);
  Fill(20);
  list_->SetTopIndex(5);
  form_.Show();
  int double_clicks = 0, clicks = 0;
  list_->OnDblClick = [&](Object*) { ++double_clicks; };
  list_->OnClick = [&](Object*) { ++clicks; };
  QWidget* widget = ui_internal::HandleOf(*list_).widget;
  ASSERT_NE(widget, nullptr);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 90), QPointF(20, 90), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 90), QPointF(20, 90), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(20, 90), QPointF(20, 90), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
  EXPECT_EQ(list_->ItemIndex(), 7);
  EXPECT_EQ(clicks, 1);
  QApplication::sendEvent(widget, &twice);
  EXPECT_EQ(double_clicks, 1);
  QWheelEvent wheel(QPointF(20, 90), QPointF(20, 90), QPoint(), QPoint(0, -120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(widget, &wheel);
  EXPECT_EQ(list_->TopIndex(), 8);
}

TEST_F(ListBoxTest, PlainListDrawsItsTexts) {
  list_->SetItems({"alpha", "beta", "gamma"});
  list_->SetItemIndex(1);
  form_.Show();
  ASSERT_TRUE(SaveControlToPng(form_, testing::ArtefactDir() + "/list_box_plain.png"));
  Bitmap bitmap(300, 200);
  list_->PaintTo(bitmap.GetCanvas());
  EXPECT_EQ(bitmap.GetCanvas().GetPixel(250, 24), ColorToRGB(clHighlight));
  EXPECT_EQ(bitmap.GetCanvas().GetPixel(250, 8), ColorToRGB(clWindow));
}

// An item with a line break was drawn as if it had none ("line1line2"): it is drawn as its text
// with the controls escaped, and the list keeps the item as it was.
TEST_F(ListBoxTest, AnItemShowsItsControlCharacters) {
  list_->SetItems({"line1\r\nline2\t!", "line1%0D%0Aline2%09!"});
  form_.Show();
  Bitmap bitmap(300, 200);
  list_->PaintTo(bitmap.GetCanvas());
  const Rect raw = list_->ItemRect(0);
  const Rect escaped = list_->ItemRect(1);
  ASSERT_EQ(raw.Height(), escaped.Height());
  int differing = 0;
  for (int y = 0; y < raw.Height(); ++y) {
    for (int x = raw.left; x < raw.right; ++x) {
      differing += bitmap.GetCanvas().GetPixel(x, raw.top + y) !=
                   bitmap.GetCanvas().GetPixel(x, escaped.top + y);
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(list_->Item(0), "line1\r\nline2\t!");
}

// A typed character can be handed on to a search box with the box's text selected.
TEST_F(ListBoxTest, TypedCharacterCanStartASearch) {
  auto* search = NewOwned<Edit>(form_);
  search->SetParent(&form_);
  search->SetText("old");
  form_.Show();
  std::vector<std::string> changes;
  search->OnChange = [&](Object*) { changes.push_back(search->Text()); };
  list_->OnKeyPress = [&](Object*, char16_t& key) {
    search->SelectAll();
    search->SetSelText(std::string(1, static_cast<char>(key)));
    key = 0;
  };
  char16_t key = u'd';
  list_->KeyPress(key);
  EXPECT_EQ(search->Text(), "d");
  EXPECT_EQ(changes, std::vector<std::string>{"d"});
}

// A list that names the row under the mouse in its hint: the tip that showed one row's name
// stayed on, with that name, over a row of another name or of none.
TEST_F(ListBoxTest, AShownTipFollowsTheHint) {
  form_.Show();
  QWidget* widget = ui_internal::HandleOf(*list_).widget;
  list_->SetHint("Files_List");
  QHelpEvent pause(QEvent::ToolTip, QPoint(10, 10), widget->mapToGlobal(QPoint(10, 10)));
  QApplication::sendEvent(widget, &pause);
  ASSERT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "Files_List");
  list_->SetHint("Files_Get");
  EXPECT_EQ(QToolTip::text(), "Files_Get");
  list_->SetHint("");
  // Qt fades a tip out on its own timer.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

TEST(FrameTest, FrameMovesBetweenContainersWithItsControls) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  form.SetClientSize(400, 300);
  form.SetColor(clYellow);
  auto* dock = NewOwned<Panel>(form);
  dock->SetParent(&form);
  dock->SetBounds(0, 0, 200, 300);
  dock->SetColor(clAqua);
  auto frame = std::make_unique<Frame>(nullptr);
  auto* label = NewOwned<Label>(*frame);
  label->SetParent(frame.get());
  label->SetAlign(Align::alTop);
  label->SetCaption("Services");
  frame->SetParent(&form);
  frame->SetAlign(Align::alClient);
  EXPECT_EQ(frame->BoundsRect(), (Rect{0, 0, 400, 300}));
  EXPECT_EQ(frame->GetColor(), clYellow);  // the parent's
  EXPECT_EQ(label->Width(), 400);
  frame->SetParent(dock);
  EXPECT_EQ(frame->BoundsRect(), (Rect{0, 0, 200, 300}));
  EXPECT_EQ(frame->GetColor(), clAqua);
  EXPECT_EQ(label->Width(), 200);
  form.Show();
  EXPECT_TRUE(frame->Showing());
  Bitmap bitmap(200, 300);
  frame->PaintTo(bitmap.GetCanvas());
  EXPECT_EQ(bitmap.GetCanvas().GetPixel(100, 200), clAqua);
  frame->SetParent(nullptr);
  EXPECT_FALSE(frame->Showing());
  EXPECT_EQ(label->Parent(), frame.get());
}

// A turn over an own-drawn control goes to its handler first (through the window system's
// delivery, as Qt passes it from widget to parent); one it does not take goes on to the frame
// around it, and one the frame does not take to the form, which takes none here. Beside the
// control the frame hears it first.
TEST(CustomControlTest, WheelGoesToTheControlUnderItFirstThenOn) {
  testing::EnsureGuiForTests();
  Form form(nullptr);
  form.SetClientSize(300, 200);
  auto* frame = NewOwned<Frame>(form);
  frame->SetParent(&form);
  frame->SetAlign(Align::alClient);
  auto* view = NewOwned<CustomControl>(*frame);
  view->SetParent(frame);
  view->SetBounds(0, 0, 100, 100);
  std::vector<std::string> heard;
  bool view_takes = false;
  bool frame_takes = false;
  const auto hear = [&](const char* who, const bool& takes) {
    return [&heard, who, &takes](Object*, ShiftState, int delta, Point, bool& handled) {
      heard.push_back(std::string(who) + " " + std::to_string(delta));
      handled = takes;
    };
  };
  view->OnMouseWheel = hear("view", view_takes);
  frame->OnMouseWheel = hear("frame", frame_takes);
  form.Show();
  struct Row {
    Point at;  // in the frame
    bool view_takes, frame_takes;
    std::vector<std::string> heard;
    bool taken;
  };
  const Row kRows[] = {
      {{50, 50}, true, true, {"view -120"}, true},
      {{50, 50}, false, true, {"view -120", "frame -120"}, true},
      {{50, 50}, false, false, {"view -120", "frame -120"}, false},
      {{200, 150}, true, true, {"frame -120"}, true},
      {{200, 150}, true, false, {"frame -120"}, false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(::testing::PrintToString(row.heard));
    view_takes = row.view_takes;
    frame_takes = row.frame_takes;
    heard.clear();
    EXPECT_EQ(testing::TurnWheelAt(*frame, row.at, -120), row.taken);
    EXPECT_EQ(heard, row.heard);
  }
}

}  // namespace
}  // namespace qz::ui
