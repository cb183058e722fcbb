// The date-time picker and the month calendar: values in and out, the user's formats, the user's
// changes reported, and where a point of the calendar hits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QDateTimeEdit>
#include <QTableView>
#include <stdexcept>
#include <string>

#include "platform/rtl/date_text.h"
#include "platform/rtl/date_time.h"
#include "platform/ui/date_time_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/month_calendar.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/testing/gui_test_environment.h"

namespace qz::ui {
namespace {

// Finds the native widget of type W among all widgets of the application. With several alive the
// last one found wins, so a test should have one control of that kind and must have created its
// native side before the call; otherwise this throws.
template <class W>
W& OnlyNative() {
  W* found = nullptr;
  for (QWidget* widget : QApplication::allWidgets()) {
    if (auto* w = qobject_cast<W*>(widget)) found = w;
  }
  if (found == nullptr) throw std::runtime_error("no native widget");
  return *found;
}

class DateControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::EnsureGuiForTests();
    // The format settings are shared by the process, so the previous ones are saved before the
    // German ones go in, and TearDown puts them back.
    saved_ = rtl::FormatSettings::Current();
    rtl::FormatSettings german;
    german.date_separator = '.';
    // The slash stands for date_separator, so 7 March 2026 is shown as 07.03.2026. In the time
    // format below, nn means minutes, since mm is the month.
    german.short_date_format = "dd/mm/yyyy";
    german.long_time_format = "hh:nn:ss";
    rtl::FormatSettings::SetCurrent(german);
  }
  void TearDown() override { rtl::FormatSettings::SetCurrent(saved_); }
  Form form_{nullptr};
  rtl::FormatSettings saved_;
  const double when_ =
      rtl::ComposeDateTime(rtl::EncodeDate(2026, 3, 7), rtl::EncodeTime(14, 5, 9, 0));
};

TEST_F(DateControlsTest, PickerShowsItsKindInTheUsersFormat) {
  auto* picker = new DateTimePicker(&form_);
  picker->SetParent(&form_);
  picker->SetDateTime(when_);
  picker->HandleNeeded();
  QDateTimeEdit& edit = OnlyNative<QDateTimeEdit>();
  EXPECT_EQ(edit.text().toStdString(), "07.03.2026");
  EXPECT_TRUE(edit.calendarPopup());
  // The native editor already exists here, so the change of kind must reach it at once.
  picker->SetKind(DateTimeKind::dtkTime);
  EXPECT_EQ(edit.text().toStdString(), "14:05:09");
  // A date-time holds the day and the time of day in one double, so SetDate must replace the day
  // part and leave 14:05:09 in place; SetTime does the reverse.
  picker->SetDate(rtl::EncodeDate(2027, 1, 2));  // keeps the time
  EXPECT_EQ(rtl::DateTimeToStr(picker->DateTime()), "02.01.2027 14:05:09");
  picker->SetTime(rtl::EncodeTime(8, 0, 0, 0));  // keeps the date
  EXPECT_EQ(rtl::DateTimeToStr(picker->DateTime()), "02.01.2027 08:00:00");
}

TEST_F(DateControlsTest, PickerReportsOnlyTheUsersChanges) {
  auto* picker = new DateTimePicker(&form_);
  picker->SetParent(&form_);
  int changes = 0;
  picker->OnChange = [&](Object*) { ++changes; };
  picker->SetDateTime(when_);
  picker->HandleNeeded();
  EXPECT_EQ(changes, 0);
  // Changing the native editor directly stands in for the user. The component's own SetDateTime
  // and the creation of the native editor came before and fired nothing.
  OnlyNative<QDateTimeEdit>().setDate(QDate(2026, 12, 24));
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(rtl::DateToStr(picker->Date()), "24.12.2026");
}

// A calendar that takes double clicks on dates only, as dialogs that close on one do.
class DatesOnlyCalendar : public MonthCalendar {
 public:
  using MonthCalendar::MonthCalendar;
  void DoubleClicked(Point point) override {
    // The comparison holds when the hit has no bits outside mchtCalendarDate. A day name yields
    // mchtCalendarDay, which has other bits, so that double click is dropped.
    if ((HitTest(point) | mchtCalendarDate) == mchtCalendarDate) MonthCalendar::DoubleClicked(point);
  }
};

TEST_F(DateControlsTest, CalendarHitsAndChoices) {
  auto* calendar = new DatesOnlyCalendar(&form_);
  calendar->SetParent(&form_);
  calendar->SetBounds(0, 0, 280, 200);
  calendar->SetDate(when_);
  int clicks = 0, double_clicks = 0;
  calendar->OnClick = [&](Object*) { ++clicks; };
  calendar->OnDblClick = [&](Object*) { ++double_clicks; };
  // The calendar has to be shown and laid out before the cell rectangles below mean anything.
  form_.Show();
  QCalendarWidget& native = OnlyNative<QCalendarWidget>();
  EXPECT_EQ(native.selectedDate(), QDate(2026, 3, 7));

  // This is the object name Qt gives the table inside its calendar widget.
  QTableView* view = native.findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_NE(view, nullptr);
  // Row 0 of the table holds the day names and the rows below it the dates. The rectangles are
  // relative to the table's viewport, so the points are mapped to the calendar widget, whose
  // coordinates HitTest takes.
  const QRect cell = view->visualRect(view->model()->index(3, 3));
  const QPoint in_grid = view->viewport()->mapTo(&native, cell.center());
  const QRect header = view->visualRect(view->model()->index(0, 3));
  const QPoint on_day_name = view->viewport()->mapTo(&native, header.center());
  EXPECT_EQ(calendar->HitTest({in_grid.x(), in_grid.y()}), mchtCalendarDate);
  EXPECT_EQ(calendar->HitTest({on_day_name.x(), on_day_name.y()}), mchtCalendarDay);
  // A point near the top left corner falls in the title bar; negative coordinates lie outside the
  // calendar.
  EXPECT_EQ(calendar->HitTest({5, 5}), mchtTitle);
  EXPECT_EQ(calendar->HitTest({-5, -5}), mchtNowhere);

  // The first double click lands on a day name and is filtered out, the second on a date, hence a
  // count of one.
  calendar->DoubleClicked({on_day_name.x(), on_day_name.y()});
  calendar->DoubleClicked({in_grid.x(), in_grid.y()});
  EXPECT_EQ(double_clicks, 1);

  emit native.clicked(QDate(2026, 3, 19));
  EXPECT_EQ(clicks, 1);
  // The date set at the start carried a time of 14:05:09; after the user's click the value is the
  // bare date.
  EXPECT_EQ(calendar->Date(), rtl::EncodeDate(2026, 3, 19));
  EXPECT_TRUE(SaveControlToPng(*calendar, testing::ArtefactDir() + "/month_calendar.png"));
  form_.Hide();
}

}  // namespace
}  // namespace qz::ui
