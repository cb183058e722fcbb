// Where a form goes when it shows: the display its DefaultMonitor names, centred in that
// display's work area or on its form, and kept within the work area.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/scroll_box.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/system_metrics.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// Two displays side by side: the primary with a panel at its bottom, the second one with a
// panel at its top.
const Monitor kPrimary{{0, 0, 1000, 700}, {0, 0, 1000, 660}, true};
const Monitor kSecond{{1000, 0, 2000, 800}, {1000, 40, 2000, 800}, false};

class FormPlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    Screen::SetMonitors({kPrimary, kSecond});
  }
  void TearDown() override {
    Application::SetMainForm(nullptr);
    Screen::SetMonitors({});
  }
  // A form on the second display, shown and made the main form.
  Form& ShowMainFormOnTheSecondDisplay() {
    main_.SetBounds(1500, 300, 400, 300);
    main_.Show();
    Application::ProcessMessages();
    Application::SetMainForm(&main_);
    return main_;
  }
  Form main_{nullptr};
};

// The display follows DefaultMonitor.
TEST_F(FormPlacementTest, CentresInTheWorkAreaOfTheDisplayItsDefaultMonitorNames) {
  ShowMainFormOnTheSecondDisplay();
  ASSERT_EQ(Screen::ActiveForm(), &main_);
  struct Row {
    const char* name;
    DefaultMonitor monitor;
    Monitor expected;
  };
  const Row rows[] = {
      {"primary", DefaultMonitor::dmPrimary, kPrimary},
      {"main form's", DefaultMonitor::dmMainForm, kSecond},
      {"active form's", DefaultMonitor::dmActiveForm, kSecond},
      {"where it is", DefaultMonitor::dmDesktop, kPrimary},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Form form(nullptr);
    form.SetBounds(0, 0, 200, 100);
    form.SetPosition(FormPosition::poScreenCenter);
    form.SetDefaultMonitor(row.monitor);
    EXPECT_EQ(form.PlacementMonitor(), row.expected);
    form.Show();
    const Rect& area = row.expected.work_area;
    EXPECT_EQ(form.BoundsRect(), RectFromBounds(area.left + (area.Width() - 200) / 2,
                                                area.top + (area.Height() - 100) / 2, 200, 100));
  }
}

// A form centred on a form near the edge, or larger than the work area, stays within
// the work area, frame and all (the form's position is its frame's, its size the client area's).
TEST_F(FormPlacementTest, KeepsACentredFormWithinTheWorkArea) {
  Form& main = ShowMainFormOnTheSecondDisplay();
  main.SetBounds(1850, 0, 100, 100);
  Form near_edge(nullptr);
  near_edge.SetBounds(0, 0, 400, 300);
  near_edge.SetPosition(FormPosition::poMainFormCenter);
  near_edge.SetDefaultMonitor(DefaultMonitor::dmMainForm);
  near_edge.Show();
  const Size frame = near_edge.FrameSize();
  EXPECT_EQ(frame, (Size{2 * SystemMetrics::FrameWidth(),
                         SystemMetrics::CaptionHeight() + 2 * SystemMetrics::FrameHeight()}));
  EXPECT_EQ(near_edge.FrameRect(), (Rect{1600 - frame.cx, 40, 2000, 340 + frame.cy}));
  EXPECT_EQ(near_edge.BoundsRect(), (Rect{1600 - frame.cx, 40, 2000 - frame.cx, 340}));

  // As tall as the work area less the frame, centred on the screen: the frame's caption would
  // push its bottom border off the work area.
  for (const FormBorderStyle style :
       {FormBorderStyle::bsSizeable, FormBorderStyle::bsDialog, FormBorderStyle::bsNone}) {
    Form tall(nullptr);
    tall.SetBorderStyle(style);
    const Rect area = kPrimary.work_area;
    tall.SetBounds(0, 0, 400, area.Height() - tall.FrameSize().cy);
    tall.SetPosition(FormPosition::poScreenCenter);
    tall.SetDefaultMonitor(DefaultMonitor::dmPrimary);
    tall.Show();
    EXPECT_EQ(tall.FrameRect().top, area.top);
    EXPECT_EQ(tall.FrameRect().bottom, area.bottom);
  }

  Form large(nullptr);
  large.SetBounds(0, 0, 1200, 900);
  large.SetPosition(FormPosition::poScreenCenter);
  large.SetDefaultMonitor(DefaultMonitor::dmPrimary);
  large.Show();
  EXPECT_EQ(large.Left(), 0);
  EXPECT_EQ(large.Top(), 0);
}

