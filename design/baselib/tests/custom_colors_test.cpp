// The colour dialog's custom colours kept in an ini file or in the shared registry key: what is
// read into the list, what is written, and what is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/baselib/pPXTCPGetBase.h"
#include "design/baselib/pPXTCommon.h"
#include "platform/registry/registry_ini_file.h"
#include "platform/registry/registry_key.h"
#include "platform/ui/ini_file.h"
#include "tests/support/temp_dir.h"

namespace qz::design {
namespace {

ui::Strings ListOf(const std::vector<std::string>& lines) {
  ui::Strings list;
  for (const std::string& line : lines) list.Add(line);
  return list;
}

TEST(CustomColorListTest, IniFileKeepsNamedLinesOnlyAndLoadingReplacesTheList) {
  qz::testing::TempDir dir;
  ui::IniFile ini((dir.path() / "colors.ini").string());
  PXTComSaveCustomColorList(
      &ini, "Custom Colors",
      ListOf({"ColorA=FF0000", "no equals sign", "ColorB=00FF00", "Odd=a=b"}));
  EXPECT_EQ(ini.ReadSection("Custom Colors"), (std::vector<std::string>{"ColorA", "ColorB", "Odd"}));

  ui::Strings list = ListOf({"stale"});
  PXTComLoadCustomColorList(&ini, "Custom Colors", list);
  EXPECT_EQ(list.Lines(),
            (std::vector<std::string>{"ColorA=FF0000", "ColorB=00FF00", "Odd=a=b"}));
  PXTComLoadCustomColorList(&ini, "Missing", list);
  EXPECT_EQ(list.Count(), 0);
}

TEST(CustomColorListTest, NoStorageLeavesTheListAlone) {
  ui::Strings list = ListOf({"ColorA=FF0000"});
  PXTComLoadCustomColorList(static_cast<ui::IniFile*>(nullptr), "Custom Colors", list);
  PXTComLoadCustomColorList(static_cast<registry::RegIniFile*>(nullptr), "Custom Colors", list);
  PXTComSaveCustomColorList(static_cast<ui::IniFile*>(nullptr), "Custom Colors", list);
  PXTComSaveCustomColorList(static_cast<registry::RegIniFile*>(nullptr), "Custom Colors", list);
  EXPECT_EQ(list.Lines(), std::vector<std::string>{"ColorA=FF0000"});
}

// Issue #38: the shared place is the "Custom Colors" section of the key's "Shared" section.
TEST(CustomColorListTest, SharedColoursLiveInTheCustomColorsSectionOfTheSharedSection) {
  qz::testing::TempDir dir;
  const registry::Store store(dir.path() / "user.reg");
  PXTComSaveDelphiCustomColor(ListOf({"ColorA=123456", "ColorP=FFFFFF", "junk"}), store);
  const auto key = registry::RegistryKey::OpenReadOnly(
      store, "SOFTWARE\\PXT Softworks\\Kestrel 2025\\Shared\\Custom Colors");
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->ValueNames(), (std::vector<std::string>{"ColorA", "ColorP"}));

  ui::Strings list;
  PXTComLoadDelphiCustomColor(list, store);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"ColorA=123456", "ColorP=FFFFFF"}));
}

// Issue #38: colours an earlier version saved right under the key are read once, while the
// shared place is empty, and then live in the shared place.
TEST(CustomColorListTest, ColoursOfTheEarlierPlaceMoveOverOnce) {
  qz::testing::TempDir dir;
  const registry::Store store(dir.path() / "user.reg");
  registry::RegIniFile earlier(store, "SOFTWARE\\PXT Softworks\\Kestrel 2025");
  earlier.WriteString("Custom Colors", "ColorA", "0000FF");
  earlier.WriteString("Custom Colors", "ColorB", "00FF00");

  ui::Strings list;
  PXTComLoadDelphiCustomColor(list, store);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"ColorA=0000FF", "ColorB=00FF00"}));
  const auto shared = registry::RegistryKey::OpenReadOnly(
      store, "SOFTWARE\\PXT Softworks\\Kestrel 2025\\Shared\\Custom Colors");
  ASSERT_TRUE(shared.has_value());
  EXPECT_EQ(shared->ReadString("ColorB"), "00FF00");

  // From then on the shared place holds: the earlier colours do not come back.
  PXTComSaveDelphiCustomColor(ListOf({"ColorA=ABCDEF"}), store);
  earlier.WriteString("Custom Colors", "ColorC", "123456");
  PXTComLoadDelphiCustomColor(list, store);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"ColorA=ABCDEF", "ColorB=00FF00"}));
}

}  // namespace
}  // namespace qz::design
