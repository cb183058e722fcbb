/*
 * Pins the byte offsets PXTSPFindInStream returns and the position it leaves the stream at, over
 * short UTF-16 texts. A character takes two bytes, so offset 16 is the ninth character. Each
 * search starts at the stream's current position, which is why the cases seek between searches.
 */
#include "search/PXTStrSupp.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/stream.h"
#include "search/tests/utf16_stream.h"

namespace qz {
namespace {

using search_testing::FillUtf16;

TEST(PXTSPFindInStreamTest, FindsNextOccurrenceAndStopsAtWhiteSpaceWhenAsked) {
  rtl::MemoryStream s;
  FillUtf16(s, u" cat concat ");
  EXPECT_EQ(PXTSPFindInStream(s, u"cat", true, true), 2);
  // A hit leaves the stream on its first character, not past it; without the seek to 4 the next
  // search would find the same "cat" again.
  EXPECT_EQ(s.Position(), 2);
  s.Seek(4, rtl::SeekOrigin::kBegin);
  EXPECT_EQ(PXTSPFindInStream(s, u"cat", true, true), 16);
  s.Seek(4, rtl::SeekOrigin::kBegin);
  EXPECT_EQ(PXTSPFindInStream(s, u"cat", true, false), -1);
  s.Seek(0, rtl::SeekOrigin::kBegin);
  EXPECT_EQ(PXTSPFindInStream(s, u"", true, true), -1);
  EXPECT_EQ(s.Position(), 0);
}

// Where a search confined to one word leaves the stream: at the character after a candidate
// whose match the ending blank broke, else past the blank.
TEST(PXTSPFindInStreamTest, AMissInsideAWordLeavesTheStreamWhereTheSearchStood) {
  rtl::MemoryStream s;
  FillUtf16(s, u"acac b");
  s.Seek(6, rtl::SeekOrigin::kBegin);
  EXPECT_EQ(PXTSPFindInStream(s, u"ca", true, false), -1);
  EXPECT_EQ(s.Position(), 8);
  s.Seek(0, rtl::SeekOrigin::kBegin);
  EXPECT_EQ(PXTSPFindInStream(s, u"x", true, false), -1);
  EXPECT_EQ(s.Position(), 10);
  s.Seek(6, rtl::SeekOrigin::kBegin);
  // The blank at 8 equals the pattern's second character but still ends the search, so even the "c
  // b" that stands at 6 is missed.
  EXPECT_EQ(PXTSPFindInStream(s, u"c b", true, false), -1);
  EXPECT_EQ(s.Position(), 10);
}

TEST(PXTSPFindInStreamTest, RestartsAfterAPartialMatch) {
  rtl::MemoryStream s;
  FillUtf16(s, u"aab");
  // The second "a" breaks the match begun at 0 and must itself be tried as a start, or the hit at
  // 2 would be lost.
  EXPECT_EQ(PXTSPFindInStream(s, u"ab", true, true), 2);
  FillUtf16(s, u"ababc");
  EXPECT_EQ(PXTSPFindInStream(s, u"abc", true, true), 4);
}

TEST(PXTSPFindInStreamTest, WhiteSpacePatternFindsBlankTabOrLineFeed) {
  rtl::MemoryStream s;
  FillUtf16(s, u"ab\tc d\ne");
  std::u16string ws(1, kPXTWhiteSpacePattern);
  // White space that ends a confined search can also be the hit: the tab at 4 is reported.
  EXPECT_EQ(PXTSPFindInStream(s, ws, true, false), 4);
  s.Seek(6, rtl::SeekOrigin::kBegin);
  EXPECT_EQ(PXTSPFindInStream(s, ws, true, false), 8);
  s.Seek(10, rtl::SeekOrigin::kBegin);
  EXPECT_EQ(PXTSPFindInStream(s, ws, true, false), 12);
  s.Seek(14, rtl::SeekOrigin::kBegin);
  EXPECT_EQ(PXTSPFindInStream(s, ws, true, false), -1);
}

TEST(PXTSPFindInStreamTest, FoldsTheStreamWhenCaseNeedNotMatch) {
  rtl::MemoryStream s;
  FillUtf16(s, u" apple ");
  EXPECT_EQ(PXTSPFindInStream(s, u"APPLE", false, true), 2);
  s.Seek(0, rtl::SeekOrigin::kBegin);
  EXPECT_EQ(PXTSPFindInStream(s, u"APPLE", true, true), -1);
}

}  // namespace
}  // namespace qz
