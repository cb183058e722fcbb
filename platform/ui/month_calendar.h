// A month calendar: one month of days to pick a date from. A double click reports where it hit, so
// that a derived calendar can take only double clicks on dates.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

// What a point of the calendar shows (the platform's hit-test codes).
inline constexpr int mchtNowhere = 0, mchtTitle = 0x10000, mchtCalendar = 0x20000,
                     mchtCalendarDate = 0x20001, mchtCalendarDay = 0x20002,
                     mchtCalendarWeekNum = 0x20003;

class QZ_EXPORT MonthCalendar : public WinControl {
  QZ_UI_CLASS(MonthCalendar)
  explicit MonthCalendar(Component* owner);

  // The chosen date (a whole day).
  double Date() const { return date_; }
  void SetDate(double date);
  // What the client point shows: one of the mcht codes.
  int HitTest(Point point) const;
  // The least height that shows the whole month (its title, day names and six weeks) in the
  // control's font.
  int MonthHeight() const;
  // The least width that holds the day names and dates in the control's font.
  int MonthWidth() const;

  // The user chose a date; the program's changes fire nothing.
  NotifyEvent OnClick;
  // What the user choosing `date` does (the native calendar calls it; tests may too).
  void UserChoose(double date);
  // A double click at a client point: fires OnDblClick. Derived calendars may filter by HitTest.
  virtual void DoubleClicked(Point point);

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;

 private:
  double date_;
};

}  // namespace qz::ui
