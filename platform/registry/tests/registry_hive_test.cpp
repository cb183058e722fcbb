/*
 * Checks the in-memory hive and its text form. The hive tests build keys by path and look at name
 * matching, order, deletion and refused names. The format tests send a hive through SerializeHive
 * and ParseHive and compare what comes back, then feed ParseHive damaged texts and expect an exact
 * message for each.
 */
#include "platform/registry/registry_hive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/registry/registry_format.h"

namespace qz::registry {
namespace {

using ::testing::ElementsAre;
using ::testing::StrEq;
using ::testing::ThrowsMessage;

TEST(RegistryHiveTest, NamesIgnoreCaseAndKeepTheirFirstSpelling) {
  Hive hive;
  Key& key = hive.Create("\\Software\\Embarcadero\\BDS\\23.0\\C++\\Paths\\Win32");
  key.Write("BrowsingPath_CLang32", std::string("a"));
  // Differs from the name above only in the case of one letter, so it replaces "a" by "b" and adds
  // no second value.
  key.Write("BrowsingPath_Clang32", std::string("b"));
  ASSERT_EQ(key.Values().size(), 1u);
  EXPECT_EQ(key.Values()[0].name, "BrowsingPath_CLang32");
  EXPECT_EQ(hive.Find("software\\EMBARCADERO\\bds\\23.0\\c++\\paths\\WIN32\\")
                ->ReadString("browsingpath_clang32"),
            "b");
  EXPECT_THAT(hive.SubKeyNames("Software"), ElementsAre("Embarcadero"));
}

// In plain path order "Root\A-1" would fall between "Root\a" and "Root\a\x", since '-' sorts
// before the backslash. "Rooted" begins with the same letters as "Root" but is no child of it.
TEST(RegistryHiveTest, SubKeysAreDirectChildrenOrderedWithoutCase) {
  Hive hive;
  hive.Create("Root\\b\\deep");
  hive.Create("Root\\A-1");
  hive.Create("Root\\a");
  hive.Create("Root\\a\\x");
  hive.Create("Rooted");
  EXPECT_THAT(hive.SubKeyNames("root"), ElementsAre("a", "A-1", "b"));
  // Takes "Root\a\x" along, but not "A-1", whose path merely starts with the same text.
  EXPECT_TRUE(hive.Delete("ROOT\\A"));
  EXPECT_EQ(hive.Find("Root\\a\\x"), nullptr);
  EXPECT_THAT(hive.SubKeyNames("Root"), ElementsAre("A-1", "b"));
  EXPECT_FALSE(hive.Delete("Root\\a"));
  EXPECT_NE(hive.Find("Rooted"), nullptr);
}

TEST(RegistryHiveTest, ValuesKeepOrderAndKind) {
  Hive hive;
  Key& key = hive.Create("K");
  key.Write("z", std::string("text"));
  key.Write("a", std::uint32_t{31});
  key.Write("m", Binary{1, 2});
  // Finds "z" and changes its data in place, so the value stays first and keeps its small letter.
  key.Write("Z", std::string("again"));
  EXPECT_THAT(key.ValueNames(), ElementsAre("z", "a", "m"));
  EXPECT_EQ(key.ReadString("missing"), "");
  EXPECT_EQ(key.ReadInteger("A"), 31u);
  EXPECT_EQ(key.ReadBinary("M"), (Binary{1, 2}));
  EXPECT_THAT([&] { key.ReadString("a"); },
              ThrowsMessage<ERegistryError>(StrEq("Invalid data type for 'a'")));
  EXPECT_TRUE(key.Delete("Z"));
  EXPECT_FALSE(key.Delete("z"));
  // The values after a deleted one move up, and are still found by name; one written again goes
  // last.
  EXPECT_THAT(key.ValueNames(), ElementsAre("a", "m"));
  EXPECT_EQ(key.ReadInteger("a"), 31u);
  EXPECT_EQ(key.ReadBinary("m"), (Binary{1, 2}));
  // "z" was deleted above, so this is a new value: it goes last and takes the new spelling. "A"
  // below still exists and keeps both its place and its name.
  key.Write("Z", std::string("back"));
  key.Write("A", std::uint32_t{32});
  EXPECT_THAT(key.ValueNames(), ElementsAre("a", "m", "Z"));
  EXPECT_EQ(key.ReadString("z"), "back");
  EXPECT_EQ(key.ReadInteger("a"), 32u);
}

TEST(RegistryHiveTest, RefusesInvalidKeyNames) {
  Hive hive;
  // One separator at either end is dropped, but a doubled one inside leaves an empty name between.
  // A lone backslash leaves no name at all, like the empty path.
  for (const char* path : {"a\\\\b", "a\nb", "", "\\"}) {
    SCOPED_TRACE(path);
    EXPECT_THROW(hive.Create(path), ERegistryError);
  }
}

TEST(RegistryFormatTest, RoundTripsEveryKindOfValue) {
  Hive hive;
  hive.Create("Empty\\Key");
  // The name holds a closing bracket itself, so a parser that ended the key line at the first one
  // would cut it short.
  Key& key = hive.Create("Software\\Odd ] [ Name");
  key.Write("", std::string("default"));
  key.Write("quote\"back\\slash", std::string("line\nbreak\r\ttab\x01 \xc3\xa9"));
  key.Write("n", std::uint32_t{0xffffffff});
  key.Write("bin", Binary{0x00, 0xab, 0xff});
  key.Write("nothing", Binary{});

  std::string error;
  auto back = registry_internal::ParseHive(registry_internal::SerializeHive(hive), error);
  ASSERT_TRUE(back) << error;
  // Equal texts show that nothing was lost on the way, but a mistake made the same way in both
  // would pass, so the reads below compare with the literals.
  EXPECT_EQ(registry_internal::SerializeHive(*back), registry_internal::SerializeHive(hive));
  EXPECT_NE(back->Find("Empty\\Key"), nullptr);
  const Key* read = back->Find("software\\odd ] [ name");
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->ReadString("QUOTE\"BACK\\SLASH"), "line\nbreak\r\ttab\x01 \xc3\xa9");
  EXPECT_EQ(read->ReadInteger("n"), 0xffffffffu);
  EXPECT_EQ(read->ReadBinary("bin"), (Binary{0x00, 0xab, 0xff}));
  EXPECT_EQ(read->ReadBinary("nothing"), Binary{});
}

TEST(RegistryFormatTest, RefusesDamagedText) {
  struct Row {
    const char* text;
    const char* error;
  };
  // Lines count from 1 with the header as the first. In the row with "a= the name runs to the next
  // quote, giving a=, and b follows where the equals sign should be, so the name is refused and
  // not the data.
  const Row kRows[] = {
      {"", "empty store"},
      {"something else\n", "line 1: not a registry store"},
      {"QZ Registry 1\n\"a\"=\"b\"\n", "line 2: value outside a key"},
      {"QZ Registry 1\n[K\n", "line 2: bad key line"},
      {"QZ Registry 1\n[a\\\\b]\n", "line 2: bad key name"},
      {"QZ Registry 1\n[K]\n\"a=\"b\"\n", "line 3: bad value name"},
      {"QZ Registry 1\n[K]\n\"a\"=\"b\n", "line 3: bad value data"},
      {"QZ Registry 1\n[K]\n\"a\"=\"\\q\"\n", "line 3: bad value data"},
      {"QZ Registry 1\n[K]\n\"a\"=dword:1f\n", "line 3: bad value data"},
      {"QZ Registry 1\n[K]\n\"a\"=hex:0,1\n", "line 3: bad value data"},
      {"QZ Registry 1\n[K]\n\"a\"=hex:01,\n", "line 3: bad value data"},
      {"QZ Registry 1\n[K]\na=\"b\"\n", "line 3: bad value name"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    std::string error;
    EXPECT_FALSE(registry_internal::ParseHive(row.text, error));
    EXPECT_EQ(error, row.error);
  }
}

}  // namespace
}  // namespace qz::registry
