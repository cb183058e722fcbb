/*
 * Routes keys through the parent before the edit itself, and passes editing commands straight to
 * the QLineEdit behind the control; without a native widget those commands do nothing and CanUndo
 * is false.
 */
#include "platform/ui/child_edit.h"

#include <QLineEdit>

#include "platform/ui/internal/control_handle.h"

namespace qz::ui {
namespace {

// The cast is unchecked, so the handle must belong to an edit.
QLineEdit* LineEdit(const ui_internal::ControlHandle& handle) {
  return static_cast<QLineEdit*>(handle.widget.data());
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(ChildEdit, Edit)

ChildEdit::ChildEdit(Component* owner) : Edit(owner) {
  SetControlStyle(Style() | csWantTabs);
  SetTabStop(false);
}

void ChildEdit::KeyDown(std::uint16_t& key, ShiftState shift) {
  // The parent's handler may destroy this edit, so `alive` is tested before the base call; after
  // that only the caller's `key` is touched.
  ComponentRef<ChildEdit> alive(this);
  if (WinControl* parent = Parent()) parent->KeyDown(key, shift);
  if (key != 0 && alive) Edit::KeyDown(key, shift);
  if (key == vkTab) key = 0;  // taken here, so no window up the chain moves the focus
}

bool ChildEdit::CanUndo() const {
  return HandleAllocated() && LineEdit(Native())->isUndoAvailable();
}

void ChildEdit::Undo() {
  if (!HandleAllocated()) return;
  LineEdit(Native())->undo();  // reported as an edit, like typing
}

void ChildEdit::CutToClipboard() {
  if (HandleAllocated()) LineEdit(Native())->cut();
}

void ChildEdit::CopyToClipboard() {
  if (HandleAllocated()) LineEdit(Native())->copy();
}

void ChildEdit::PasteFromClipboard() {
  if (HandleAllocated()) LineEdit(Native())->paste();
}

void ChildEdit::SetSel(int start, int length) {
  if (HandleAllocated()) LineEdit(Native())->setSelection(start, length);
}

void ChildEdit::UpdateNativeWidget() {
  Edit::UpdateNativeWidget();
  LineEdit(Native())->setFrame(false);
}

}  // namespace qz::ui
