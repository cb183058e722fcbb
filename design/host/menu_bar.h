// The host's main menu as a bar of captions; a click opens the item's entries as a pop-up menu in
// which an entry with entries of its own is a submenu and an entry captioned "-" a line. What
// packages add to the menu shows where they put it.
#pragma once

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
  // chosen one's action.
  void Open(const ide::MenuItem& item, ui::Point at);
  void MouseDown(ui::MouseButton button, ui::ShiftState shift, int x, int y) override;

 protected:
  void Paint() override;

 private:
  // Adds the entries to a pop-up menu or a submenu item.
  template <class Menu>
  void AddEntries(Menu& menu, const std::vector<ide::MenuItem>& entries);

  std::vector<ide::MenuItem>& items_;
};

}  // namespace qz::design
