/*
 * Builds the menu tree as nested entries of name, caption, action and children; the actions start
 * null and are attached later by entry name, so a renamed entry must be renamed there too.
 */
#include "design/host/host_menu.h"

namespace qz::design {

HostMenu::HostMenu() {
  items_ = {
      {"ViewMenu",
       "&View",
       nullptr,
       {{"ViewThemeItem",
         "&Theme",
         nullptr,
         {{"ViewThemeLightItem", "&Light", nullptr, {}},
          {"ViewThemeDarkItem", "&Dark", nullptr, {}}}}}},
      {"ToolsMenu", "&Tools", nullptr, {{"ToolsToolsItem", "&Configure Tools...", nullptr, {}}}},
      {"HelpMenu",
       "&Help",
       nullptr,
       {{"HelpThirdPartyMenuItem", "Third-Party Help", nullptr, {}},
        {"HelpAboutItem", "&About...", nullptr, {}}}},
  };
}

}  // namespace qz::design
