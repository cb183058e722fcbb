// ListBox: a list of text items, each with an optional object, drawn by the layer or by its owner
// (OnDrawItem; OnMeasureItem for items of their own heights). One item at most is selected,
// unless MultiSelect lets Ctrl+click add items to the selection. While the list has the focus its
// current item (the selected one, else the first) shows a focus rectangle, drawn over what owner
// drawing drew (which is never told of focus). A vertical scroll bar appears when the items do
// not fit; the wheel scrolls three items per notch unless OnMouseWheel takes the turn. The layer
// draws an item's control characters escaped ("%0A", rtl::EscapeControls); the item keeps them.
// Right to left (BiDiMode), it aligns the text at the right edge and reads it right to left.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/control.h"
#include "platform/ui/owner_draw.h"

namespace qz::ui {

enum class ListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };

class QZ_EXPORT ListBox : public CustomControl {
  QZ_UI_CLASS(ListBox)
  explicit ListBox(Component* owner);
  ~ListBox() override;

  int Count() const { return static_cast<int>(items_.size()); }
  // Appends an item; returns its index. The object is borrowed: the list never frees it.
  int AddItem(const std::string& text, Object* object = nullptr);
  void InsertItem(int index, const std::string& text, Object* object = nullptr);
  void Delete(int index);
  void Clear();
  const std::string& Item(int index) const { return items_.at(index).text; }
  void SetItem(int index, const std::string& text);
  Object* ItemObject(int index) const { return items_.at(index).object; }
  void SetItemObject(int index, Object* object) { items_.at(index).object = object; }
  std::vector<std::string> Items() const;
  void SetItems(const std::vector<std::string>& lines);
  // Changes made until the matching EndUpdate are measured and painted once, at the end.
  void BeginUpdate() { ++updating_; }
  void EndUpdate();

  ListBoxStyle ListStyle() const { return list_style_; }
  void SetListStyle(ListBoxStyle style);
  int ItemHeight() const { return item_height_; }
  void SetItemHeight(int height);

  // The selected item, or -1 (with MultiSelect: the item last clicked). Setting it selects that
  // item alone and scrolls it into view; it fires no event.
  int ItemIndex() const { return item_index_; }
  void SetItemIndex(int index);
  bool MultiSelect() const { return multi_select_; }
  // Switching it off keeps the ItemIndex item selected alone.
  void SetMultiSelect(bool multi_select);
  bool Selected(int index) const;
  // Without MultiSelect, selecting an item makes it the ItemIndex item.
  void SetSelected(int index, bool selected);
  int SelCount() const;
  // The item the keyboard works on: the selected one (with MultiSelect, the item last clicked),
  // else the first; -1 in an empty list.
  int CurrentIndex() const;
  // The first item shown; clamped so that the list is not scrolled past its end.
  int TopIndex() const { return top_index_; }
  void SetTopIndex(int index);
  // The item at a point of the client area, or -1.
  int ItemAtPos(Point point) const;
  // Where the item lies in the client area at the current scroll position (may be outside it).
  Rect ItemRect(int index) const;
  bool IsScrollBarVisible() const;
  // The area beside the scroll bar while it shows.
  Rect ClientRect() const override;

  DrawItemEvent OnDrawItem;
  MeasureItemEvent OnMeasureItem;

  // A press selects the item under it (with MultiSelect, Ctrl toggles it in the selection); the
  // click that follows fires OnClick.
  void MouseDown(MouseButton button, ShiftState shift, int x, int y) override;
  // After OnKeyDown: Up, Down, Home, End, Page Up and Page Down move the selection on from the
  // current item and fire OnClick; Space selects the current item.
  void KeyDown(std::uint16_t& key, ShiftState shift) override;
  // After OnKeyPress: a character selects the next item after the selected one that starts with
  // it (in any case, round the end) and fires OnClick; the list takes every character.
  void KeyPress(char16_t& key) override;
  bool DoMouseWheel(ShiftState shift, int wheel_delta, Point mouse_pos) override;

 protected:
  void CreateNativeWidget() override;
  void Paint() override;
  void Resize() override;
  // Draws one item: through OnDrawItem when the list is owner-drawn, else the layer's way. The
  // canvas is prepared as for OnDrawItem.
  virtual void DrawItem(int index, const Rect& rect, OwnerDrawState state);
  // The height of item `index` (lbOwnerDrawVariable); `height` starts at ItemHeight(). Runs
  // OnMeasureItem.
  virtual void MeasureItem(int index, int& height);
  // Where the focus rectangle of item `index` is drawn: round the item.
  virtual Rect FocusRect(int index) const { return ItemRect(index); }
  // A word of state that a derived list keeps per item; it moves with its item, starts at 0.
  unsigned ItemState(int index) const { return items_.at(index).state; }
  void SetItemState(int index, unsigned state) { items_.at(index).state = state; }

 private:
  struct Entry {
    std::string text;
    Object* object;
    unsigned state = 0;
    bool selected = false;  // MultiSelect only
  };
  struct Impl;
  // Measures the items again (item tops) and refreshes the scroll bar and the picture.
  void Changed();
  int TotalHeight() const { return tops_.empty() ? 0 : tops_.back(); }
  int MaxTopIndex() const;
  // How many items show whole from the top index (one at least): a page for Page Up and Down.
  int VisibleCount() const;
  void ScrollIntoView(int index);
  // Selects `index` (when it is another item) and fires OnClick.
  void Choose(int index);
  void UpdateScrollBar();
  void DrawStandardItem(int index, const Rect& rect, OwnerDrawState state);

  std::vector<Entry> items_;
  std::vector<int> tops_;  // top of each item without scrolling, then the total height
  ListBoxStyle list_style_ = ListBoxStyle::lbStandard;
  int item_height_ = 16;
  int item_index_ = -1;
  bool multi_select_ = false;
  int top_index_ = 0;
  int updating_ = 0;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qz::ui
