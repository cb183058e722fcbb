#include "platform/ui/popup_menu.h"

#include <QAction>
#include <QMenu>
#include <map>
#include <utility>

#include "platform/ui/application.h"
#include "platform/ui/internal/qt_convert.h"

namespace qz::ui {
namespace {

PopupMenuChooser& Chooser() {
  static PopupMenuChooser chooser;
  return chooser;
}

MenuItem* NewItem(Component* owner, std::vector<MenuItem*>& items, const std::string& caption,
                  std::int64_t tag) {
  auto* item = new MenuItem(owner);
  item->SetCaption(caption);
  item->SetTag(tag);
  items.push_back(item);
  return item;
}

// Fills `menu` with the items, each item with entries as a submenu.
void Fill(QMenu& menu, const std::vector<MenuItem*>& items,
          std::map<QAction*, MenuItem*>& actions) {
  for (MenuItem* item : items) {
    if (item->IsLine()) {
      menu.addSeparator();
      continue;
    }
    QAction* action;
    if (item->Count() > 0) {
      QMenu* submenu = menu.addMenu(ui_internal::ToQString(item->Caption()));
      std::vector<MenuItem*> entries;
      for (int i = 0; i < item->Count(); ++i) entries.push_back(item->Items(i));
      Fill(*submenu, entries, actions);
      action = submenu->menuAction();
    } else {
      action = menu.addAction(ui_internal::ToQString(item->Caption()));
      action->setCheckable(item->Checked());
      action->setChecked(item->Checked());
      actions[action] = item;
    }
    action->setEnabled(item->Enabled());
  }
}

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(MenuItem, Component)

MenuItem::MenuItem(Component* owner) : Component(owner) {}

void MenuItem::Click() {
  if (OnClick) OnClick(this);
}

MenuItem* MenuItem::AddItem(const std::string& caption, std::int64_t tag) {
  return NewItem(this, items_, caption, tag);
}

QZ_UI_DEFINE_COMPONENT_CLASS(PopupMenu, Component)

PopupMenu::PopupMenu(Component* owner) : Component(owner) {}

MenuItem* PopupMenu::AddItem(const std::string& caption, std::int64_t tag) {
  return NewItem(this, items_, caption, tag);
}

void PopupMenu::Popup(int x, int y) {
  MenuItem* chosen = nullptr;
  if (Chooser()) {
    chosen = Chooser()(*this, {x, y});
  } else {
    Application::Initialize();
    QMenu menu;
    std::map<QAction*, MenuItem*> actions;
    Fill(menu, items_, actions);
    if (QAction* picked = menu.exec(QPoint(x, y))) {
      const auto found = actions.find(picked);
      if (found != actions.end()) chosen = found->second;
    }
  }
  if (chosen != nullptr && chosen->Enabled()) chosen->Click();
}

void SetPopupMenuChooser(PopupMenuChooser chooser) { Chooser() = std::move(chooser); }

}  // namespace qz::ui
