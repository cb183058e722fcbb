// PopupMenu: a menu of items (caption, tag, check mark) shown at a screen point; Popup waits for
// the user's choice and runs the chosen item's OnClick. An item with entries of its own opens them
// as a submenu; an item captioned "-" is a separator line. A menu bar's entries also let the arrow
// keys step to the bar's neighbouring item. Tests replace the waiting menu with a chooser.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/qz_export.h"
#include "platform/ui/component.h"
#include "platform/ui/types.h"

namespace qz::ui {

class QZ_EXPORT MenuItem : public Component {
  QZ_UI_CLASS(MenuItem)
  explicit MenuItem(Component* owner);
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& caption) { caption_ = caption; }
  bool Checked() const { return checked_; }
  void SetChecked(bool checked) { checked_ = checked; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled) { enabled_ = enabled; }
  // Runs OnClick with the item as sender.
  void Click();
  NotifyEvent OnClick;

  // Appends an entry of the item's submenu, owned by the item.
  MenuItem* AddItem(const std::string& caption, std::int64_t tag);
  int Count() const { return static_cast<int>(items_.size()); }
  MenuItem* Items(int index) const { return items_.at(index); }
  // A separator line ("-").
  bool IsLine() const { return caption_ == "-"; }

 private:
  std::vector<MenuItem*> items_;
  std::string caption_;
  bool checked_ = false;
  bool enabled_ = true;
};

class QZ_EXPORT PopupMenu : public Component {
  QZ_UI_CLASS(PopupMenu)
  explicit PopupMenu(Component* owner);

  // Appends an item owned by the menu.
  MenuItem* AddItem(const std::string& caption, std::int64_t tag);
  int Count() const { return static_cast<int>(items_.size()); }
  MenuItem* Items(int index) const { return items_.at(index); }
  // Shows the menu at the screen point and waits; clicks the chosen enabled item, if any. Opened
  // by keyboard (`by_keyboard`), the first entry is marked.
  void Popup(int x, int y, bool by_keyboard = false);
  // As Popup, for the entries of a menu bar's item; opened by keyboard (`by_keyboard`), the first
  // entry is marked. Left outside a submenu, or Right on an entry that opens none, closes the
  // menu and answers -1 or 1, for the bar to open its neighbour's entries; otherwise 0.
  int PopupBelowBar(int x, int y, bool by_keyboard);

 private:
  std::vector<MenuItem*> items_;
};

// Chooses instead of the user: gets the menu and the screen point, returns the item to click, an
// entry of a submenu too (null: the menu was dismissed). Null restores the real menu.
using PopupMenuChooser = std::function<MenuItem*(PopupMenu& menu, Point at)>;
QZ_EXPORT void SetPopupMenuChooser(PopupMenuChooser chooser);

}  // namespace qz::ui
