// A spin edit: a whole number between MinValue and MaxValue, typed or stepped with its arrows.
// Values outside the range are brought into it.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/control.h"

namespace qz::ui {

class QZ_EXPORT SpinEdit : public WinControl {
  QZ_UI_CLASS(SpinEdit)
  explicit SpinEdit(Component* owner);

  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  // Sets both limits (swapped when given the wrong way round) and brings the value into them.
  void SetRange(int min_value, int max_value);
  int Value() const { return value_; }
  void SetValue(int value);

  // The user changed the value.
  NotifyEvent OnChange;

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;

 private:
  int min_ = 0, max_ = 100, value_ = 0;
};

}  // namespace qz::ui
