// The host's palette with dclbaselib (its Widgetry controls switched on) and dclchartdb loaded:
// every class on "PXT Widgetry" and "PXT Chart" shows the picture dclbaselib carries, 24 by 24,
// drawn over the light and the dark face. The palette goes to PNGs in both themes.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "design/host/host_window.h"
#include "design/host/palette_model.h"
#include "platform/ide/package_loader.h"
#include "platform/ide/palette_picture.h"
#include "platform/registry/registry_key.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphics.h"
#include "platform/ui/snapshot.h"
#include "platform/ui/system_colors.h"
#include "platform/ui/testing/gui_test_environment.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_dir.h"

namespace qz::design {
namespace {

struct Row {
  std::string_view page;
  std::string_view class_name;
  std::string_view picture;
};
constexpr Row kRows[] = {
    {"PXT Widgetry", "TPXTURLLabel", "TPXTURLLABEL"},
    {"PXT Widgetry", "TPXTColorBox", "TPXTCOLORBOX"},
    {"PXT Widgetry", "TPXTImageCBox", "TPXTIMAGECBOX"},
    {"PXT Widgetry", "TPXTImageLBox", "TPXTIMAGELBOX"},
    {"PXT Widgetry", "TPXTShSpinEdit", "TPXTSHSPINEDIT"},
    {"PXT Chart", "TPXTDBChartSeries", "TPXTDBCHARTSERIES"},
};

// A current user's registry in a fresh folder with the option that puts the Widgetry controls on
// the palette; both packages loaded.
class PaletteBitmapsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ui::testing::EnsureGuiForTests(); }
  void SetUp() override {
    registry::RegistryKey::OpenForWriting(registry::Store::CurrentUser(),
                                          "SOFTWARE\\PXT Softworks\\Kestrel 2025\\Shared")
        .WriteString("PXTOptions", "2");
    ASSERT_EQ(loader_.Load(QZ_DCLBASELIB), "dclbaselib");
    ASSERT_EQ(loader_.Load(QZ_DCLCHARTDB), "dclchartdb");
  }

  qz::testing::TempDir dir_;
  qz::testing::ScopedEnvironment config_{"XDG_CONFIG_HOME", (dir_.path() / "config").string()};
  ide::Registry registry_;
  ide::PackageLoader loader_{registry_};
};

const PaletteItem* Find(const std::vector<PalettePage>& pages, const Row& row) {
  for (const PalettePage& page : pages) {
    if (page.name != row.page) continue;
    for (const PaletteItem& item : page.items) {
      if (item.component_class->Name() == row.class_name) return &item;
    }
  }
  return nullptr;
}

// The pixels of the picture's square that are not the face behind it.
int Ink(ui::Canvas& canvas, const ui::Rect& square, ui::Color face) {
  int ink = 0;
  for (int y = square.top; y < square.bottom; ++y) {
    for (int x = square.left; x < square.right; ++x) ink += canvas.GetPixel(x, y) != face;
  }
  return ink;
}

int Differences(ui::Bitmap& a, ui::Bitmap& b) {
  int differences = 0;
  for (int y = 0; y < a.Height(); ++y) {
    for (int x = 0; x < a.Width(); ++x)
      differences += a.GetCanvas().GetPixel(x, y) != b.GetCanvas().GetPixel(x, y);
  }
  return differences;
}

TEST_F(PaletteBitmapsTest, ThePaletteFindsEachPictureByClassName) {
  const std::vector<PalettePage> pages = BuildPalette(registry_);
  std::vector<std::unique_ptr<ui::Bitmap>> pictures;
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.class_name);
    const PaletteItem* item = Find(pages, row);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->picture, row.picture);
    auto picture = std::make_unique<ui::Bitmap>();
    picture->LoadFromResourceName(std::string(row.picture));
    EXPECT_EQ(picture->Width(), ide::kPalettePictureSize);
    EXPECT_EQ(picture->Height(), ide::kPalettePictureSize);
    // Six pictures of their own, none a copy of another.
    for (const auto& other : pictures) EXPECT_GT(Differences(*other, *picture), 40);
    pictures.push_back(std::move(picture));
  }
}

TEST_F(PaletteBitmapsTest, PagesInLightAndDark) {
  HostWindow window(registry_);
  window.HandleNeeded();
  for (HostTheme theme : {HostTheme::kLight, HostTheme::kDark}) {
    const std::string name = theme == HostTheme::kDark ? "dark" : "light";
    SCOPED_TRACE(name);
    window.Theming().SetTheme(theme);
    const ui::Color face = ui::ColorToRGB(ui::clBtnFace);
    for (std::string page : {"PXT Widgetry", "PXT Chart"}) {
      ASSERT_TRUE(window.ShowPalettePage(page));
      PaletteView& view = *window.PaletteViewOf(page);
      const std::unique_ptr<ui::Bitmap> shot = ui::SnapshotControl(view);
      for (int i = 0; i < static_cast<int>(view.Page().items.size()); ++i) {
        SCOPED_TRACE(view.Page().items[i].component_class->Name());
        const ui::Rect cell = view.ItemRect(i);
        const int inset = (PaletteView::kCellSize - ide::kPalettePictureSize) / 2;
        const ui::Rect square{cell.left + inset, cell.top + inset, cell.right - inset,
                              cell.bottom - inset};
        // Transparent around the control, with plenty of ink on either face.
        EXPECT_EQ(shot->GetCanvas().GetPixel(square.left, square.bottom - 1), face);
        EXPECT_GT(Ink(shot->GetCanvas(), square, face), 60);
      }
      std::string file = page == "PXT Chart" ? "palette_chart_" : "palette_widgetry_";
      EXPECT_TRUE(ui::SaveControlToPng(window.Palette(),
                                       ui::testing::ArtefactDir() + "/" + file + name + ".png"));
    }
  }
  window.Theming().SetTheme(HostTheme::kLight);
}

}  // namespace
}  // namespace qz::design
