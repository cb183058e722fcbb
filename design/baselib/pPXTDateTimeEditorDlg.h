// The date-time dialog: day, month, year, hour, minute and second in the base library's spin
// edits, buttons that take today's date or the current time, Ok and Cancel.
#pragma once

#include "platform/baselibui/pxt_sh_spin_edit.h"
#include "platform/qz_export.h"
#include "platform/ui/form.h"
#include "platform/ui/standard_controls.h"

namespace qz::design {

class QZ_EXPORT TPXTFrmDateTimeEditor : public ui::Form {
  QZ_UI_CLASS(TPXTFrmDateTimeEditor)
  explicit TPXTFrmDateTimeEditor(ui::Component* owner);

  TPXTShSpinEdit* day = nullptr;
  TPXTShSpinEdit* month = nullptr;
  TPXTShSpinEdit* year = nullptr;
  TPXTShSpinEdit* hour = nullptr;
  TPXTShSpinEdit* minute = nullptr;
  TPXTShSpinEdit* second = nullptr;
  ui::Button* currentDate = nullptr;
  ui::Button* currentTime = nullptr;
  ui::Button* ok = nullptr;
  ui::Button* cancel = nullptr;

  // The spin edits' date-time (a day past the month's end is taken as its last day).
  double DateTime() const;
  void SetDateTime(double value);
  // What the two "Current" buttons do with the date-time `now`.
  void TakeDate(double now);
  void TakeTime(double now);
};

}  // namespace qz::design
