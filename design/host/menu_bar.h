// The host's main menu as a bar of captions; a click opens the item's entries as a pop-up menu in
// which an entry with entries of its own is a submenu and an entry captioned "-" a line. What
// packages add to the menu shows where they put it.
//
// The keyboard reaches it too: Alt with a caption's underlined letter opens that item; F10 (the
// window passes it on, MenuKey) marks the first item, the arrows move the mark, Enter, Down or
// the letter open the marked item, Escape leaves the bar. The pop-up's entries show their letters,
// its first entry is marked, and Left and Right step from it to the neighbouring items' entries.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ide/services.h"
#include "platform/ui/control.h"

namespace qz::design {

class MenuBar : public ui::CustomControl {
 public:
  // `items`: the menu the bar shows (the host's menu service), read at every paint and click.
  MenuBar(ui::Component* owner, std::vector<ide::MenuItem>& items);

  // Where the top-level item's caption lies.
  ui::Rect ItemRect(int index);
  int ItemAt(ui::Point point);
  // Opens the entries of a top-level item (or of any item with entries) at `at` and runs the
  // chosen one's action; opened by keyboard, the first entry is marked. -1 or 1 when an arrow
  // key left the entries for the item before or after (PopupBelowBar), else 0.
  int Open(const ide::MenuItem& item, ui::Point at, bool by_keyboard = false);
  // Opens the top-level item below its caption, and the items the arrow keys step to from there.
  void OpenItem(int index, bool by_keyboard);
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;
  // Alt with an item's letter opens it.
  bool DialogChar(char16_t ch, ui::ShiftState shift) override;

  // The item marked for the keyboard, or -1 when the bar does not take keys.
  int Marked() const { return marked_; }
  // A key the window got while the bar may take it (F10 starts); true when the bar took it.
  bool MenuKey(std::uint16_t key, ui::ShiftState shift);

 protected:
  void Paint() override;

 private:
  // Adds the entries to a pop-up menu or a submenu item.
  template <class Menu>
  void AddEntries(Menu& menu, const std::vector<ide::MenuItem>& entries);
  void Mark(int index);
  // The item `step` places after `index` (before it for a negative step), round the bar.
  int Neighbour(int index, int step) const;
  // The top-level item whose letter `ch` is, or -1.
  int ItemOfAccel(char16_t ch) const;

  std::vector<ide::MenuItem>& items_;
  int marked_ = -1;
};

}  // namespace qz::design
