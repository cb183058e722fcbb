#include "platform/ui/ini_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace qz::ui {
namespace {

namespace fs = std::filesystem;
using qz::testing::TempDir;

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(IniFileTest, WritesAtOnceAndReadsBackIgnoringCase) {
  const TempDir dir;
  const std::string path = (dir.path() / "layer.ini").string();
  {
    IniFile ini(path);
    EXPECT_EQ(ini.ReadString("Color", "Key", "fallback"), "fallback");
    ini.WriteInteger("General", "Version", 1);
    ini.WriteString("Color", "BorderInner", "$00C6C6C6");
    ini.WriteString("color", "borderinner", "$00000001");
  }
  EXPECT_EQ(Bytes(path), "[General]\r\nVersion=1\r\n\r\n[Color]\r\nBorderInner=$00000001\r\n\r\n");
  IniFile again(path);
  EXPECT_EQ(again.ReadInteger("GENERAL", "version", 0), 1);
  EXPECT_TRUE(again.ValueExists("Color", "BorderInner"));
  again.EraseSection("Color");
  EXPECT_FALSE(IniFile(path).SectionExists("Color"));
}

// What reaches the file: a deleted key stays deleted when the file is read again, and a key that a
// file repeats in any letter case is read as its first entry, the others kept as they stand.
TEST(IniFileTest, DeletionsAndRepeatedKeysReachTheFile) {
  const TempDir dir;
  const std::string path = (dir.path() / "settings.ini").string();
  WriteFile(path,
            "[Color]\r\nBorder=1\r\nborder=2\r\nBORDER=3\r\nInner=4\r\n"
            "[color]\r\nInner=5\r\nOuter=6\r\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadString("Color", "border", ""), "1");
  EXPECT_EQ(ini.ReadSection("Color"), (std::vector<std::string>{"Border", "Inner", "Outer"}));
  ini.DeleteKey("COLOR", "inner");
  EXPECT_FALSE(ini.ValueExists("Color", "Inner"));
  ini.DeleteKey("Color", "Missing");
  ini.DeleteKey("Missing", "Border");
  EXPECT_EQ(Bytes(path), "[Color]\r\nBorder=1\r\nborder=2\r\nBORDER=3\r\n[color]\r\nOuter=6\r\n");
  IniFile again(path);
  EXPECT_FALSE(again.ValueExists("Color", "Inner"));
  EXPECT_EQ(again.ReadSectionValues("Color"), (std::vector<std::string>{"Border=1", "Outer=6"}));
}

// Saving wrote "<name>.tmp" and renamed it, so a user's own file of that name was overwritten
// or removed. The file is now written under a name of the library's own.
TEST(IniFileTest, SavingLeavesAUsersFilesBesideTheTargetAlone) {
  const TempDir dir;
  const fs::path path = dir.path() / "settings.ini";
  const fs::path users = dir.path() / "settings.ini.tmp";
  WriteFile(users, "the user's notes");
  IniFile(path.string()).WriteString("Color", "Border", "$00C6C6C6");
  EXPECT_EQ(Bytes(users), "the user's notes");
  EXPECT_EQ(IniFile(path.string()).ReadString("Color", "Border", ""), "$00C6C6C6");
  EXPECT_EQ(Names(dir.path()).size(), 2u);
}

// Numbers that do not fit were wrapped ("4294967297" read 1, "-2147483649" read
// 2147483647); they read as the default, as a text that is no number does.
TEST(IniFileTest, NumbersThatDoNotFitReadAsTheDefault) {
  const TempDir dir;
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
  IniFile ini((dir.path() / "fit.ini").string());
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    ini.WriteString("Numbers", "Value", row.text);
    EXPECT_EQ(ini.ReadInteger("Numbers", "Value", kDefault), row.read);
  }
  ini.WriteString("Numbers", "Flag", "4294967296");
  EXPECT_TRUE(ini.ReadBool("Numbers", "Flag", true));
}

// One WriteString removed a file's comment lines, every line that is no "key=value", the second of
// a key given twice, and turned LF line ends into CR LF. A change now rewrites, adds or removes
// only the lines it concerns; the file read again reads as the object did.
TEST(IniFileTest, AChangeKeepsEveryByteItDoesNotOwn) {
  using Change = std::function<void(IniFile&)>;
  const Change write_k = [](IniFile& ini) { ini.WriteString("S", "k", "new"); };
  const Change add_n = [](IniFile& ini) { ini.WriteString("S", "n", "1"); };
  struct Row {
    const char* name;
    std::optional<std::string> before;  // none: no file
    Change change;
    std::string after;
  };
  const Row kRows[] = {
      {"a plain write", "[S]\r\nk=old\r\n", write_k, "[S]\r\nk=new\r\n"},
      {"a new file", std::nullopt, write_k, "[S]\r\nk=new\r\n\r\n"},
      {"comments and blank lines",
       "; head\r\n\r\n[S]\r\n; my comment\r\n# another\r\nk=old\r\n\r\n; about T\r\n[T]\r\nt=1\r\n",
       write_k,
       "; head\r\n\r\n[S]\r\n; my comment\r\n# another\r\nk=new\r\n\r\n; about "
       "T\r\n[T]\r\nt=1\r\n"},
      {"unknown lines and blanks around a value", "[S]\nno equals here\n  K = old  \n[broken\n",
       write_k, "[S]\nno equals here\n  K = new  \n[broken\n"},
      {"a key given twice", "[S]\nk=first\nK=second\n", write_k, "[S]\nk=new\nK=second\n"},
      {"a new key, LF line ends", "[S]\nk=old\n\n[T]\nt=1\n", add_n,
       "[S]\nk=old\nn=1\n\n[T]\nt=1\n"},
      {"a new key of a section given twice, CR LF line ends",
       "[S]\r\na=1\r\n[T]\r\nt=1\r\n[s]\r\nb=2\r\n; after\r\n", add_n,
       "[S]\r\na=1\r\n[T]\r\nt=1\r\n[s]\r\nb=2\r\nn=1\r\n; after\r\n"},
      {"a new section after a last line without its end", "[S]\nk=old",
       [](IniFile& ini) { ini.WriteString("U", "u", "1"); }, "[S]\nk=old\n\n[U]\nu=1\n\n"},
      {"lines before the first section", "k=outside\n[S]\n", write_k, "k=outside\n[S]\nk=new\n"},
      {"a deleted key given twice", "[S]\n; keep\nk=1\nK=2\nj=3\n",
       [](IniFile& ini) { ini.DeleteKey("S", "k"); }, "[S]\n; keep\nj=3\n"},
      {"an erased section", "[S]\nk=1\n; inside\nx=2\n\n; about T\n[T]\nt=1\n",
       [](IniFile& ini) { ini.EraseSection("s"); }, "\n; about T\n[T]\nt=1\n"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    const TempDir dir;
    const fs::path path = dir.path() / "settings.ini";
    if (row.before) WriteFile(path, *row.before);
    IniFile ini(path.string());
    row.change(ini);
    EXPECT_EQ(Bytes(path), row.after);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"settings.ini"});
    const IniFile again(path.string());
    for (const char* section : {"S", "T", "U"}) {
      EXPECT_EQ(again.ReadSectionValues(section), ini.ReadSectionValues(section)) << section;
    }
  }
}

}  // namespace
}  // namespace qz::ui
