/*
 * Loads three design-time packages into one registry and checks the palette built from it: page
 * names and order, item counts, and the picture name of chosen components. It then unloads one
 * package and builds the palette again to see its page disappear.
 */
#include "design/host/palette_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ide/package_loader.h"

namespace qz::design {
namespace {

const PaletteItem& Item(const PalettePage& page, std::string_view class_name) {
  // The result refers into the page's own item list, so the page must outlive it.
  const auto found = std::ranges::find_if(
      page.items, [&](const PaletteItem& i) { return i.component_class->Name() == class_name; });
  EXPECT_NE(found, page.items.end()) << class_name;
  return *found;
}

TEST(PaletteModelTest, PagesOfTheLoadedPackagesWithTheirPictures) {
  ide::Registry registry;
  ide::PackageLoader loader(registry);
  loader.Load(QZ_DCLCLOUDWRAP);
  loader.Load(QZ_DCLGAPIS);
  loader.Load(QZ_DCLBOXAPI);
  const std::vector<PalettePage> pages = BuildPalette(registry);
  // Fatal checks guard the indexing and the front and back calls below, which are undefined on
  // vectors that are too short.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].name, "QZ Connection Wrappers");
  EXPECT_EQ(pages[0].items.size(), 6u);
  EXPECT_EQ(pages[1].name, "QZ Connection");
  ASSERT_EQ(pages[1].items.size(), 174u);
  EXPECT_EQ(pages[1].items.front().component_class->Name(), "TQZGAbusiveExperienceReport");
  // The order is not alphabetical, since TQZBoxNet comes last on a page that starts with a TQZG
  // name.
  EXPECT_EQ(pages[1].items.back().component_class->Name(), "TQZBoxNet");

  struct Row {
    std::string_view page_name;
    std::string_view class_name;
    std::string_view picture;
  };
  const Row rows[] = {
      {"QZ Connection", "TQZGDrive", "TQZGDRIVE"},
      {"QZ Connection", "TQZBoxNet", "TQZBOXNET"},
      {"QZ Connection", "TQZGDocs", ""},  // the default picture
      {"QZ Connection Wrappers", "TQZGDriveWrapper", "TQZGDRIVEWRAPPER"},
      {"QZ Connection Wrappers", "TQZGPeopleWrapper", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.class_name);
    const PalettePage& page = row.page_name == pages[0].name ? pages[0] : pages[1];
    EXPECT_EQ(Item(page, row.class_name).picture, row.picture);
  }

  loader.Unload("dclcloudwrap");
  // Built afresh, because the earlier vector is a result from before the unloading and does not
  // follow the registry.
  EXPECT_EQ(BuildPalette(registry).size(), 1u);
}

}  // namespace
}  // namespace qz::design
