/*
 * Wraps a QSpinBox around a stored range and value. The setters change the fields and push them to
 * the box once it exists; the box's valueChanged signal brings the user's edits back and raises
 * OnChange.
 */
#include "platform/ui/spin_edit.h"

#include <QSignalBlocker>
#include <QSpinBox>
#include <algorithm>

#include "platform/ui/internal/control_handle.h"
#include "platform/ui/internal/guarded.h"

namespace qz::ui {

QZ_UI_DEFINE_COMPONENT_CLASS(SpinEdit, WinControl)

SpinEdit::SpinEdit(Component* owner) : WinControl(owner) {
  SetBounds(0, 0, 121, 23);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
}

void SpinEdit::SetRange(int min_value, int max_value) {
  min_ = std::min(min_value, max_value);
  max_ = std::max(min_value, max_value);
  // Clamps the old value again: 80 becomes 50 when the range shrinks to 0..50.
  SetValue(value_);
}

void SpinEdit::SetValue(int value) {
  value_ = std::clamp(value, min_, max_);
  if (HandleAllocated()) UpdateNativeWidget();
}

void SpinEdit::CreateNativeWidget() {
  auto* box = new ui_internal::Bridged<QSpinBox>(this);
  QObject::connect(box, QOverload<int>::of(&QSpinBox::valueChanged), [this](int value) {
    ui_internal::Guarded([&] {
      value_ = value;
      if (OnChange) OnChange(this);
    });
  });
  Native().widget = box;
}

void SpinEdit::UpdateNativeWidget() {
  auto* box = static_cast<QSpinBox*>(Native().widget.data());
  // Without the block, setRange and setValue could emit valueChanged and report a program's change
  // as the user's through OnChange.
  QSignalBlocker block(box);
  box->setRange(min_, max_);
  box->setValue(value_);
}

}  // namespace qz::ui
