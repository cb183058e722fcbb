/*
 * Draws a row of captions from a menu it only holds by reference and turns clicks and keys into
 * pop-ups. Positions, hits and letters are worked out from items_ on each call, so the menu may
 * change between calls without the bar being told. A left click, an Alt letter and the opening
 * keys of a marked bar all end in OpenItem, which repeats Open for as long as an arrow key asks
 * for a neighbour. The mark is changed through Mark, so that a change repaints the bar.
 */
#include "design/host/menu_bar.h"

#include <string>

#include "platform/ui/application.h"
#include "platform/ui/canvas.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/text.h"

namespace qz::design {
namespace {

constexpr int kPadding = 8;

// Searches depth first, an item before its own entries, so of two items with the same name the
// first in that order is found. The result points into the menu's vectors and must not be kept
// across a change to them.
const ide::MenuItem* FindItem(const std::vector<ide::MenuItem>& items, const std::string& name) {
  for (const ide::MenuItem& item : items) {
    if (item.name == name) return &item;
    if (const ide::MenuItem* found = FindItem(item.items, name)) return found;
  }
  return nullptr;
}

}  // namespace

MenuBar::MenuBar(ui::Component* owner, std::vector<ide::MenuItem>& items)
    : ui::CustomControl(owner), items_(items) {
  SetHeight(22);
  SetColor(ui::clMenuBar);
}

// Adds up the widths of the captions before the item, measured without their "&" and with padding
// on both sides. With text widths 30 and 40, item 1 starts at 30 + 16 = 46 and ends at 46 + 56 =
// 102. An index outside the menu gives an empty rectangle.
ui::Rect MenuBar::ItemRect(int index) {
  ui::Canvas& measure = ui::Screen::MeasureCanvas();
  measure.SetFont(GetFont());
  int left = 0;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    const int width = measure.TextWidth(ui::StripHotkey(items_[i].caption)) + 2 * kPadding;
    if (i == index) return {left, 0, left + width, Height()};
    left += width;
  }
  return {};
}

int MenuBar::ItemAt(ui::Point point) {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (ItemRect(i).Contains(point)) return i;
  }
  return -1;
}

// Menu is the pop-up itself for the first level and a ui::MenuItem for the levels below, so a type
// used here needs a matching AddItem.
template <class Menu>
void MenuBar::AddEntries(Menu& menu, const std::vector<ide::MenuItem>& entries) {
  for (const ide::MenuItem& entry : entries) {
    ui::MenuItem* shown = menu.AddItem(entry.caption, entry.tag);
    if (!entry.items.empty()) {
      // An entry with entries of its own becomes a submenu and gets no click handler, even when it
      // has an on_click.
      AddEntries(*shown, entry.items);
      continue;
    }
    // Looked up again by name when chosen: an action may have changed the menu meanwhile.
    shown->OnClick = [this, name = entry.name](ui::Object*) {
      // The handler holds a copy of the name and no reference to the entry; a name no longer in
      // the menu makes the click do nothing.
      const ide::MenuItem* found = FindItem(items_, name);
      if (found != nullptr && found->on_click) found->on_click();
    };
  }
}

int MenuBar::Open(const ide::MenuItem& item, ui::Point at, bool by_keyboard) {
  // An item without entries runs its action at once and returns 0, which ends the loop in
  // OpenItem.
  if (item.items.empty()) {
    if (item.on_click) item.on_click();
    return 0;
  }
  ui::PopupMenu menu(nullptr);
  AddEntries(menu, item.items);
  return menu.PopupBelowBar(at.x, at.y, by_keyboard);
}

int MenuBar::Neighbour(int index, int step) const {
  const int count = static_cast<int>(items_.size());
  if (count == 0) return -1;
  // The remainder of step lies between -count and count, so adding count keeps the sum from going
  // negative. With 3 items, index 0 and step -1 give (0 - 1 + 3) % 3 = 2, and index 2 with step 1
  // gives 6 % 3 = 0.
  return (index + step % count + count) % count;
}

