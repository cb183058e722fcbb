/*
 * Pins the fixed layout numbers and checks that a screen size or density set by a test is what
 * gets reported. Both settings are static and outlast a test, so each test passes zero at its end.
 */
#include "platform/ui/system_metrics.h"

#include <gtest/gtest.h>

#include "platform/ui/application.h"
#include "platform/ui/os_version.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// Layout arithmetic is checked against these numbers; they must not follow the machine.
TEST(SystemMetricsTest, FixedValuesAndOneMonitorCoveringTheScreen) {
  testing::EnsureGuiForTests();
  static_assert(OsVersion::Major() > 5, "the modern branches are the only ones built");
  EXPECT_EQ(SystemMetrics::CaptionHeight(), 23);
  EXPECT_EQ(SystemMetrics::FrameWidth(), 4);
  EXPECT_EQ(SystemMetrics::DialogFrameWidth(), 3);
  EXPECT_EQ(SystemMetrics::BorderWidth(), 1);
  EXPECT_EQ(SystemMetrics::MonitorCount(), 1);
  Screen::SetSize(1024, 768);
  EXPECT_EQ(SystemMetrics::MonitorRect(), (Rect{0, 0, 1024, 768}));
  // The work area is the whole monitor, with nothing taken off for a task bar.
  EXPECT_EQ(SystemMetrics::WorkArea(), SystemMetrics::MonitorRect());
  Screen::SetSize(0, 0);
}

TEST(ScreenTest, PixelsPerInchCanBeSetAndRestored) {
  EXPECT_EQ(Screen::PixelsPerInch(), 96);
  Screen::SetPixelsPerInch(144);
  EXPECT_EQ(Screen::PixelsPerInch(), 144);
  // Scales a length from 96 to 144 pixels per inch: 10 * 144 / 96 = 15.
  EXPECT_EQ(MulDiv(10, Screen::PixelsPerInch(), 96), 15);
  Screen::SetPixelsPerInch(0);
  EXPECT_EQ(Screen::PixelsPerInch(), 96);
}

}  // namespace
}  // namespace qz::ui
