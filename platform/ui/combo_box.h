// A combo box: an edit box with a drop-down list (csDropDown), or a drop-down list alone whose
// text is always one of its items (csDropDownList; csOwnerDrawFixed when DrawItem or OnDrawItem
// draws the items, in the list and in the box's field, ItemHeight pixels high). Text is the
// edit text or the chosen item's.
#pragma once

#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/owner_draw.h"

namespace qz::ui {

enum class ComboBoxStyle { csDropDown, csDropDownList, csOwnerDrawFixed };

class QZ_EXPORT ComboBox : public WinControl {
  QZ_UI_CLASS(ComboBox)
  explicit ComboBox(Component* owner);

  ComboBoxStyle Style() const { return style_; }
  void SetStyle(ComboBoxStyle style);
  int Count() const { return static_cast<int>(items_.size()); }
  // Appends an item; returns its index. The object is borrowed: the box never frees it.
  int AddItem(const std::string& text, Object* object = nullptr);
  void Clear();
  const std::string& Item(int index) const { return items_.at(index).text; }
  Object* ItemObject(int index) const { return items_.at(index).object; }
  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& items);
  // The chosen item, or -1 (also while the edit text matches no item). Setting it takes that
  // item's text (-1 empties the text); it fires no event.
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  // 0: no limit. Applies to the edit text of csDropDown.
  int MaxLength() const { return max_length_; }
  void SetMaxLength(int length);
  int DropDownCount() const { return drop_down_count_; }
  void SetDropDownCount(int count);

  // Owner-drawn items' height.
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int height);

  // The user chose an item: Text and ItemIndex are already set. OnSelect fires first.
  NotifyEvent OnSelect;
  // The text changed by the user: typed or chosen.
  NotifyEvent OnChange;
  // Draws an item of csOwnerDrawFixed.
  DrawItemEvent OnDrawItem;

  // What choosing item `index` in the list does (the native list calls it; tests may too).
  virtual void Choose(int index);
  // Draws item `index` into `rect` of `canvas` as the native list and field do: the canvas gets
  // the box's font and the item's background brush, then DrawItem runs.
  void DrawItemTo(Canvas& canvas, int index, const Rect& rect, OwnerDrawState state);
  // What typing `text` into the edit box does (csDropDown only).
  void TypeText(const std::string& text);

 protected:
  void CreateNativeWidget() override;
  void UpdateNativeWidget() override;
  void TextChanged() override;
  // Draws an owner-drawn item on GetCanvas(): runs OnDrawItem.
  virtual void DrawItem(int index, const Rect& rect, OwnerDrawState state);

 private:
  struct Entry {
    std::string text;
    Object* object;
  };
  // The item whose text is the text, or -1.
  int IndexOfText() const;
  // A list alone: the text is always one of the items.
  bool ListOnly() const { return style_ != ComboBoxStyle::csDropDown; }
  void ItemsChanged();
  std::vector<Entry> items_;
  ComboBoxStyle style_ = ComboBoxStyle::csDropDown;
  int item_index_ = -1;
  int max_length_ = 0;
  int drop_down_count_ = 8;
  int item_height_ = 16;
  bool items_dirty_ = true;  // the native list must be filled again
};

}  // namespace qz::ui
