// ChildEdit: a borderless single-line edit laid over part of an own-drawn control (an in-place
// editor). Every key reaches the parent control's KeyDown first, which may take it (setting the
// key to 0); Tab and Shift+Tab come as keys too instead of moving the focus.
#pragma once

#include <cstdint>

#include "platform/qz_export.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {

class QZ_EXPORT ChildEdit : public Edit {
  QZ_UI_CLASS(ChildEdit)
  explicit ChildEdit(Component* owner);

  // The parent's KeyDown, then (for a key it left) the edit's own OnKeyDown; a Tab ends here.
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

  bool CanUndo() const;
  void Undo();
  void CutToClipboard();
  void CopyToClipboard();
  void PasteFromClipboard();
  // Selects `length` characters from `start` (UTF-16 positions).
  void SetSel(int start, int length);

 protected:
  void UpdateNativeWidget() override;
};

}  // namespace qz::ui
