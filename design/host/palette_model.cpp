/*
 * Groups the registry's flat palette list into pages in one pass, adding a page when its name is
 * first met.
 */
#include "design/host/palette_model.h"

#include <algorithm>

#include "platform/ide/palette_picture.h"
#include "platform/ui/graphics.h"

namespace qz::design {

std::vector<PalettePage> BuildPalette(const ide::Registry& registry) {
  std::vector<PalettePage> pages;
  for (const ide::PaletteEntry& entry : registry.Palette()) {
    auto page = std::ranges::find(pages, entry.page, &PalettePage::name);
    // Takes the iterator insert returns, since growing the vector invalidates earlier ones.
    if (page == pages.end()) page = pages.insert(pages.end(), PalettePage{entry.page, {}});
    std::string picture = ide::PalettePictureName(entry.component_class->Name());
    // An empty name stands for a class without a picture resource.
    if (!ui::ImageResourceExists(picture)) picture.clear();
    page->items.push_back({entry.component_class, std::move(picture)});
  }
  return pages;
}

}  // namespace qz::design
