// A date or time picker: an edit box showing a date (with a drop-down calendar) or a time of day,
// in the user's formats (rtl::FormatSettings). The value is a platform date-time. Typed digits
// and separators go into the sections as SectionTyping takes them.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/date_time_typing.h"

#include <optional>

namespace qz::ui {

enum class DateTimeKind { dtkDate, dtkTime };

class QZ_EXPORT DateTimePicker : public WinControl {
  QZ_UI_CLASS(DateTimePicker)
  explicit DateTimePicker(Component* owner);

  DateTimeKind Kind() const { return kind_; }
  void SetKind(DateTimeKind kind);
  double DateTime() const { return value_; }
  void SetDateTime(double value);
  // The date part (the time of day kept) and the time part (the date kept).
  double Date() const;
  void SetDate(double date);
  double Time() const;
  void SetTime(double time);

  // The user changed the value; the program's changes fire nothing.
  NotifyEvent OnChange;
  // What the user setting `value` does (the native edit calls it; tests may too).
  void UserChange(double value);

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;
  void KeyDown(std::uint16_t& key, ShiftState shift) override;
  void KeyPress(char16_t& key) override;
  void DoEnter() override;
  void DoExit() override;

 private:
  DateTimeKind kind_ = DateTimeKind::dtkDate;
  double value_;
  // The entry being typed, in the format shown, and the section it last showed selected.
  std::optional<SectionTyping> typing_;
  int typed_section_ = -1;
};

}  // namespace qz::ui
