#include "platform/ui/date_time_picker.h"

#include <QDateTimeEdit>
#include <QSignalBlocker>
#include <cmath>

#include "platform/rtl/date_text.h"
#include "platform/rtl/date_time.h"
#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"
#include "platform/ui/internal/qt_date_time.h"

namespace qz::ui {

QZ_UI_DEFINE_COMPONENT_CLASS(DateTimePicker, WinControl)

DateTimePicker::DateTimePicker(Component* owner) : WinControl(owner), value_(rtl::Now()) {
  SetBounds(0, 0, 186, 23);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void DateTimePicker::SetKind(DateTimeKind kind) {
  kind_ = kind;
  if (HandleAllocated()) UpdateNativeWidget();
}

void DateTimePicker::SetDateTime(double value) {
  value_ = value;
  if (HandleAllocated()) UpdateNativeWidget();
}

double DateTimePicker::Date() const { return std::trunc(value_); }

void DateTimePicker::SetDate(double date) { SetDateTime(rtl::ComposeDateTime(std::trunc(date), Time())); }

double DateTimePicker::Time() const { return std::fabs(value_ - std::trunc(value_)); }

void DateTimePicker::SetTime(double time) {
  SetDateTime(rtl::ComposeDateTime(Date(), std::fabs(time - std::trunc(time))));
}

void DateTimePicker::UserChange(double value) {
  value_ = value;
  if (OnChange) OnChange(this);
}

void DateTimePicker::CreateNativeWidget() {
  auto* edit = new ui_internal::Bridged<QDateTimeEdit>(this);
  QObject::connect(edit, &QDateTimeEdit::dateTimeChanged, [this](const QDateTime& value) {
    ui_internal::Guarded([&] { UserChange(ui_internal::FromQDateTime(value)); });
  });
  Native().widget = edit;
}

void DateTimePicker::UpdateNativeWidget() {
  auto* edit = static_cast<QDateTimeEdit*>(Native().widget.data());
  QSignalBlocker block(edit);
  const rtl::FormatSettings settings = rtl::FormatSettings::Current();
  const bool date = kind_ == DateTimeKind::dtkDate;
  const std::string& format = date ? settings.short_date_format : settings.long_time_format;
  edit->setCalendarPopup(date);
  edit->setDisplayFormat(
      ui_internal::ToQtDisplayFormat(format, settings.date_separator, settings.time_separator));
  edit->setDateTime(ui_internal::ToQDateTime(value_));
  typing_.emplace(format);
}

// The keys that move in the field or edit it otherwise end the entry being typed.
void DateTimePicker::KeyDown(std::uint16_t& key, ShiftState shift) {
  WinControl::KeyDown(key, shift);
  switch (key) {
    case vkLeft: case vkRight: case vkUp: case vkDown: case vkHome: case vkEnd:
    case vkPrior: case vkNext: case vkBack: case vkDelete:
      if (typing_) typing_->End();
      break;
    default:
      break;
  }
}

// Qt's own section editing moved on twice at a separator typed after a full section ("09:05"
// became 09:00:05): the picker takes what is typed itself.
void DateTimePicker::KeyPress(char16_t& key) {
  WinControl::KeyPress(key);
  if (key == 0 || !typing_ || !HandleAllocated()) return;
  auto* edit = static_cast<QDateTimeEdit*>(Native().widget.data());
  // A click into another section starts a new entry there.
  if (!typing_->Active() || edit->currentSectionIndex() != typed_section_) {
    typing_->Begin(edit->currentSectionIndex(), value_);
  }
  if (!typing_->Type(key)) {
    key = 0;
    return;
  }
  key = 0;
  if (const std::optional<double> value = typing_->Value()) {
    edit->setDateTime(ui_internal::ToQDateTime(*value));
  }
  edit->setCurrentSectionIndex(typing_->Current());
  edit->setSelectedSection(edit->currentSection());
  typed_section_ = edit->currentSectionIndex();
}

void DateTimePicker::DoEnter() {
  if (typing_) typing_->End();
  WinControl::DoEnter();
}

void DateTimePicker::DoExit() {
  if (typing_) typing_->End();
  WinControl::DoExit();
}

}  // namespace qz::ui
