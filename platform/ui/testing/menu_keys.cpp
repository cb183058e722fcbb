#include "platform/ui/testing/menu_keys.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <utility>

#include "platform/ui/internal/qt_convert.h"
#include "platform/ui/testing/keyboard.h"
#include "platform/ui/text.h"

namespace qz::ui::testing {

// Looks for a new pop-up whenever the event loop of a menu runs; a menu waits in such a loop.
struct MenuKeys::Impl {
  explicit Impl(Script script) : keys(std::move(script)) {
    QObject::connect(&poll, &QTimer::timeout, [this] { Look(); });
    poll.start(0);
  }

  // A new pop-up is taken at the second look, once what it queued as it opened (its marked
  // entry) has run; one that stays open long after its keys is closed.
  void Look() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr) return;
    if (menu != seen.data()) {
      seen = menu;
      looks = 0;
      return;
    }
    if (++looks == kGiveUp) menu->close();
    if (looks != 1) return;
    Shown shown;
    for (const QAction* action : menu->actions()) {
      if (action->isSeparator()) continue;
      shown.offered.push_back(StripHotkey(ui_internal::FromQString(action->text())));
      if (action == menu->activeAction()) shown.marked = shown.offered.back();
    }
    menus.push_back(std::move(shown));
    if (next >= keys.size()) {
      PressKey(vkEscape);
      return;
    }
    for (const std::uint16_t key : keys[next]) PressKey(key);
    ++next;
  }

  static constexpr int kGiveUp = 1000;
  Script keys;
  std::size_t next = 0;
  QPointer<QMenu> seen;
  int looks = 0;
  std::vector<Shown> menus;
  QTimer poll;
};

MenuKeys::MenuKeys(Script keys) : impl_(std::make_unique<Impl>(std::move(keys))) {}

MenuKeys::~MenuKeys() = default;

const std::vector<MenuKeys::Shown>& MenuKeys::Menus() const { return impl_->menus; }

}  // namespace qz::ui::testing
