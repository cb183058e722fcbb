#include "search/PXTStrSupp.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/baselib/stream.h"

namespace qz {
namespace {

void Fill(TMemoryStream& stream, const std::u16string& text) {
  stream.Clear();
  stream.WriteBuffer(text.data(), static_cast<int64_t>(text.size() * 2));
  stream.SetPosition(0);
}

TEST(PXTSPFindInStreamTest, FindsNextOccurrenceAndStopsAtWhiteSpaceWhenAsked) {
  TMemoryStream s;
  Fill(s, u" cat concat ");
  EXPECT_EQ(PXTSPFindInStream(s, u"cat", true, true), 2);
  EXPECT_EQ(s.Position(), 2);
  s.SetPosition(4);
  EXPECT_EQ(PXTSPFindInStream(s, u"cat", true, true), 16);
  s.SetPosition(4);
  EXPECT_EQ(PXTSPFindInStream(s, u"cat", true, false), -1);
  s.SetPosition(0);
  EXPECT_EQ(PXTSPFindInStream(s, u"", true, true), -1);
  EXPECT_EQ(s.Position(), 0);
}

TEST(PXTSPFindInStreamTest, RestartsAfterAPartialMatch) {
  TMemoryStream s;
  Fill(s, u"aab");
  EXPECT_EQ(PXTSPFindInStream(s, u"ab", true, true), 2);
  Fill(s, u"ababc");
  EXPECT_EQ(PXTSPFindInStream(s, u"abc", true, true), 4);
}

TEST(PXTSPFindInStreamTest, WhiteSpacePatternFindsBlankTabOrLineFeed) {
  TMemoryStream s;
  Fill(s, u"ab\tc d\ne");
  std::u16string ws(1, kPXTWhiteSpacePattern);
  EXPECT_EQ(PXTSPFindInStream(s, ws, true, false), 4);
  s.SetPosition(6);
  EXPECT_EQ(PXTSPFindInStream(s, ws, true, false), 8);
  s.SetPosition(10);
  EXPECT_EQ(PXTSPFindInStream(s, ws, true, false), 12);
  s.SetPosition(14);
  EXPECT_EQ(PXTSPFindInStream(s, ws, true, false), -1);
}

TEST(PXTSPFindInStreamTest, FoldsTheStreamWhenCaseNeedNotMatch) {
  TMemoryStream s;
  Fill(s, u" apple ");
  EXPECT_EQ(PXTSPFindInStream(s, u"APPLE", false, true), 2);
  s.SetPosition(0);
  EXPECT_EQ(PXTSPFindInStream(s, u"APPLE", true, true), -1);
}

}  // namespace
}  // namespace qz