void MenuBar::OpenItem(int index, bool by_keyboard) {
  for (bool stepped = false;; stepped = true) {
    // Tested on every round, since an action may have shortened the menu and Neighbour returns -1
    // for an empty one.
    if (index < 0 || index >= static_cast<int>(items_.size())) break;
    Mark(index);
    // The item is looked up again: its action may change the menu.
    const ide::MenuItem item = items_[index];
    // Stepped onto by an arrow, an item without entries is only marked: Enter runs it.
    if (stepped && item.items.empty()) return;
    const ui::Rect r = ItemRect(index);
    // Once an arrow has moved to another item its pop-up opens as by keyboard, even if the first
    // was opened with the mouse.
    const int step = Open(item, ClientToScreen({r.left, r.bottom}), by_keyboard || stepped);
    if (step == 0) break;
    index = Neighbour(index, step);
  }
  // Reached when a pop-up closes without a step or the index is out of range; the return above
  // skips it, so there the mark stays.
  Mark(-1);
}

void MenuBar::MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) {
  ui::CustomControl::MouseDown(button, shift, x, y);
  const int index = ItemAt({x, y});
  // Clears the mark for every button and also for a press beside the captions, so a mouse press
  // ends keyboard use of the bar.
  Mark(-1);
  if (button != ui::MouseButton::mbLeft || index < 0) return;
  OpenItem(index, false);
}

// When two captions share a letter, the first from the left wins.
int MenuBar::ItemOfAccel(char16_t ch) const {
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    if (ui::IsAccel(ch, items_[i].caption)) return i;
  }
  return -1;
}

bool MenuBar::DialogChar(char16_t ch, ui::ShiftState shift) {
  if ((shift & ui::ssAlt) == 0) return false;
  const int index = ItemOfAccel(ch);
  if (index < 0) return false;
  OpenItem(index, true);
  return true;
}

void MenuBar::Mark(int index) {
  if (index == marked_) return;
  marked_ = index;
  Invalidate();
}

bool MenuBar::MenuKey(std::uint16_t key, ui::ShiftState shift) {
  const int count = static_cast<int>(items_.size());
  if (key == ui::vkF10 && shift == 0) {
    // F10 works as a switch: it marks item 0 when nothing is marked and clears an existing mark.
    // On an empty bar the mark stays -1, yet the key still counts as taken.
    Mark(marked_ < 0 && count > 0 ? 0 : -1);
    return true;
  }
  if (marked_ < 0) return false;
  switch (key) {
    case ui::vkLeft:
    case ui::vkRight:
      Mark(Neighbour(marked_, key == ui::vkLeft ? -1 : 1));
      return true;
    case ui::vkReturn:
    case ui::vkDown:
    case ui::vkUp:
      OpenItem(marked_, true);
      return true;
    case ui::vkEscape:
      Mark(-1);
      return true;
    default:
      break;
  }
  // A letter opens the item it marks; any other key leaves the bar and does what it does.
  const int index = key >= 'A' && key <= 'Z' ? ItemOfAccel(key) : -1;
  if (index >= 0) {
    OpenItem(index, true);
    return true;
  }
  // Shift, Control and Alt pressed alone keep the mark. Any other key clears it and is still
  // reported as not taken.
  if (key != ui::vkShift && key != ui::vkControl && key != ui::vkMenu) Mark(-1);
  return false;
}

void MenuBar::Paint() {
  ui::Canvas& canvas = *GetCanvas();
  canvas.GetBrush().color = GetColor();
  canvas.GetBrush().style = ui::BrushStyle::bsSolid;
  canvas.FillRect(ClientRect());
  ui::Font font = GetFont();
  font.SetColor(ui::clMenuText);
  canvas.SetFont(font);
  canvas.GetBrush().style = ui::BrushStyle::bsClear;
  for (int i = 0; i < static_cast<int>(items_.size()); ++i) {
    ui::Rect r = ItemRect(i);
    if (i == marked_) {
      canvas.GetBrush().style = ui::BrushStyle::bsSolid;
      canvas.GetBrush().color = ui::clHighlight;
      canvas.FillRect(r);
      // Back to a clear brush before the text, so that the caption is drawn over the highlight
      // without a background of its own.
      canvas.GetBrush().style = ui::BrushStyle::bsClear;
    }
    font.SetColor(i == marked_ ? ui::clHighlightText : ui::clMenuText);
    canvas.SetFont(font);
    // The caption's "&" underlines its letter.
    canvas.DrawText(items_[i].caption, r, ui::tfCenter | ui::tfVCenter | ui::tfSingleLine);
  }
}

}  // namespace qz::design
