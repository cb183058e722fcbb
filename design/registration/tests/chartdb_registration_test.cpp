// The chart package loaded through the host's loader, in-process, as the host loads it.
#include <gtest/gtest.h>

#include "platform/ide/package_loader.h"
#include "platform/ide/palette_picture.h"
#include "platform/ide/registry.h"
#include "platform/ui/graphics.h"

namespace qz::design {
namespace {

TEST(ChartDBRegistrationTest, PutsTheOneSeriesClassOnItsPageAndNothingElse) {
  ide::Registry registry;
  ide::PackageLoader loader(registry);
  ASSERT_EQ(loader.Load(QZ_DCLCHARTDB), "dclchartdb");
  ASSERT_EQ(registry.Palette().size(), 1u);
  const ide::PaletteEntry& entry = registry.Palette().front();
  EXPECT_EQ(entry.package, "dclchartdb");
  EXPECT_EQ(entry.page, "PXT Chart");
  EXPECT_EQ(entry.component_class->Name(), "TPXTDBChartSeries");
  EXPECT_TRUE(entry.component_class->CanCreate());
  EXPECT_TRUE(registry.PropertyEditors().empty());
  EXPECT_EQ(registry.DemandLoadState("dclchartdb"), nullptr);
  // The series' picture comes with the base library's editors, which the package requires.
  EXPECT_TRUE(ui::ImageResourceExists(ide::PalettePictureName("TPXTDBChartSeries")));

  loader.Unload("dclchartdb");
  EXPECT_TRUE(registry.Palette().empty());
}

}  // namespace
}  // namespace qz::design
