#include "dialogs/QVMonthCal.h"

namespace qz {

QZ_UI_DEFINE_COMPONENT_CLASS(TQVMonthCalendar, ui::MonthCalendar)

void TQVMonthCalendar::DoubleClicked(ui::Point point) {
  // Only hit codes within mchtCalendarDate's bits: the body and its dates.
  if ((HitTest(point) | ui::mchtCalendarDate) == ui::mchtCalendarDate) {
    ui::MonthCalendar::DoubleClicked(point);
  }
}

}  // namespace qz
