// The palette as the host shows it: the pages the loaded packages registered, in the order they
// first appear, each with its classes in registration order and the picture each one shows.
#pragma once

#include <string>
#include <vector>

#include "platform/ide/registry.h"

namespace qz::design {

struct PaletteItem {
  const rtl::ClassInfo* component_class;
  // The image resource of the class's picture; empty when the class shows the default picture.
  std::string picture;
};

struct PalettePage {
  std::string name;
  std::vector<PaletteItem> items;
};

std::vector<PalettePage> BuildPalette(const ide::Registry& registry);

}  // namespace qz::design
