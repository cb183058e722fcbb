#include "platform/ui/color.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/exceptions.h"
#include "platform/ui/ini_file.h"
#include "platform/ui/resource_string.h"
#include "platform/ui/system_colors.h"
#include "tests/support/temp_dir.h"

namespace qz::ui {
namespace {

TEST(ColorTest, TextFormsRoundTrip) {
  struct Row {
    Color color;
    const char* text;
  };
  const Row rows[] = {{clWindow, "clWindow"},     {clNone, "clNone"},
                      {clGrayText, "clGrayText"}, {clWhite, "clWhite"},
                      {0x00C6C6C6, "$00C6C6C6"},  {0x00551C15, "$00551C15"},
                      {clBtnFace, "clBtnFace"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ColorToString(row.color), row.text);
    EXPECT_EQ(StringToColor(row.text), row.color);
  }
  EXPECT_EQ(StringToColor("CLRED"), clRed);
  EXPECT_EQ(StringToColor("255"), clRed);
  EXPECT_EQ(StringToColor("0xFF0000"), clBlue);
}

TEST(ColorTest, TextThatIsNoColourIsRefused) {
  for (const char* text : {"", "clNoSuchColor", "$", "12x", "$1FFFFFFFF"}) {
    SCOPED_TRACE(text);
    try {
      StringToColor(text);
      FAIL();
    } catch (const EConvertError& e) {
      EXPECT_EQ(std::string(e.what()), "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

TEST(ColorTest, SystemColoursResolveThroughTheTableInForce) {
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
  EXPECT_EQ(ColorToRGB(clBtnFace), 0xF0F0F0);
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);

  SetSystemColors(DarkSystemColors());
  EXPECT_EQ(ActiveSystemColors(), DarkSystemColors());
  EXPECT_EQ(ColorToRGB(clWindow), RGB(0x1E, 0x1E, 0x1E));
  EXPECT_LT(GetRValue(ColorToRGB(clBtnFace)), 0x80);
  EXPECT_GT(GetRValue(ColorToRGB(clWindowText)), 0x80);
  EXPECT_EQ(ColorToRGB(0x123456), 0x123456);

  SystemColorTable own = LightSystemColors();
  own[clWindow & 0xFF] = clYellow;
  SetSystemColors(own);
  EXPECT_EQ(ColorToRGB(clWindow), clYellow);

  SetSystemColors(LightSystemColors());
  EXPECT_EQ(ColorToRGB(clWindow), 0xFFFFFF);
}

TEST(IniFileTest, WritesAtOnceAndReadsBackIgnoringCase) {
  std::string path = (std::filesystem::temp_directory_path() / "qz_ini_test_layer.ini").string();
  std::filesystem::remove(path);
  {
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("Color", "Key", "fallback"), "fallback");
    ini.WriteInteger("General", "Version", 1);
    ini.WriteString("Color", "BorderInner", "$00C6C6C6");
    ini.WriteString("color", "borderinner", "$00000001");
  }
  std::ifstream in(path);
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "[General]\r\nVersion=1\r\n\r\n[Color]\r\nBorderInner=$00000001\r\n\r\n");
  IniFile again(path);
  EXPECT_EQ(again.ReadInteger("GENERAL", "version", 0), 1);
  EXPECT_TRUE(again.ValueExists("Color", "BorderInner"));
  again.EraseSection("Color");
  EXPECT_FALSE(IniFile(path).SectionExists("Color"));
  std::filesystem::remove(path);
}

// What reaches the file: a deleted key stays deleted when the file is read again, and a key that a
// file repeats in any letter case is read as its first entry and saved once.
TEST(IniFileTest, DeletionsAndRepeatedKeysReachTheFile) {
  const qz::testing::TempDir dir;
  const std::string path = (dir.path() / "settings.ini").string();
  std::ofstream(path) << "[Color]\r\nBorder=1\r\nborder=2\r\nBORDER=3\r\nInner=4\r\n"
                         "[color]\r\nInner=5\r\nOuter=6\r\n";
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Color", "border", ""), "1");
  EXPECT_EQ(ini.ReadSection("Color"), (std::vector<std::string>{"Border", "Inner", "Outer"}));
  ini.DeleteKey("COLOR", "inner");
  EXPECT_FALSE(ini.ValueExists("Color", "Inner"));
  ini.DeleteKey("Color", "Missing");
  ini.DeleteKey("Missing", "Border");
  std::ifstream in(path);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}),
            "[Color]\r\nBorder=1\r\nOuter=6\r\n\r\n");
  IniFile again(path);
  EXPECT_FALSE(again.ValueExists("Color", "Inner"));
  EXPECT_EQ(again.ReadSectionValues("Color"), (std::vector<std::string>{"Border=1", "Outer=6"}));
}

// Saving wrote "<name>.tmp" and renamed it, so a user's own file of that name was overwritten
// or removed. The file is now written under a name of the library's own.
TEST(IniFileTest, SavingLeavesAUsersFilesBesideTheTargetAlone) {
  const qz::testing::TempDir dir;
  const std::filesystem::path path = dir.path() / "settings.ini";
  const std::filesystem::path users = dir.path() / "settings.ini.tmp";
  std::ofstream(users) << "the user's notes";
  IniFile(path.string()).WriteString("Color", "Border", "$00C6C6C6");
  std::ifstream in(users);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "the user's notes");
  EXPECT_EQ(IniFile(path.string()).ReadString("Color", "Border", ""), "$00C6C6C6");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

// Numbers that do not fit were wrapped ("4294967297" read 1, "-2147483649" read
// 2147483647); they read as the default, as a text that is no number does.
TEST(IniFileTest, NumbersThatDoNotFitReadAsTheDefault) {
  const std::string path =
      (std::filesystem::temp_directory_path() / "qz_ini_test_fit.ini").string();
  std::filesystem::remove(path);
  struct Row {
    const char* text;
    int read;
  };
  constexpr int kDefault = 7;
  const Row rows[] = {
      {"4294967297", kDefault},   {"-2147483649", kDefault},
      {"2147483648", kDefault},   {"99999999999999999999", kDefault},
      {"$100000001", kDefault},   {"0x1FFFFFFFF", kDefault},
      {"12x", kDefault},          {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN}, {"$FFFFFFFF", -1},
      {"0x7fffffff", 2147483647}, {"-12", -12},
  };
  IniFile ini(path);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ini.WriteString("Numbers", "Value", row.text);
    EXPECT_EQ(ini.ReadInteger("Numbers", "Value", kDefault), row.read);
  }
  ini.WriteString("Numbers", "Flag", "4294967296");
  EXPECT_TRUE(ini.ReadBool("Numbers", "Flag", true));
  std::filesystem::remove(path);
}

TEST(ResourceStringTest, OverridesReplaceTheDefaultText) {
  static const ResourceString kText{4711, "Default"};
  EXPECT_EQ(LoadResString(kText), "Default");
  SetResourceStringOverride(4711, "Localised");
  EXPECT_EQ(LoadResString(kText), "Localised");
  ClearResourceStringOverrides();
  EXPECT_EQ(LoadResString(kText), "Default");
}

}  // namespace
}  // namespace qz::ui
