// The host's main menu: View with the theme's Light and Dark entries, Tools with its Tools entry,
// and Help with the entry after which packages add their help items, and About. The window gives
// the host's own entries their actions.
#pragma once

#include <vector>

#include "platform/ide/services.h"

namespace qz::design {

class HostMenu : public ide::IMenuServices {
 public:
  HostMenu();
  std::vector<ide::MenuItem>& MainMenu() override { return items_; }

 private:
  std::vector<ide::MenuItem> items_;
};

}  // namespace qz::design
