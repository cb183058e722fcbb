/*
 * Runs wildcard searches over short UTF-16 streams and checks the byte offset and text of each
 * hit. FindAll repeats FindWildcard on one stream and one processor until no hit is left, and most
 * cases compare its list. The case for an empty pattern and a match at the stream's end calls
 * FindWildcard directly.
 */
#include "search/PXTWildcardUnit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/baselib/utf.h"
#include "platform/rtl/stream.h"
#include "search/tests/utf16_stream.h"

namespace qz {
namespace {

using search_testing::FillUtf16;

// Every (offset, found) that consecutive calls report.
std::vector<std::pair<int64_t, std::string>> FindAll(const std::u16string& text,
                                                     const std::u16string& pattern,
                                                     bool whole_words, bool match_case = true) {
  rtl::MemoryStream s;
  FillUtf16(s, text);
  TPXTWildcardProcessor p;
  p.SetMatchCase(match_case);
  std::vector<std::pair<int64_t, std::string>> hits;
  std::u16string found;
  // A result of 0 means no match, so a hit at offset 0 would end the loop as well; the texts
  // therefore start with a blank. Nothing seeks here: each call goes on from where the one before
  // left the stream.
  for (int64_t at = p.FindWildcard(pattern, s, found, whole_words, u'?', u'*'); at > 0;
       at = p.FindWildcard(pattern, s, found, whole_words, u'?', u'*')) {
    hits.emplace_back(at, baselib::Utf16ToUtf8(found));
    // Ends the loop if a call does not move the stream on and keeps reporting the same hit.
    if (hits.size() > 50) break;
  }
  return hits;
}

using Hits = std::vector<std::pair<int64_t, std::string>>;

TEST(FindWildcardTest, SequenceWildcardWithAndWithoutWholeWords) {
  EXPECT_EQ(FindAll(u" apple pie ", u"app*", true), (Hits{{2, "apple"}}));
  // Without whole words the closing * takes as little as it can, here nothing, so the hit is
  // "app".
  EXPECT_EQ(FindAll(u" apple pie ", u"app*", false), (Hits{{2, "app"}}));
  EXPECT_EQ(FindAll(u" one two three ", u"*", true),
            (Hits{{2, "one"}, {10, "two"}, {18, "three"}}));
}

TEST(FindWildcardTest, SingleCharacterWildcard) {
  EXPECT_EQ(FindAll(u" cat cot cart ", u"c?t", true), (Hits{{2, "cat"}, {10, "cot"}}));
  EXPECT_EQ(FindAll(u" cart ", u"c?t", false), Hits{});
}

TEST(FindWildcardTest, CaseFoldingFollowsMatchCase) {
  // Folding serves the comparison only: the reported text keeps the stream's own case.
  EXPECT_EQ(FindAll(u" Apple ", u"APP*", true, false), (Hits{{2, "Apple"}}));
  EXPECT_EQ(FindAll(u" Apple ", u"APP*", true, true), Hits{});
}

TEST(FindWildcardTest, EmptyPatternAndMatchAtTheEndOfTheStream) {
  rtl::MemoryStream s;
  FillUtf16(s, u" abc");
  TPXTWildcardProcessor p;
  std::u16string found = u"stale";
  EXPECT_EQ(p.FindWildcard(u"", s, found, false, u'?', u'*'), 0);
  EXPECT_TRUE(found.empty());
  // A match reaching the stream's end loses its last character.
  EXPECT_EQ(p.FindWildcard(u"a*c", s, found, false, u'?', u'*'), 2);
  EXPECT_EQ(found, u"ab");
}

TEST(FindWildcardTest, BacktrackingPatternStaysFast) {
  // Without remembering failed sub-matches this takes exponential time.
  std::u16string text = u" " + std::u16string(400, u'a') + u" ";
  // There are more than 10^19 ways to place the ten a's among 400, and all fail for want of a "b".
  std::u16string pattern = u"a*a*a*a*a*a*a*a*a*a*b";
  EXPECT_EQ(FindAll(text, pattern, true), Hits{});
}

}  // namespace
}  // namespace qz
