#include "search/internal/name_mask.h"

#include <gtest/gtest.h>

namespace qz::search_internal {
namespace {

TEST(NameMaskTest, MatchesLikeThePlatformsMasks) {
  struct Row {
    const char* name;
    const char* mask;
    bool matches;
  };
  constexpr Row kRows[] = {
      {"a.txt", "*.txt", true},
      {"A.TXT", "*.txt", true},
      {"a.txt.bak", "*.txt", false},
      {"readme", "*.*", true},
      {"a.b.c", "*.*", true},
      {"cat", "c?t", true},
      {"cart", "c?t", false},
      {"notes", "notes.*", true},
      {"x", "*", true},
      {"", "*", true},
      {"ab", "a*b*", true},
      {"\xC3\xA9t\xC3\xA9", "\xC3\x89*", true},
  };
  for (const auto& row : kRows) {
    SCOPED_TRACE(std::string(row.name) + " ~ " + row.mask);
    EXPECT_EQ(MatchesMask(row.name, row.mask), row.matches);
  }
}

TEST(NameMaskTest, SplitsTrimsAndDropsRepeats) {
  EXPECT_EQ(SplitMasks("*.txt; *.TXT ;;*.log"), (std::vector<std::string>{"*.txt", "*.log"}));
  EXPECT_EQ(SplitMasks(" ; "), std::vector<std::string>{"*.*"});
  EXPECT_EQ(SplitTrimmed(" a ;; b"), (std::vector<std::string>{"a", "", "b"}));
}

}  // namespace
}  // namespace qz::search_internal
