/*
 * Answers pop-up menus through a chooser that follows the captions one level at a time. The
 * chooser captures `this`, so the destructor has to remove it before the object goes.
 */
#include "platform/ui/testing/menu_choices.h"

#include <algorithm>

#include "platform/ui/popup_menu.h"
#include "platform/ui/text.h"

namespace qz::ui::testing {

MenuChoices::MenuChoices(std::vector<std::string> captions) {
  SetPopupMenuChooser([this, captions = std::move(captions)](PopupMenu& menu, Point) -> MenuItem* {
    ++popups;
    std::vector<MenuItem*> level;
    for (int i = 0; i < menu.Count(); ++i) level.push_back(menu.Items(i));
    MenuItem* chosen = nullptr;
    for (const std::string& wanted : captions) {
      std::vector<std::string> shown;
      for (MenuItem* item : level) shown.push_back(StripHotkey(item->Caption()));
      offered.push_back(shown);
      const auto found = std::ranges::find_if(
          level, [&](const MenuItem* item) { return StripHotkey(item->Caption()) == wanted; });
      // The level was recorded before the search, so `offered` shows what was there when a caption
      // is missing. Nothing is chosen then, even if earlier captions matched.
      if (found == level.end()) return nullptr;
      chosen = *found;
      level.clear();
      for (int i = 0; i < chosen->Count(); ++i) level.push_back(chosen->Items(i));
    }
    return chosen;
  });
}

MenuChoices::~MenuChoices() { SetPopupMenuChooser(nullptr); }

}  // namespace qz::ui::testing
