// A list box with a check box before each item (aligned right to left, the box and its strip are
// at the right, mirrored). A click on the check box's strip, or Space on the current item, moves
// the item's state on (unchecked, checked, and grayed when AllowGrayed) and fires OnClickCheck;
// disabled items keep their state. Owner drawing draws beside the check box. While
// the list has the focus, the selected item's text wears the dotted focus rectangle.
#pragma once

#include "platform/qz_export.h"
#include "platform/ui/list_box.h"
#include "platform/ui/standard_controls.h"

namespace qz::ui {

class QZ_EXPORT CheckListBox : public ListBox {
  QZ_UI_CLASS(CheckListBox)
  explicit CheckListBox(Component* owner);

  bool Checked(int index) const { return State(index) == CheckBoxState::cbChecked; }
  void SetChecked(int index, bool checked);
  CheckBoxState State(int index) const;
  void SetState(int index, CheckBoxState state);
  bool ItemEnabled(int index) const;
  void SetItemEnabled(int index, bool enabled);
  bool AllowGrayed() const { return allow_grayed_; }
  void SetAllowGrayed(bool allow) { allow_grayed_ = allow; }
  // Where the item's check box is drawn and clicked, in the client area.
  Rect CheckRect(int index) const;

  NotifyEvent OnClickCheck;

  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  void KeyDown(std::uint16_t& key, ShiftState shift) override;

 protected:
  void DrawItem(int index, const Rect& rect, OwnerDrawState state) override;
  // Beside the check box.
  Rect FocusRect(int index) const override;

 private:
  // Of an item's rectangle: the strip that holds the box, and the rest beside it.
  Rect StripRect(const Rect& item) const;
  Rect BesideStrip(const Rect& item) const;
  void Toggle(int index);
  bool allow_grayed_ = false;
};

}  // namespace qz::ui
