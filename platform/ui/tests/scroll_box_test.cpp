// The scroll box with top-aligned children that keep margins, and wheel turns over a form.
#include "platform/ui/scroll_box.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QImage>
#include <QScrollBar>
#include <QWheelEvent>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/list_box.h"
#include "platform/ui/rich_edit.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

class ScrollBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetClientSize(300, 200);
    box_ = NewOwned<ScrollBox>(form_);
    box_->SetParent(&form_);
    box_->SetAlign(Align::alClient);
    box_->VertScrollBar().SetIncrement(96);
  }
  // A panel of `height` placed top-aligned at `top` with margins 10, 5, 20, 15.
  Panel* AddPanel(int top, int height) {
    auto* panel = NewOwned<Panel>(form_);
    panel->SetBounds(0, top, 50, height);
    panel->SetMargins({10, 5, 20, 15});
    panel->SetAlignWithMargins(true);
    panel->SetAlign(Align::alTop);
    panel->SetParent(box_);
    return panel;
  }

  Form form_{nullptr};
  ScrollBox* box_ = nullptr;
};

TEST_F(ScrollBoxTest, TopAlignedChildrenKeepTheirMarginsInTopOrder) {
  Panel* second = AddPanel(500, 40);
  Panel* first = AddPanel(0, 30);
  EXPECT_EQ(first->Top(), 5);
  EXPECT_EQ(first->Left(), 10);
  EXPECT_EQ(first->Width(), 300 - 10 - 20);
  EXPECT_EQ(second->Top(), 5 + 30 + 15 + 5);
  EXPECT_EQ(box_->VertScrollBar().Range(), second->Top() + 40 + 15);
  EXPECT_FALSE(box_->VertScrollBar().IsScrollBarVisible());
}

TEST_F(ScrollBoxTest, ScrollingMovesTheChildrenWithinTheRange) {
  Panel* first = AddPanel(0, 150);
  AddPanel(200, 150);
  ControlScrollBar& bar = box_->VertScrollBar();
  ASSERT_TRUE(bar.IsScrollBarVisible());
  EXPECT_EQ(first->Width(), box_->ClientWidth() - 30);  // beside the scroll bar
  bar.SetPosition(96);
  EXPECT_EQ(first->Top(), 5 - 96);
  bar.SetPosition(10000);
  EXPECT_EQ(bar.Position(), bar.Range() - box_->ClientHeight());
  bar.SetPosition(-5);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(first->Top(), 5);
}

