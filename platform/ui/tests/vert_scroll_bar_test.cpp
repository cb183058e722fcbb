// The scroll bar of an own-drawn control: parameters, visibility, and the user's requests.
#include "platform/ui/vert_scroll_bar.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QWidget>
#include <vector>

#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// Content of 1000 pixels that scrolls by its own offset, 10 per line.
class Scroller : public CustomControl {
 public:
  explicit Scroller(Component* owner) : CustomControl(owner) {
    bar.OnScroll = [this](ScrollCode code, int position) {
      codes.push_back(code);
      // Only a line down and a drag move the offset. For every other code the old offset goes back
      // to the bar, which shows that the control, not the bar, decides the position.
      if (code == ScrollCode::scLineDown) offset += 10;
      if (code == ScrollCode::scTrack) offset = position;
      Update();
    };
  }
  // A hidden bar has width 0, so the client area then takes the full width.
  Rect ClientRect() const override { return {0, 0, Width() - bar.Width(), Height()}; }
  // The height serves as the page: at 250 pixels the range 0 to 999 leaves 750 as the highest
  // position.
  void Update() { bar.SetParams(0, 999, Height(), offset); }

  VertScrollBar bar{*this};
  std::vector<ScrollCode> codes;
  int offset = 0;

 protected:
  void CreateWnd() override { bar.CreateWnd(); }
};

class VertScrollBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    form_.SetClientSize(300, 300);
    scroller_ = NewOwned<Scroller>(form_);
    scroller_->SetParent(&form_);
    scroller_->SetBounds(0, 0, 200, 250);
    form_.Show();
  }
  QScrollBar* NativeBar() {
    // Finds the native bar by its type, which is unambiguous as long as the control has one scroll
    // bar below it.
    return ui_internal::HandleOf(*scroller_).widget->findChild<QScrollBar*>();
  }
  Form form_{nullptr};
  Scroller* scroller_ = nullptr;
};

TEST_F(VertScrollBarTest, ShowsWhileTheRangeHoldsMoreThanAPageAndClampsThePosition) {
  VertScrollBar& bar = scroller_->bar;
  struct Row {
    int max, page, position, expected_position;
    bool visible;
  };
  // The highest position is max - page + 1, so 5000 becomes 999 - 250 + 1 = 750. A page of 1000
  // holds the whole range and hides the bar, while 999 leaves one pixel to scroll. A max of -1 is
  // an empty range.
  constexpr Row kRows[] = {
      {999, 250, 5000, 750, true}, {999, 250, -3, 0, true}, {999, 1000, 40, 0, false},
      {999, 999, 1, 1, true},      {-1, 250, 7, 0, false},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.max * 10000 + row.page);
    bar.SetParams(0, row.max, row.page, row.position);
    EXPECT_EQ(bar.Position(), row.expected_position);
    EXPECT_EQ(bar.IsVisible(), row.visible);
    EXPECT_EQ(bar.Width(), row.visible ? VertScrollBar::kWidth : 0);
    // Asks about visibility relative to the control, so the answer does not depend on whether the
    // form is on screen.
    EXPECT_EQ(NativeBar()->isVisibleTo(ui_internal::HandleOf(*scroller_).widget), row.visible);
  }
  // The last row hid the bar, so the client area has its full width back.
  EXPECT_EQ(scroller_->ClientWidth(), 200);
  bar.SetParams(0, 999, 250, 0);
  EXPECT_EQ(scroller_->ClientWidth(), 200 - VertScrollBar::kWidth);
  EXPECT_EQ(NativeBar()->geometry(), QRect(200 - VertScrollBar::kWidth, 0, VertScrollBar::kWidth, 250));
  // Only the control is resized, with no new parameters; the native bar must follow the right edge
  // and the height by itself.
  scroller_->SetBounds(0, 0, 180, 200);
  EXPECT_EQ(NativeBar()->geometry(), QRect(180 - VertScrollBar::kWidth, 0, VertScrollBar::kWidth, 200));
}

TEST_F(VertScrollBarTest, TheBarReportsRequestsAndShowsTheControlsAnswer) {
  scroller_->Update();
  QScrollBar* native = NativeBar();
  native->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(scroller_->offset, 10);
  EXPECT_EQ(native->value(), 10);
  native->triggerAction(QAbstractSlider::SliderPageStepAdd);  // the control ignores pages
  EXPECT_EQ(native->value(), 10);
  // 300 is below the limit of 750, so it arrives unclamped as a track request.
  native->setSliderPosition(300);
  EXPECT_EQ(scroller_->offset, 300);
  native->triggerAction(QAbstractSlider::SliderToMaximum);
  native->triggerAction(QAbstractSlider::SliderToMinimum);
  native->triggerAction(QAbstractSlider::SliderSingleStepSub);
  native->triggerAction(QAbstractSlider::SliderPageStepSub);
  // Seven requests give seven codes: the positions the handler writes back to the bar must not
  // come back as further requests.
  EXPECT_EQ(scroller_->codes,
            (std::vector<ScrollCode>{ScrollCode::scLineDown, ScrollCode::scPageDown,
                                     ScrollCode::scTrack, ScrollCode::scBottom, ScrollCode::scTop,
                                     ScrollCode::scLineUp, ScrollCode::scPageUp}));
  EXPECT_EQ(native->value(), 300);
}

}  // namespace
}  // namespace qz::ui
