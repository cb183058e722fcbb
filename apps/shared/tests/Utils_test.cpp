#include "apps/shared/Utils.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "apps/shared/tests/fake_ide.h"
#include "tests/support/temp_dir.h"

namespace qz {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(TStrSetTest, ParseKeepsEmptyPartsAndFormatJoins) {
  struct Row {
    const char* text;
    TStringArray items;
  };
  const Row kRows[] = {
      {"", {}},          {"a", {"a"}},
      {"a;", {"a", ""}}, {"a;;b", {"a", "", "b"}},
      {";", {"", ""}},   {"d29;b29", {"d29", "b29"}},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(TStrSet::Parse(row.text), row.items);
    EXPECT_EQ(TStrSet::Format(row.items), row.text);
  }
  EXPECT_THAT(TStrSet::Parse("a,b", ','), ElementsAre("a", "b"));
  EXPECT_EQ(TStrSet::Format({"a", "b"}, ','), "a,b");
}

TEST(TStrSetTest, AddKeepsItemsUniqueAndCaseSensitive) {
  TStringArray set = {"a"};
  TStrSet::Add(set, "A");
  TStrSet::Add(set, "a");
  TStrSet::Add(set, TStringArray{"b", "A", "c"});
  EXPECT_THAT(set, ElementsAre("a", "A", "b", "c"));
  EXPECT_TRUE(TStrSet::Contains(set, "A"));
  EXPECT_FALSE(TStrSet::Contains(set, "B"));
  EXPECT_THAT(TStrSet::Combine({"x", "y"}, {"y", "z"}), ElementsAre("x", "y", "z"));
}

TEST(TStrSetTest, FromStringsTrimsDropsEmptiesAndRepeats) {
  EXPECT_THAT(TStrSet::FromStrings({" a ", "", "a", "\tb"}), ElementsAre("a", "b"));
  std::istringstream in(" x \r\n\r\ny\ny\n");
  EXPECT_THAT(TStrSet::FromStringsStream(in), ElementsAre("x", "y"));
  std::istringstream empty("");
  EXPECT_THAT(TStrSet::FromStringsStream(empty), IsEmpty());
}

TEST(TStrSetTest, ListsStreamsAndFilesRoundTrip) {
  std::vector<std::string> lines = {"old"};
  TStrSet::ToStrings({"a", "b"}, lines, false);
  EXPECT_THAT(lines, ElementsAre("old", "a", "b"));
  TStrSet::ToStrings({"c"}, lines, true);
  EXPECT_THAT(lines, ElementsAre("c"));

  std::ostringstream out;
  TStrSet::ToStringsStream({"p", "q"}, out);
  EXPECT_EQ(out.str(), "p\nq\n");

  qz::testing::TempDir dir;
  const std::filesystem::path file = dir.path() / "strset_roundtrip.txt";
  TStrSet::ToStringsFile({"one", "two"}, file);
  EXPECT_THAT(TStrSet::FromStringsFile(file), ElementsAre("one", "two"));
  EXPECT_THROW(TStrSet::FromStringsFile(file.string() + ".missing"), std::runtime_error);

  // A link at the file's name is replaced, never written through.
  const std::filesystem::path named = dir.path() / "named", link = dir.path() / "link.txt";
  qz::testing::WriteFile(named, "kept");
  std::filesystem::create_symlink(named, link);
  TStrSet::ToStringsFile({"three"}, link);
  EXPECT_FALSE(std::filesystem::is_symlink(link));
  EXPECT_THAT(TStrSet::FromStringsFile(link), ElementsAre("three"));
  EXPECT_EQ(qz::testing::ReadFile(named), "kept");
}

}  // namespace
}  // namespace qz
