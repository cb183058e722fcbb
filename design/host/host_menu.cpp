#include "design/host/host_menu.h"

namespace qz::design {

HostMenu::HostMenu() {
  items_ = {
      {"ViewMenu", "&View", nullptr, {{"ViewThemeItem", "&Theme", nullptr, {}}}},
      {"ToolsMenu", "&Tools", nullptr, {{"ToolsToolsItem", "&Configure Tools...", nullptr, {}}}},
      {"HelpMenu", "&Help", nullptr, {{"HelpThirdPartyMenuItem", "Third-Party Help", nullptr, {}}}},
  };
}

}  // namespace qz::design
