#include "dialogs/QVProgressBar.h"

#include <gtest/gtest.h>

#include <climits>

#include "platform/ui/application.h"
#include "platform/ui/graphics.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz {
namespace {

class QVProgressBarTest : public ::testing::Test {
 protected:
  void SetUp() override { ui::testing::EnsureGuiForTests(); }
};

TEST_F(QVProgressBarTest, NormalStyleFillsInSinglePrecision) {
  TQVProgressBar bar(nullptr);
  bar.SetBounds(0, 0, 106, 17);
  bar.SetPosition(50);
  EXPECT_EQ(bar.FillRight(), 50);
  ui::Bitmap image(106, 17);
  bar.PaintNormal(image.GetCanvas());
  EXPECT_EQ(image.GetCanvas().GetPixel(1, 8), 0x00800000);
  EXPECT_EQ(image.GetCanvas().GetPixel(49, 8), 0x00800000);
  EXPECT_EQ(image.GetCanvas().GetPixel(50, 8), ui::ColorToRGB(ui::clBtnFace));
  bar.SetMax(0);
  EXPECT_EQ(bar.FillRight(), 105);
  bar.SetMax(3);
  bar.SetPosition(1);
  // 100 / 3 = 33.33333 in single precision; halves round to even.
  EXPECT_EQ(bar.FillRight(), 33);
  bar.SetBounds(0, 0, 9, 17);
  bar.SetMax(2);
  EXPECT_EQ(bar.FillRight(), 2);  // 1 * 1.5 rounds to 2
  bar.SetPosition(1);
  bar.SetBounds(0, 0, 11, 17);
  EXPECT_EQ(bar.FillRight(), 2);  // 1 * 2.5 rounds to 2
  // A position far past the maximum fills the bar and no further (the product of
  // INT_MAX did not fit an integer).
  bar.SetPosition(INT_MAX);
  EXPECT_EQ(bar.FillRight(), 11);
}

// A step past the end of the integer range wrapped to -2147483640; it stops at the end
// (the native bar's position then stays within its Min..Max).
TEST_F(QVProgressBarTest, StepItStopsAtTheEndOfTheIntegerRange) {
  TQVProgressBar own(nullptr);
  TQVProgressBarEx native(nullptr);
  for (int max : {INT_MAX, 100}) {
    own.SetMax(max);
    own.SetStep(10);
    own.SetPosition(INT_MAX - 1);
    own.StepIt();
    EXPECT_EQ(own.Position(), INT_MAX);
    native.SetMax(max);
    native.SetStep(10);
    native.SetPosition(INT_MAX - 1);
    native.StepIt();
    EXPECT_EQ(native.Position(), max);
  }
}

TEST_F(QVProgressBarTest, MarqueeRunsWhileActiveAndNormalAndRestartsOnChanges) {
  TQVProgressBar bar(nullptr);
  bar.SetStyle(psMarquee);
  bar.SetActive(true);
  ASSERT_NE(bar.MarqueeThread(), nullptr);
  EXPECT_EQ(bar.MarqueeThread()->Interval(), 100u);
  bar.SetInterval(50);
  EXPECT_EQ(bar.Interval(), 50u);
  ASSERT_NE(bar.MarqueeThread(), nullptr);
  EXPECT_EQ(bar.MarqueeThread()->Interval(), 50u);
  EXPECT_TRUE(ui::Application::WaitUntil([&] { return bar.MarqueeThread()->FX() >= 16; }, 5000));
  bar.SetPosition(7);
  bar.StepIt();
  EXPECT_EQ(bar.Position(), 7);
  bar.SetState(pbstError);
  EXPECT_EQ(bar.MarqueeThread(), nullptr);
  bar.SetState(pbstNormal);
  EXPECT_NE(bar.MarqueeThread(), nullptr);
  bar.SetStyle(psNormal);
  EXPECT_EQ(bar.MarqueeThread(), nullptr);
  EXPECT_EQ(bar.Position(), 0);
}

TEST_F(QVProgressBarTest, TaskbarWithoutInterfaceAnswersZero) {
  TQVTaskBarProgressImpl taskbar;
  EXPECT_EQ(taskbar.SetProgressState(2), 0);
  EXPECT_EQ(taskbar.SetProgressValue(5, 10), 0);
  TQVProgressBarEx native(nullptr);
  native.SetActive(true);
  EXPECT_TRUE(native.MarqueeActive());
  EXPECT_EQ(native.MarqueeInterval(), 100);
}

}  // namespace
}  // namespace qz
