// Sliding a form in and out: how much of it shows during a slide, and a whole slide run on a
// manual clock (the clock moves on by the slide's time; no timer fires meanwhile).
#include "platform/ui/form_slide.h"

#include <gtest/gtest.h>

#include <QRegion>
#include <QWidget>

#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/manual_clock.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "platform/ui/timer.h"

namespace qz::ui {
namespace {

TEST(FormSlideTest, ShownRowsGrowInAndShrinkOutEvenly) {
  struct Row {
    SlideDirection direction;
    unsigned elapsed, duration;
    int height, rows;
  };
  constexpr SlideDirection in = SlideDirection::sdIn, out = SlideDirection::sdOut;
  const Row rows[] = {
      {in, 0, 500, 200, 0},     {in, 250, 500, 200, 100}, {in, 499, 500, 200, 199},
      {in, 500, 500, 200, 200}, {in, 900, 500, 200, 200}, {out, 0, 500, 200, 200},
      {out, 125, 500, 200, 150}, {out, 500, 500, 200, 0}, {in, 0, 0, 200, 200},
      {out, 0, 0, 200, 0},      {in, 250, 500, -5, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << (row.direction == in ? "in " : "out ") << row.elapsed
                                      << "/" << row.duration << " of " << row.height);
    EXPECT_EQ(SlideShownRows(row.direction, row.elapsed, row.duration, row.height), row.rows);
  }
}

TEST(FormSlideTest, ASlideRunsToItsEndOnTheClockWithoutFiringTimers) {
  testing::EnsureGuiForTests();
  ManualClock clock(1000);
  Form form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  form.Show();
  QWidget* widget = ui_internal::HandleOf(form).widget;
  int fired = 0;
  Timer timer(nullptr);
  timer.SetInterval(100);
  timer.SetOnTimer([&](Object*) { ++fired; });

  SlideForm(form, SlideDirection::sdOut, 500);
  EXPECT_EQ(clock.Now(), 1500u);
  EXPECT_TRUE(QRegion(widget->rect()).intersected(widget->mask()).isEmpty());  // nothing shows
  SlideForm(form, SlideDirection::sdIn, 500);
  EXPECT_EQ(clock.Now(), 2000u);
  EXPECT_TRUE(widget->mask().isEmpty());  // no mask: all of it shows
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(form.Top(), 0);  // the form kept its place
  EXPECT_EQ(form.Height(), 200);
}

}  // namespace
}  // namespace qz::ui
