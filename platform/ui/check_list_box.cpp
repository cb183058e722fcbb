/*
 * Packs the check state and a disabled flag into the number the list box keeps for each item, and
 * draws and hit-tests a strip beside the item's text. Mouse and keyboard both end in Toggle, which
 * changes the state through SetState and then fires the event. The strip and the remaining area
 * are computed in one pair of methods, so drawing, clicks and the focus rectangle agree in both
 * reading directions.
 */
#include "platform/ui/check_list_box.h"

#include "platform/ui/canvas.h"

namespace qz::ui {
namespace {

constexpr int kBoxSize = 13;
constexpr int kBoxMargin = 2;  // before the box and between box and text
// 13 + 2 * 2 = 17 pixels.
constexpr int kStripWidth = kBoxSize + 2 * kBoxMargin;
// The low two bits hold the CheckBoxState and the next one the disabled flag: 5 is state 1 on a
// disabled item, and 0 is an enabled item in state 0.
constexpr unsigned kStateMask = 3, kDisabledBit = 4;

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(CheckListBox, ListBox)

CheckListBox::CheckListBox(Component* owner) : ListBox(owner) {}

CheckBoxState CheckListBox::State(int index) const {
  return static_cast<CheckBoxState>(ItemState(index) & kStateMask);
}

void CheckListBox::SetState(int index, CheckBoxState state) {
  // Clearing just the state bits keeps the disabled flag. Disabled items are not refused here, so
  // code can still change them.
  SetItemState(index, (ItemState(index) & ~kStateMask) | static_cast<unsigned>(state));
  Invalidate();
}

void CheckListBox::SetChecked(int index, bool checked) {
  SetState(index, checked ? CheckBoxState::cbChecked : CheckBoxState::cbUnchecked);
}

bool CheckListBox::ItemEnabled(int index) const { return (ItemState(index) & kDisabledBit) == 0; }

void CheckListBox::SetItemEnabled(int index, bool enabled) {
  const unsigned state = ItemState(index);
  SetItemState(index, enabled ? state & ~kDisabledBit : state | kDisabledBit);
  Invalidate();
}

Rect CheckListBox::CheckRect(int index) const {
  const Rect item = ItemRect(index);
  // Centres the box in the item: a height of 17 leaves 2 pixels above it.
  const int top = item.top + (item.Height() - kBoxSize) / 2;
  const int left = StripRect(item).left + kBoxMargin;
  return {left, top, left + kBoxSize, top + kBoxSize};
}

Rect CheckListBox::StripRect(const Rect& item) const {
  if (UseRightToLeftAlignment())
    return {item.right - kStripWidth, item.top, item.right, item.bottom};
  return {item.left, item.top, item.left + kStripWidth, item.bottom};
}

Rect CheckListBox::BesideStrip(const Rect& item) const {
  if (UseRightToLeftAlignment())
    return {item.left, item.top, item.right - kStripWidth, item.bottom};
  return {item.left + kStripWidth, item.top, item.right, item.bottom};
}

void CheckListBox::Toggle(int index) {
  // Also covers an index of -1.
  if (index < 0 || index >= Count() || !ItemEnabled(index) || !Enabled()) return;
  switch (State(index)) {
    case CheckBoxState::cbUnchecked:
      SetState(index, CheckBoxState::cbChecked);
      break;
    case CheckBoxState::cbChecked:
      SetState(index, allow_grayed_ ? CheckBoxState::cbGrayed : CheckBoxState::cbUnchecked);
      break;
    case CheckBoxState::cbGrayed:
      SetState(index, CheckBoxState::cbUnchecked);
      break;
  }
  // Fires after the change, so a handler sees the new state; SetState and SetChecked by themselves
  // do not fire it.
  if (OnClickCheck) OnClickCheck(this);
}

void CheckListBox::MouseDown(MouseButton button, ShiftState shift, int x, int y) {
  ListBox::MouseDown(button, shift, x, y);
  if (button != MouseButton::mbLeft) return;
  const int index = ItemAtPos({x, y});
  if (index < 0) return;
  // The whole strip before the text toggles, not only the box.
  if (StripRect(ItemRect(index)).Contains({x, y})) Toggle(index);
}

void CheckListBox::KeyDown(std::uint16_t& key, ShiftState shift) {
  if (key == vkSpace) {
    Toggle(CurrentIndex());
    // Space is used up even when Toggle did nothing, and the list box does not get it.
    key = 0;
    return;
  }
  ListBox::KeyDown(key, shift);
}

void CheckListBox::DrawItem(int index, const Rect& rect, OwnerDrawState state) {
  Canvas& canvas = *GetCanvas();
  const Rect strip = StripRect(rect);
  // The brush comes in set for the item, so it is kept and put back before the base class draws
  // the rest.
  const Brush item_brush = canvas.GetBrush();
  canvas.GetBrush() = {GetColor(), BrushStyle::bsSolid};
  canvas.FillRect(strip);
  const bool enabled = ItemEnabled(index) && Enabled();
  const Rect box = CheckRect(index);
  canvas.GetBrush() = {enabled ? clWindow : clBtnFace, BrushStyle::bsSolid};
  canvas.GetPen() = {enabled ? clWindowText : clGrayText, 1, PenStyle::psSolid};
  canvas.Rectangle(box);
  const CheckBoxState check = State(index);
  if (check != CheckBoxState::cbUnchecked) {
    canvas.GetPen() = {check == CheckBoxState::cbGrayed || !enabled ? clGrayText : clWindowText, 2,
                       PenStyle::psSolid};
    // The tick's corners are offsets inside the 13-pixel box: (3, 6), (5, 9), (10, 3).
    canvas.MoveTo(box.left + 3, box.top + 6);
    canvas.LineTo(box.left + 5, box.top + 9);
    canvas.LineTo(box.left + 10, box.top + 3);
  }
  canvas.GetBrush() = item_brush;
  ListBox::DrawItem(index, BesideStrip(rect), state);
}

Rect CheckListBox::FocusRect(int index) const { return BesideStrip(ItemRect(index)); }

}  // namespace qz::ui
