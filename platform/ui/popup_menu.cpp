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

}  // namespace

QZ_UI_DEFINE_COMPONENT_CLASS(MenuItem, Component)

MenuItem::MenuItem(Component* owner) : Component(owner) {}

void MenuItem::Click() {
  if (OnClick) OnClick(this);
}

QZ_UI_DEFINE_COMPONENT_CLASS(PopupMenu, Component)

PopupMenu::PopupMenu(Component* owner) : Component(owner) {}

MenuItem* PopupMenu::AddItem(const std::string& caption, std::int64_t tag) {
  auto* item = new MenuItem(this);
  item->SetCaption(caption);
  item->SetTag(tag);
  items_.push_back(item);
  return item;
}

void PopupMenu::Popup(int x, int y) {
  MenuItem* chosen = nullptr;
  if (Chooser()) {
    chosen = Chooser()(*this, {x, y});
  } else {
    Application::Initialize();
    QMenu menu;
    std::map<QAction*, MenuItem*> actions;
    for (MenuItem* item : items_) {
      QAction* action = menu.addAction(ui_internal::ToQString(item->Caption()));
      action->setCheckable(item->Checked());
      action->setChecked(item->Checked());
      action->setEnabled(item->Enabled());
      actions[action] = item;
    }
    if (QAction* picked = menu.exec(QPoint(x, y))) chosen = actions[picked];
  }
  if (chosen != nullptr && chosen->Enabled()) chosen->Click();
}

void SetPopupMenuChooser(PopupMenuChooser chooser) { Chooser() = std::move(chooser); }

}  // namespace qz::ui
