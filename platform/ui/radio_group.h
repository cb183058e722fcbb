// A radio group: a framed box with a caption over radio buttons made from its Items, arranged
// in columns. ItemIndex is the checked entry (-1 for none); a click on one of its buttons makes
// that entry the checked one and fires the group's OnClick.
#pragma once

#include <string>

#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/standard_controls.h"
#include "platform/ui/strings.h"

namespace qz::ui {

class QZ_EXPORT RadioGroup : public CustomControl {
  QZ_UI_CLASS(RadioGroup)
  explicit RadioGroup(Component* owner);
  ~RadioGroup() override;

  // One button per line, made (and freed) as lines are added (and removed).
  Strings& Items() { return items_; }
  // The button of entry `index`, or null outside 0..ButtonCount()-1. The group owns it.
  RadioButton* Buttons(int index) const;
  int ButtonCount() const { return static_cast<int>(buttons_.size()); }
  int ItemIndex() const { return item_index_; }
  // Checks that entry's button (-1 or an index outside the items checks none); no OnClick.
  void SetItemIndex(int index);
  // From 1 to 16; other values are brought into that range.
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  // The height a group in `font` needs for `count` items in `columns` columns: its caption line
  // and frame, and a line per row as tall as a radio button asks (its text and 6 pixels).
  static int RequiredHeight(const Font& font, int count, int columns);

 protected:
  void Paint() override;
  void Resize() override;
  void TextChanged() override;
  void FontChanged() override;
  // Right to left, the columns and the caption are mirrored.
  void BiDiModeChanged() override;

 private:
  void UpdateButtons();
  void ArrangeButtons();
  void ButtonClicked(RadioButton* button);

  Strings items_;
  std::vector<ComponentRef<RadioButton>> buttons_;
  int item_index_ = -1;
  int columns_ = 1;
  bool updating_ = false;
};

}  // namespace qz::ui
