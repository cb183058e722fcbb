// The colour dialog's custom colours kept in an ini file or in the shared registry key: what is
// read into the list, what is written, and what is left alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "design/baselib/pPXTCPGetBase.h"
#include "design/baselib/pPXTCommon.h"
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

TEST(CustomColorListTest, SharedColoursLiveInTheCustomColorsSectionOfTheSharedKey) {
  qz::testing::TempDir dir;
  const registry::Store store(dir.path() / "user.reg");
  PXTComSaveDelphiCustomColor(ListOf({"ColorA=123456", "ColorP=FFFFFF", "junk"}), store);
  const auto key = registry::RegistryKey::OpenReadOnly(
      store, "SOFTWARE\\PXT Softworks\\Kestrel 2025\\Custom Colors");
  ASSERT_TRUE(key.has_value());
  EXPECT_EQ(key->ValueNames(), (std::vector<std::string>{"ColorA", "ColorP"}));

  ui::Strings list;
  PXTComLoadDelphiCustomColor(list, store);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"ColorA=123456", "ColorP=FFFFFF"}));
}

}  // namespace
}  // namespace qz::design
