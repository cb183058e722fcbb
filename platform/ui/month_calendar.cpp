/*
 * Wraps a QCalendarWidget as a control that keeps the chosen day in date_, without a time of day.
 * A change by the program goes from SetDate to UpdateNativeWidget, which blocks the widget's
 * signals. A choice by the user comes back through two signals: selectionChanged stores the date,
 * and clicked goes through UserChoose, which also fires OnClick. Two event filters on the day grid
 * pass double clicks and Enter to the control or its form.
 */
#include "platform/ui/month_calendar.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTableView>
#include <cmath>

#include "platform/rtl/date_time.h"
#include "platform/ui/form.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/internal/qt_date_time.h"

namespace qz::ui {
namespace {

QCalendarWidget* Calendar(ui_internal::ControlHandle& handle) {
  return static_cast<QCalendarWidget*>(handle.widget.data());
}

QTableView* DayView(const QCalendarWidget& calendar) {
  // The grid is an inner child of Qt's calendar, reachable by its object name; the result is null
  // when no child has that name, so callers check it.
  return calendar.findChild<QTableView*>("qt_calendar_calendarview");
}

// Hands a double click on the day grid to the calendar control, at its client point.
class DoubleClickFilter : public QObject {
 public:
  DoubleClickFilter(MonthCalendar* control, QCalendarWidget* calendar)
      : QObject(calendar), control_(control), calendar_(calendar) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonDblClick) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      auto* widget = static_cast<QWidget*>(watched);
      // The mouse position is relative to the watched viewport, while HitTest takes points
      // relative to the calendar.
      const QPoint p = widget->mapTo(calendar_, mouse->position().toPoint());
      ui_internal::Guarded([&] { control_->DoubleClicked({p.x(), p.y()}); });
    }
    // False lets the grid handle the double click as well.
    return false;
  }

 private:
  MonthCalendar* control_;
  QCalendarWidget* calendar_;
};

// The day grid takes Enter for itself: it goes to the window's default button, as in an edit.
class ReturnKeyFilter : public QObject {
 public:
  ReturnKeyFilter(MonthCalendar* control, QObject* parent) : QObject(parent), control_(control) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) return false;
    Form* form = control_->ParentForm();
    // With no form to take the key, the grid keeps it.
    if (form == nullptr) return false;
    ui_internal::Guarded([&] {
      form->HandleDialogInput(vkReturn, 0, ui_internal::ShiftOf(key->modifiers()));
    });
    // The grid does not see the key from here on, whatever the form did with it.
    return true;
  }

 private:
  MonthCalendar* control_;
};

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(MonthCalendar, WinControl)

MonthCalendar::MonthCalendar(Component* owner)
    : WinControl(owner), date_(std::trunc(rtl::Now())) {
  SetBounds(0, 0, 225, 160);
  SetTabStop(true);
}

void MonthCalendar::SetDate(double date) {
  // Drops the time of day: 45000.75 is kept as 45000.
  date_ = std::trunc(date);
  if (HandleAllocated()) UpdateNativeWidget();
}

// Fires OnClick even when the date equals the one already chosen.
void MonthCalendar::UserChoose(double date) {
  date_ = std::trunc(date);
  if (OnClick) OnClick(this);
}

void MonthCalendar::DoubleClicked(Point) { DblClick(); }

int MonthCalendar::HitTest(Point point) const {
  if (!HandleAllocated()) return mchtNowhere;
  QCalendarWidget* calendar = Calendar(Native());
  const QPoint p(point.x, point.y);
  QTableView* view = DayView(*calendar);
  if (view == nullptr) return mchtNowhere;
  // indexAt expects viewport coordinates, so the calendar's point is converted first.
  const QPoint in_view = view->viewport()->mapFrom(calendar, p);
  if (view->viewport()->rect().contains(in_view)) {
    const QModelIndex index = view->indexAt(in_view);
    if (!index.isValid()) return mchtCalendar;
    const bool day_names = calendar->horizontalHeaderFormat() != QCalendarWidget::NoHorizontalHeader;
    const bool week_numbers = calendar->verticalHeaderFormat() != QCalendarWidget::NoVerticalHeader;
    // Qt's grid holds its headers as ordinary cells: row 0 has the day names and column 0 the week
    // numbers while they are shown. The row is tested first, so the corner cell counts as a day
    // name.
    if (day_names && index.row() == 0) return mchtCalendarDay;
    if (week_numbers && index.column() == 0) return mchtCalendarWeekNum;
    return mchtCalendarDate;
  }
  if (QWidget* bar = calendar->findChild<QWidget*>("qt_calendar_navigationbar")) {
    if (bar->geometry().contains(p)) return mchtTitle;
  }
  return calendar->rect().contains(p) ? mchtCalendar : mchtNowhere;
}

namespace {
// The least size of a calendar of its own in `font`: the control may have no native calendar yet.
QSize MonthSize(const Font& font) {
  QCalendarWidget calendar;
  // Matches the setting in CreateNativeWidget; a week number column would make the measured width
  // too large.
  calendar.setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  calendar.setFont(ui_internal::ToQFont(font));
  return calendar.minimumSizeHint();
}
}  // namespace

int MonthCalendar::MonthHeight() const { return MonthSize(GetFont()).height(); }

int MonthCalendar::MonthWidth() const { return MonthSize(GetFont()).width(); }

void MonthCalendar::CreateNativeWidget() {
  auto* calendar = new ui_internal::Bridged<QCalendarWidget>(this);
  calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  QObject::connect(calendar, &QCalendarWidget::clicked, [this](const QDate& date) {
    ui_internal::Guarded(
        [&] { UserChoose(rtl::EncodeDate(date.year(), date.month(), date.day())); });
  });
  // Arrow and page keys choose too: the date is the one the calendar shows chosen.
  QObject::connect(calendar, &QCalendarWidget::selectionChanged, [this, calendar] {
    const QDate date = calendar->selectedDate();
    // Only stores the date; OnClick is left to the clicked handler above.
    date_ = rtl::EncodeDate(date.year(), date.month(), date.day());
  });
  if (QTableView* view = DayView(*calendar)) {
    // An item view gets mouse events through its viewport but key events itself, so the two
    // filters sit on different objects. Each filter is a child of the Qt object passed to it and
    // is freed with that object.
    view->viewport()->installEventFilter(new DoubleClickFilter(this, calendar));
    view->installEventFilter(new ReturnKeyFilter(this, view));
  }
  Native().widget = calendar;
}

void MonthCalendar::UpdateNativeWidget() {
  QCalendarWidget* calendar = Calendar(Native());
  // Without the block, setSelectedDate would emit selectionChanged for a change the program made.
  // It lasts until the method returns.
  QSignalBlocker block(calendar);
  calendar->setSelectedDate(ui_internal::ToQDateTime(date_).date());
}

}  // namespace qz::ui
