// The input dialog's month calendar: a double click counts only on the calendar's body or a
// date, not on its title or week numbers.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/month_calendar.h"

namespace qz {

class QZ_EXPORT TQVMonthCalendar : public ui::MonthCalendar {
  QZ_UI_CLASS(TQVMonthCalendar)
  explicit TQVMonthCalendar(ui::Component* owner) : ui::MonthCalendar(owner) {}
  void DoubleClicked(ui::Point point) override;
};

}  // namespace qz
