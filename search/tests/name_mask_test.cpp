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
      // Accented Greek, titlecase and capital sharp s fold by Unicode.
      {"\xCE\x86\xCE\xBB\xCF\x86\xCE\xB1.txt", "\xCE\xAC\xCE\xBB*", true},  // Άλφα ~ άλ*
      {"\xCF\x8E\xCF\x81\xCE\xB1", "\xCE\x8F?\xCE\x91", true},              // ώρα ~ Ώ?Α
      {"\xC7\x85ungla.doc", "\xC7\x86*.DOC", true},                         // ǅungla ~ ǆ*
      {"\xC7\x84UNGLA", "\xC7\x85ungla", true},                             // ǄUNGLA ~ ǅungla
      {"stra\xE1\xBA\x9E", "STRA\xC3\x9F", true},                           // straẞ ~ STRAß
      {"\xCF\x82", "\xCE\xA3", true},                                       // ς ~ Σ
      {"\xF0\x90\x90\xA8x", "\xF0\x90\x90\x80?", true},                     // 𐐨x ~ 𐐀?
      {"\xD0\xB0.txt", "a.txt", false},                                     // Cyrillic а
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