// The thumb shows where the view is, on every scroll bar of the layer: at the top of the range
// it is the darker part at the top of the bar, at the end the darker part at the bottom (Fusion's
// light thumb on a darker track read as a thumb at the other end).
TEST_F(ScrollBoxTest, TheThumbIsDarkerThanTheTrackAndSitsAtTheOffset) {
  std::vector<std::string> lines;
  for (int i = 0; i < 40; ++i) lines.push_back("line " + std::to_string(i));
  struct Case {
    const char* name;
    std::function<WinControl*()> make;
    // Scrolls the control to the top or to the end, as its own interface does.
    std::function<void(WinControl&, bool to_end)> scroll;
  };
  const auto by_the_bar = [](QScrollBar& bar, bool to_end) {
    bar.setValue(to_end ? bar.maximum() : bar.minimum());
  };
  const Case kCases[] = {
      {"scroll box",
       [&]() -> WinControl* {
         AddPanel(0, 150);
         AddPanel(200, 150);
         return box_;
       },
       [](WinControl& control, bool to_end) {
         ControlScrollBar& bar = static_cast<ScrollBox&>(control).VertScrollBar();
         bar.SetPosition(to_end ? bar.Range() : 0);
       }},
      {"memo",
       [&]() -> WinControl* {
         auto* memo = NewOwned<Memo>(form_);
         memo->SetScrollBars(ScrollStyle::ssVertical);
         memo->SetLines(lines);
         return memo;
       },
       nullptr},
      {"rich edit",
       [&]() -> WinControl* {
         auto* edit = NewOwned<RichEdit>(form_);
         edit->SetScrollBars(ScrollStyle::ssVertical);
         edit->SetLines(lines);
         return edit;
       },
       nullptr},
      {"combo box's list",
       [&]() -> WinControl* {
         auto* combo = NewOwned<ComboBox>(form_);
         combo->SetItems(lines);
         return combo;
       },
       nullptr},
      {"list box",
       [&]() -> WinControl* {
         auto* list = NewOwned<ListBox>(form_);
         list->SetItems(lines);
         return list;
       },
       [&](WinControl& control, bool to_end) {
         static_cast<ListBox&>(control).SetTopIndex(to_end ? static_cast<int>(lines.size()) : 0);
       }},
  };
  form_.Show();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    WinControl* control = c.make();
    if (control != box_) {
      box_->SetVisible(false);
      control->SetParent(&form_);
      control->SetBounds(0, 0, 300, 200);
    }
    if (auto* combo = qobject_cast<QComboBox*>(ui_internal::HandleOf(*control).widget)) {
      combo->showPopup();
    }
    QScrollBar* bar = nullptr;
    for (QScrollBar* child : ui_internal::HandleOf(*control).widget->findChildren<QScrollBar*>()) {
      if (child->orientation() == Qt::Vertical && child->isVisible()) bar = child;
    }
    ASSERT_NE(bar, nullptr);
    // Just inside each end of the track, past the arrow (as tall as the bar is wide).
    auto lightness_near = [&](bool top) {
      const QImage image = bar->grab().toImage();
      const int y = top ? image.width() + 4 : image.height() - image.width() - 5;
      return image.pixelColor(image.width() / 2, y).lightness();
    };
    const auto scroll = [&](bool to_end) {
      if (c.scroll) {
        c.scroll(*control, to_end);
      } else {
        by_the_bar(*bar, to_end);
      }
    };
    scroll(false);
    EXPECT_LT(lightness_near(true), lightness_near(false));
    scroll(true);
    EXPECT_GT(lightness_near(true), lightness_near(false));
    if (auto* combo = qobject_cast<QComboBox*>(ui_internal::HandleOf(*control).widget)) {
      combo->hidePopup();
    }
    control->SetVisible(false);
  }
}

// A control that takes the focus below or above the view is scrolled into it, as the
// platform's scroll box does (a keyboard user tabbing through a long list sees where they are).
TEST_F(ScrollBoxTest, AControlThatTakesTheFocusIsScrolledIntoView) {
  Panel* first = AddPanel(0, 150);
  Panel* second = AddPanel(200, 150);
  auto* high = NewOwned<Edit>(form_);
  high->SetParent(first);
  high->SetBounds(0, 0, 40, 21);  // 5 .. 26 in the box's content
  auto* low = NewOwned<Edit>(form_);
  low->SetParent(second);
  low->SetBounds(0, 120, 40, 21);  // 5 + 150 + 15 + 5 + 120 = 295 .. 316
  form_.Show();
  QWidget* window = ui_internal::HandleOf(form_).widget;
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  ControlScrollBar& bar = box_->VertScrollBar();
  low->SetFocus();
  EXPECT_EQ(bar.Position(), 316 - box_->ClientHeight());  // its bottom at the view's bottom
  high->SetFocus();
  EXPECT_EQ(bar.Position(), 5);  // its top at the view's top
  bar.SetPosition(bar.Range());
  const int end = bar.Position();
  low->SetFocus();
  EXPECT_EQ(bar.Position(), end);  // in view already: no scrolling
  form_.Hide();
}

// Qt hands a turn that the controls under the mouse ignore on to their window; there the form's
// MouseWheelHandler decides.
TEST_F(ScrollBoxTest, AWheelTurnOverTheWindowGoesToTheFormsHandler) {
  int turns = 0;
  form_.OnMouseWheel = [&](Object*, ShiftState, int delta, Point, bool& handled) {
    EXPECT_EQ(delta, -120);
    ++turns;
    handled = true;
  };
  form_.Show();
  QWidget* target = ui_internal::HandleOf(form_).widget;
  ASSERT_NE(target, nullptr);
  QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
  EXPECT_EQ(turns, 1);
  EXPECT_TRUE(wheel.isAccepted());
  form_.Hide();
}

}  // namespace
}  // namespace qz::ui