// On a display smaller than a form, the form and its frame open within the work area: its size
// and the minimum it keeps (in the window too) are lowered to what the work area holds, and a
// designed position is moved inside. The minimum it was given stays what it reports.
TEST_F(FormPlacementTest, AFormLargerThanTheWorkAreaOpensWithinIt) {
  const Monitor small{{0, 0, 640, 480}, {0, 0, 640, 452}, true};
  Screen::SetMonitors({small});
  struct Row {
    const char* name;
    FormPosition position;
    FormBorderStyle style;
    Rect designed;
    SizeConstraints constraints;
  };
  const Row rows[] = {
      {"designed, with a minimum",
       FormPosition::poDesigned,
       FormBorderStyle::bsSizeable,
       RectFromBounds(100, 50, 900, 600),
       {.min_width = 800, .min_height = 480}},
      {"designed near the edge",
       FormPosition::poDesigned,
       FormBorderStyle::bsDialog,
       RectFromBounds(500, 400, 300, 200),
       {}},
      {"centred, larger",
       FormPosition::poScreenCenter,
       FormBorderStyle::bsDialog,
       RectFromBounds(0, 0, 686, 528),
       {}},
      {"centred, no frame",
       FormPosition::poScreenCenter,
       FormBorderStyle::bsNone,
       RectFromBounds(0, 0, 700, 500),
       {.min_width = 660}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Form form(nullptr);
    form.SetBorderStyle(row.style);
    form.SetConstraints(row.constraints);
    form.SetBounds(row.designed.left, row.designed.top, row.designed.Width(),
                   row.designed.Height());
    form.SetPosition(row.position);
    form.Show();
    const Rect frame = form.FrameRect();
    EXPECT_EQ(frame.MovedWithin(small.work_area), frame);
    EXPECT_EQ(frame.Width(), std::min(row.designed.Width() + form.FrameSize().cx, 640));
    EXPECT_EQ(frame.Height(), std::min(row.designed.Height() + form.FrameSize().cy, 452));
    const QWidget* window = ui_internal::HandleOf(form).widget;
    EXPECT_LE(window->minimumWidth(), form.Width());
    EXPECT_LE(window->minimumHeight(), form.Height());
    EXPECT_EQ(form.Constraints().min_width, row.constraints.min_width);
    // Sizing in code stays within the lowered minimum.
    form.SetBounds(form.Left(), form.Top(), 10, 10);
    EXPECT_LE(form.FrameRect().Width(), 640);
    EXPECT_LE(form.FrameRect().Height(), 452);
  }
}

// Content placed by position that the lowered size would cut scrolls in what the aligned bar
// leaves, down where the height cuts it and across where the width does; the bar stays whole, and
// a control that takes the focus, by Tab too, is scrolled into view.
TEST_F(FormPlacementTest, ContentThatALoweredHeightWouldCutScrolls) {
  struct Case {
    const char* name;
    Size client;
    Point far;  // where the last control sits, past the 640 x 480 work area
  };
  const Case cases[] = {
      {"down", {400, 700}, {10, 600}},
      {"across", {900, 300}, {800, 10}},
      {"both ways", {900, 700}, {800, 600}},
  };
  const Monitor small{{0, 0, 640, 480}, {0, 0, 640, 480}, true};
  Screen::SetMonitors({small});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form form(nullptr);
    form.SetClientSize(c.client.cx, c.client.cy);
    auto* bar = NewOwned<Panel>(form);
    bar->SetParent(&form);
    bar->SetHeight(40);
    bar->SetAlign(Align::alBottom);
    auto* near = NewOwned<Edit>(form);
    near->SetParent(&form);
    near->SetBounds(10, 10, 100, 21);
    auto* far = NewOwned<Edit>(form);
    far->SetParent(&form);
    far->SetBounds(c.far.x, c.far.y, 80, 21);
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(ui_internal::HandleOf(form).widget));
    EXPECT_EQ(bar->Parent(), &form);
    EXPECT_EQ(bar->Top() + bar->Height(), form.ClientHeight());
    EXPECT_EQ(bar->Width(), form.ClientWidth());
    auto* box = dynamic_cast<ScrollBox*>(far->Parent());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(near->Parent(), box);
    EXPECT_EQ(near->ClientToScreen({0, 0}), form.ClientToScreen({10, 10}));
    EXPECT_EQ(box->VertScrollBar().IsScrollBarVisible(), c.far.y + 21 > box->Height());
    EXPECT_EQ(box->HorzScrollBar().IsScrollBarVisible(), c.far.x + 80 > box->Width());
    // Scrolled to the ends, the far control shows whole in the box.
    const auto far_shows = [&] {
      const Point box_at = box->ClientToScreen({0, 0});
      const Point top_left = far->ClientToScreen({0, 0});
      const Point bottom_right = far->ClientToScreen({far->Width(), far->Height()});
      return top_left.x >= box_at.x && top_left.y >= box_at.y &&
             bottom_right.x <= box_at.x + box->ClientWidth() &&
             bottom_right.y <= box_at.y + box->ClientHeight() &&
             bottom_right.y <= bar->ClientToScreen({0, 0}).y;
    };
    EXPECT_FALSE(far_shows());
    box->VertScrollBar().SetPosition(box->VertScrollBar().Range());
    box->HorzScrollBar().SetPosition(box->HorzScrollBar().Range());
    EXPECT_TRUE(far_shows());
    box->VertScrollBar().SetPosition(0);
    box->HorzScrollBar().SetPosition(0);
    near->SetFocus();
    ASSERT_TRUE(near->Focused());
    EXPECT_FALSE(far_shows());
    QTest::keyClick(ui_internal::HandleOf(*near).widget, Qt::Key_Tab);
    ASSERT_TRUE(far->Focused());
    EXPECT_TRUE(far_shows());
  }
  // A form the work area holds keeps what it cuts itself as it is.
  Form form(nullptr);
  form.SetClientSize(500, 300);
  auto* past_edge = NewOwned<Edit>(form);
  past_edge->SetParent(&form);
  past_edge->SetBounds(450, 10, 80, 21);
  form.Show();
  EXPECT_EQ(past_edge->Parent(), &form);
}

}  // namespace
}  // namespace qz::ui
