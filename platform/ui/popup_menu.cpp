#include "platform/ui/popup_menu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>
#include <map>
#include <optional>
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

// Closes a menu bar's pop-up when an arrow key steps out of it to the bar's neighbouring item:
// Left in the pop-up itself (in a submenu it closes the submenu, as always), Right on an entry
// that opens no submenu, in the pop-up or in one of its submenus.
class SidewaysStep : public QObject {
 public:
  explicit SidewaysStep(QMenu& top) : top_(top) {
    top.installEventFilter(this);
    for (QMenu* submenu : top.findChildren<QMenu*>()) submenu->installEventFilter(this);
  }
  int Step() const { return step_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* menu = qobject_cast<QMenu*>(watched);
    if (menu == nullptr || event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    const QAction* marked = menu->activeAction();
    if (key == Qt::Key_Left && menu == &top_) {
      step_ = -1;
    } else if (key == Qt::Key_Right && (marked == nullptr || marked->menu() == nullptr)) {
      step_ = 1;
    } else {
      return false;
    }
    menu->close();
    top_.close();
    return true;
  }

 private:
  QMenu& top_;
  int step_ = 0;
};

// Marks the first entry that can be chosen once the menu shows, as a menu opened by keyboard is:
// by the Down key, which marks an entry with a submenu without opening it (setActiveAction would).
void MarkFirstEntry(QMenu& menu) {
  QTimer::singleShot(0, &menu, [&menu] {
    if (menu.activeAction() != nullptr) return;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&menu, &down);
  });
}

// Shows the items at `at` and waits (or asks the chooser); `step` as PopupBelowBar answers it,
// when given. The chosen item, if any.
MenuItem* Choose(PopupMenu& popup, const std::vector<MenuItem*>& items, Point at, bool mark_first,
                 int* step) {
  if (Chooser()) return Chooser()(popup, at);
  Application::Initialize();
  QMenu menu;
  std::map<QAction*, MenuItem*> actions;
  Fill(menu, items, actions);
  std::optional<SidewaysStep> sideways;
  if (step != nullptr) sideways.emplace(menu);
  if (mark_first) MarkFirstEntry(menu);
  QAction* picked = menu.exec(QPoint(at.x, at.y));
  if (sideways) *step = sideways->Step();
  const auto found = actions.find(picked);
  return found == actions.end() ? nullptr : found->second;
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

void PopupMenu::Popup(int x, int y, bool by_keyboard) {
  MenuItem* chosen = Choose(*this, items_, {x, y}, by_keyboard, nullptr);
  if (chosen != nullptr && chosen->Enabled()) chosen->Click();
}

int PopupMenu::PopupBelowBar(int x, int y, bool by_keyboard) {
  int step = 0;
  MenuItem* chosen = Choose(*this, items_, {x, y}, by_keyboard, &step);
  if (chosen != nullptr && chosen->Enabled()) chosen->Click();
  return step;
}

void SetPopupMenuChooser(PopupMenuChooser chooser) { Chooser() = std::move(chooser); }

}  // namespace qz::ui
